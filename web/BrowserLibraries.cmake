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
# The desktop's exceptions work the same: the catalogue's and the export's parsers catch.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(greenrow_web_headers INTERFACE)
target_include_directories(greenrow_web_headers SYSTEM INTERFACE
    ${GREENROW_WEB_LIBS}/host-include ${GREENROW_WEB_LIBS}/include)
add_library(glm::glm ALIAS greenrow_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS greenrow_web_headers)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
    IMPORTED_LOCATION ${GREENROW_WEB_LIBS}/lib/libsqlite3.a
    INTERFACE_LINK_LIBRARIES greenrow_web_headers)
