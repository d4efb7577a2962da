# Runs the game with command lines it must refuse: each exits with status 2, says on the first
# line of stderr which flag is at fault, prints the usage after it, and nothing on stdout.
# Each case: the arguments, then "=>", then what the first line says.
set(cases
    "--bogus => vantry: unknown option '--bogus'"
    "-wx => vantry: unknown option '-x'"
    "--headless --frames=ten => vantry: --frames needs a whole number of frames (0 or more)"
    "--windowed=1 => vantry: --windowed takes no value"
    "--headless --frames 1 -- --data-dir x => vantry: unexpected argument '--data-dir'"
    "--headless => vantry: --headless needs --frames N")
foreach(case IN LISTS cases)
    string(REPLACE " => " ";" parts "${case}")
    list(GET parts 0 line)
    list(GET parts 1 said)
    separate_arguments(args UNIX_COMMAND "${line}")
    execute_process(COMMAND "${VANTRY}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT code EQUAL 2)
        message(FATAL_ERROR "vantry ${line}: exit status ${code}, not 2\n${err}")
    endif()
    if(NOT out STREQUAL "")
        message(FATAL_ERROR "vantry ${line}: wrote to stdout:\n${out}")
    endif()
    string(FIND "${err}" "\n" eol)
    string(SUBSTRING "${err}" 0 ${eol} first)
    string(FIND "${first}" "${said}" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "vantry ${line}: said \"${first}\", not \"${said}\"")
    endif()
    if(NOT err MATCHES "\nusage: [^\n]*vantry \\[options\\]\n")
        message(FATAL_ERROR "vantry ${line}: no usage after the error:\n${err}")
    endif()
endforeach()
