# Lets the bot play one mission in a fresh data folder and checks the run as a script would:
# exit status 0 and one JSON line on stdout with every field, the mission won.
#   cmake -DVANTRY=<exe> -DMISSION=<index> -DKIND=<kind> -DFRAMES=<n> -DDATA=<dir> -P check_autoplay.cmake
file(REMOVE_RECURSE "${DATA}")
execute_process(
    COMMAND "${VANTRY}" --headless --autoplay --mission ${MISSION} --frames ${FRAMES} --seed 1
            --data-dir "${DATA}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}\nstdout: ${out}\nstderr: ${log}")
endif()
string(STRIP "${out}" line)
string(FIND "${line}" "\n" newline)
if(NOT newline EQUAL -1)
    message(FATAL_ERROR "one line expected, got:\n${out}")
endif()
foreach(field mission name kind result seconds score coins cars kills health frames)
    string(JSON value ERROR_VARIABLE problem GET "${line}" ${field})
    if(problem)
        message(FATAL_ERROR "field '${field}': ${problem}\n${line}")
    endif()
    set(summary_${field} "${value}")
endforeach()
if(NOT summary_mission EQUAL MISSION OR NOT summary_kind STREQUAL KIND OR
   NOT summary_result STREQUAL "won")
    message(FATAL_ERROR "mission ${MISSION} (${KIND}) won expected: ${line}")
endif()
if(summary_frames GREATER FRAMES)
    message(FATAL_ERROR "more frames than the cap: ${line}")
endif()
message(STATUS "${line}")
