# The browser build's programs: the game on its page (greenrow.js, .wasm and the data
# package, gathered with the page into site/) and the headless runner under Node.

# The page: SDL2 as the platform, every library linked in, the data in a package at /data.
set(web_libs ${GREENROW_WEB_LIBS}/lib)
add_library(greenrow_web_sdl INTERFACE)
target_include_directories(greenrow_web_sdl SYSTEM INTERFACE
    ${GREENROW_WEB_LIBS}/include/SDL2 ${GREENROW_WEB_LIBS}/include/freetype2)
target_link_libraries(greenrow_web_sdl INTERFACE
    ${web_libs}/libSDL2_ttf.a ${web_libs}/libfreetype.a ${web_libs}/libSDL2_image.a
    ${web_libs}/libSDL2_mixer.a ${web_libs}/libSDL2.a greenrow_web_headers)

greenrow_library(greenrow_platform src/platform/sdl/*.cpp)
target_link_libraries(greenrow_platform PUBLIC greenrow_engine greenrow_web_sdl)
target_compile_definitions(greenrow_platform PRIVATE GREENROW_FONT_DIR="/data/fonts")

greenrow_library(greenrow_browser_app src/app/*.cpp)
target_link_libraries(greenrow_browser_app PUBLIC greenrow_game greenrow_store greenrow_platform)
target_compile_definitions(greenrow_browser_app PUBLIC GREENROW_HAS_PLATFORM=1
    GREENROW_DATA_DIR="/data")

set(site ${CMAKE_BINARY_DIR}/site)
set(package ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${site})
# The data package: the catalogue, the art and the font (fontconfig has nothing to find in a
# browser). Gathered first so the package holds exactly these.
set(font_dir /usr/share/fonts/truetype/comfortaa)
add_custom_target(greenrow_web_data
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/art ${package}/art
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/catalog.json ${package}/
    COMMAND ${CMAKE_COMMAND} -E copy ${font_dir}/Comfortaa-Regular.ttf
            ${font_dir}/Comfortaa-Bold.ttf ${package}/fonts/
    VERBATIM)

add_executable(greenrow src/app/main.cpp)
target_link_libraries(greenrow PRIVATE greenrow_browser_app)
add_dependencies(greenrow greenrow_web_data)
set_target_properties(greenrow PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
target_link_options(greenrow PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=greenrow_sdl_needs
    -sEXPORTED_FUNCTIONS=_main,_greenrow_page_hidden,_greenrow_wake,_greenrow_back,_greenrow_scene,_greenrow_saved_text,_greenrow_import,_greenrow_field_at,_greenrow_field_text,_greenrow_field_typed,_greenrow_field_done
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${package}@/data")

# The page, its manifest, icons and service worker beside the program: gathered again when
# the program or any of the page's own files changed (an edit of the page alone relinks
# nothing, yet must reach the site).
add_custom_command(OUTPUT ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DSITE=${site}
            -P ${PROJECT_SOURCE_DIR}/web/MakeSite.cmake
    DEPENDS greenrow ${PROJECT_SOURCE_DIR}/web/MakeSite.cmake ${PROJECT_SOURCE_DIR}/web/site/index.html
            ${PROJECT_SOURCE_DIR}/web/site/manifest.webmanifest ${PROJECT_SOURCE_DIR}/web/site/sw.js
            ${PROJECT_SOURCE_DIR}/data/art/daisy_display.svg
    VERBATIM)
add_custom_target(greenrow_site ALL DEPENDS ${site}/sw.js)

# The headless runner under Node: the same scripts as the desktop's, on Node's own files.
add_executable(greenrow_node src/app/main.cpp)
target_link_libraries(greenrow_node PRIVATE greenrow_app)
set_target_properties(greenrow_node PROPERTIES SUFFIX ".js")
target_link_options(greenrow_node PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # Node has fetch() now, which Emscripten would take for a browser and fetch the .wasm
    # by URL with: compiled at once instead, from the file.
    -sWASM_ASYNC_COMPILATION=0)
set_property(TARGET greenrow APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js
    ${PROJECT_SOURCE_DIR}/web/library.js)

# The scenario scripts played by the Node runner, as the desktop's tests play them: the same
# scripts and checks, so the float rules, texts and timers are held to the same results on a
# second compiler and machine kind.
find_program(GREENROW_NODE node REQUIRED)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/greenrow-node
    CONTENT "#!/bin/sh\nexec \"${GREENROW_NODE}\" \"$<TARGET_FILE:greenrow_node>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
enable_testing()
greenrow_scenario_tests(${CMAKE_BINARY_DIR}/greenrow-node)
add_test(NAME check-data COMMAND ${CMAKE_BINARY_DIR}/greenrow-node --check-data)

# The busy shop's logic frame under Node, set beside the desktop's (scripts/web-bench.sh).
add_executable(greenrow_shop_frame bench/web/ShopFrame.cpp)
target_link_libraries(greenrow_shop_frame PRIVATE greenrow_app)
set_target_properties(greenrow_shop_frame PROPERTIES SUFFIX ".js")
target_link_options(greenrow_shop_frame PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=node -sNODERAWFS=1
    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
