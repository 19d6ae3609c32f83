# Runs one scenario script with a fresh save folder; the script's own output is kept in the
# folder so a failure can be read afterwards. A first line "#args ..." adds options; in it
# "@fixtures" stands for this folder's fixtures directory (e.g. "--data @fixtures/small_shop").
# -DEXTRA="..." adds options of the test's own (--render); -DNO_SCREENSHOTS=ON plays a script
# that takes pictures where nothing draws, its screenshot lines turned into comments (so line
# numbers stay).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
if(NO_SCREENSHOTS)
    file(READ ${SCRIPT} text)
    string(REGEX REPLACE "(^|\n)[ \t]*screenshot[^\n]*" "\\1# screenshot: nothing draws here"
           text "${text}")
    file(WRITE ${WORKDIR}/script.txt "${text}")
    set(SCRIPT ${WORKDIR}/script.txt)
endif()
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^#args (.*)$")
    get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
    # Quoted, so a checkout path with blanks stays one argument.
    string(REPLACE "@fixtures" "\"${here}/fixtures\"" args "${CMAKE_MATCH_1}")
    separate_arguments(extra UNIX_COMMAND "${args}")
endif()
if(DEFINED EXTRA)
    separate_arguments(more UNIX_COMMAND "${EXTRA}")
    list(APPEND extra ${more})
endif()
# Rasterised art, if a scenario draws, is kept in its folder, never in the user's cache.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env GREENROW_CACHE=${WORKDIR}/cache
            ${BIN} --headless --script ${SCRIPT} --save ${WORKDIR}/save.db
            --now "2021-03-07 09:00:00" --seed 1 ${extra}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE ${WORKDIR}/output.txt "${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario failed (exit ${rc}):\n${out}${err}")
endif()
