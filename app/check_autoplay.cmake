# Lets the bot play in a fresh data folder and checks the run as a script would: exit status 0,
# no error in the log, and one JSON line on stdout with every field for each mission, each one
# won, in order.
#   cmake -DVANTRY=<exe> -DMISSION=<index> -DKIND=<kind> -DFRAMES=<n> -DDATA=<dir> -P check_autoplay.cmake
#   cmake -DVANTRY=<exe> -DMISSION=all -DCATALOGUE=<missions json> -DDATA=<dir> -P check_autoplay.cmake
file(REMOVE_RECURSE "${DATA}")
set(cap "")
if(DEFINED FRAMES)
    set(cap --frames ${FRAMES})
endif()
execute_process(
    COMMAND "${VANTRY}" --headless --autoplay --mission ${MISSION} ${cap} --seed 1 --data-dir
            "${DATA}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}\nstdout: ${out}\nstderr: ${log}")
endif()
# The game logs errors only for what should not happen.
string(REGEX MATCHALL "[^\n]*\\[error\\][^\n]*" errors "${log}")
if(errors)
    message(FATAL_ERROR "the run logged errors:\n${errors}")
endif()
if(MISSION STREQUAL "all")
    file(READ "${CATALOGUE}" catalogue)
    string(JSON expected LENGTH "${catalogue}" missions)
    set(first 0)
else()
    set(expected 1)
    set(first ${MISSION})
endif()
string(STRIP "${out}" out)
string(REPLACE "\n" ";" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL expected)
    message(FATAL_ERROR "${expected} lines expected, got ${count}:\n${out}")
endif()
set(mission ${first})
foreach(line IN LISTS lines)
    foreach(field mission name kind result seconds score coins cars kills health frames)
        string(JSON value ERROR_VARIABLE problem GET "${line}" ${field})
        if(problem)
            message(FATAL_ERROR "field '${field}': ${problem}\n${line}")
        endif()
        set(summary_${field} "${value}")
    endforeach()
    if(NOT summary_mission EQUAL mission OR NOT summary_result STREQUAL "won")
        message(FATAL_ERROR "mission ${mission} won expected: ${line}")
    endif()
    if(DEFINED KIND AND NOT summary_kind STREQUAL KIND)
        message(FATAL_ERROR "mission ${mission} of kind ${KIND} expected: ${line}")
    endif()
    if(DEFINED FRAMES AND summary_frames GREATER FRAMES)
        message(FATAL_ERROR "more frames than the cap: ${line}")
    endif()
    math(EXPR mission "${mission} + 1")
endforeach()
message(STATUS "${out}")
