# Gathers the page beside the built program: the page, its manifest, the icons made from the
# game's art, and the service worker stamped with a version made from the site's files.
file(COPY ${SOURCE}/web/site/index.html ${SOURCE}/web/site/manifest.webmanifest DESTINATION ${SITE})
# The icon: the daisy on its stand, the game's own picture.
configure_file(${SOURCE}/data/art/daisy_display.svg ${SITE}/icon.svg COPYONLY)
find_program(RSVG rsvg-convert REQUIRED)
foreach(size 192 512)
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE}/icon-${size}.png
                            ${SITE}/icon.svg COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(stamp "")
foreach(f greenrow.js greenrow.wasm greenrow.data index.html manifest.webmanifest icon.svg)
    file(SHA256 ${SITE}/${f} h)
    string(APPEND stamp ${h})
endforeach()
string(SHA256 version "${stamp}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SOURCE}/web/site/sw.js worker)
string(REPLACE "@VERSION@" "greenrow-${version}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
