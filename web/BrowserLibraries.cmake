# The browser build's libraries: SDL2 and its companions, FreeType and SQLite built as static
# libraries by scripts/web.sh from Debian's source packages, and the header-only ones copied
# from the host. Each gets the target name the desktop build finds, so the game's own
# targets are declared once for both.
set(GREENROW_WEB_LIBS "" CACHE PATH "The libraries built for the browser by scripts/web.sh")
if(NOT EXISTS "${GREENROW_WEB_LIBS}/complete")
    message(FATAL_ERROR "GREENROW_WEB_LIBS must name the libraries scripts/web.sh built "
                        "(got \"${GREENROW_WEB_LIBS}\"); run ./scripts/web.sh")
endif()

# What the browser's C++ library lacks, in front of every file.
add_compile_options(-include ${PROJECT_SOURCE_DIR}/src/platform/web/StdCompat.hpp)
# Exceptions are caught in one place, the catalogue's reading (running out of memory at the
# start is a message, not a crash): those files, and the export's, the other user of the
# JSON library (so its code is built alike for both), are built with them, as on the
# desktop. Nothing else catches (a throw there ends the program either way), so the rest is
# built without: Emscripten's exceptions send every call that could throw, from a function
# with something to undo, through JavaScript, a sixth of the busy shop's frame. The program
# is linked with them, so a throw still reaches the catalogue's catch.
add_compile_options(-fno-exceptions)
file(GLOB catching CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/content/Catalog*.cpp)
set_source_files_properties(${catching} ${PROJECT_SOURCE_DIR}/src/store/SaveExport.cpp
    PROPERTIES COMPILE_OPTIONS -fexceptions)
add_link_options(-fexceptions)
# Link-time optimisation across the game's files and wasm SIMD (vectorised loops and
# copies; every current browser has it, Safari since 16.4): together with the exceptions
# above the busy shop's frame went from 2.6-2.8x native to 2.0-2.1x. Relinking after a
# change takes longer (the whole game is optimised again at each link).
add_compile_options(-flto -msimd128)
add_link_options(-flto -msimd128)

add_library(greenrow_web_headers INTERFACE)
target_include_directories(greenrow_web_headers SYSTEM INTERFACE
    ${GREENROW_WEB_LIBS}/host-include ${GREENROW_WEB_LIBS}/include)
add_library(glm::glm ALIAS greenrow_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS greenrow_web_headers)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
    IMPORTED_LOCATION ${GREENROW_WEB_LIBS}/lib/libsqlite3.a
    INTERFACE_LINK_LIBRARIES greenrow_web_headers)
