# Runs one scenario script with a fresh save folder; the script's own output is kept in the
# folder so a failure can be read afterwards. A first line "#args ..." adds options.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^#args (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
    COMMAND ${BIN} --headless --script ${SCRIPT} --save ${WORKDIR}/save.db
            --now "2021-03-07 09:00:00" --seed 1 ${extra}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE ${WORKDIR}/output.txt "${out}${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario failed (exit ${rc}):\n${out}${err}")
endif()
