# Compiles the layering probes exactly as the build would (their commands in
# compile_commands.json, checking syntax only, so nothing in the build folder changes and no
# second build runs beside the tests): the engine-only one must compile, each one that reaches
# above the engine must fail for want of the header it names (not for some other reason).
# Also refuses quoted includes in engine/ that do not start with "engine/": a relative path
# ("../src/...") would be found beside the including file and slip past the include folders.
file(READ "${BUILD_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")

function(build_probe name result output)
    foreach(i RANGE ${last})
        string(JSON file GET "${commands}" ${i} file)
        if(file MATCHES "/layering/${name}\\.cpp$")
            string(JSON command GET "${commands}" ${i} command)
            string(JSON directory GET "${commands}" ${i} directory)
            separate_arguments(command UNIX_COMMAND "${command}")
            execute_process(COMMAND ${command} -fsyntax-only WORKING_DIRECTORY "${directory}"
                            RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
            set(${result} ${code} PARENT_SCOPE)
            set(${output} "${out}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "no compile command for the probe ${name}")
endfunction()

build_probe(engine_includes_engine code out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "an engine file could not include an engine header:\n${out}")
endif()

foreach(probe header IN ZIP_LISTS "engine_includes_game;engine_includes_src;engine_includes_scenes"
                        "game/GameState.h;src/game/GameState.h;scenes/SceneCatalog.h")
    if(NOT EXISTS "${SOURCE_DIR}/${header}" AND NOT EXISTS "${SOURCE_DIR}/src/${header}")
        message(FATAL_ERROR "the probe ${probe} names ${header}, which no longer exists")
    endif()
    build_probe(${probe} code out)
    if(code EQUAL 0)
        message(FATAL_ERROR "an engine file could include ${header}")
    endif()
    if(NOT out MATCHES "${header}: No such file or directory")
        message(FATAL_ERROR "${probe} failed, but not for want of ${header}:\n${out}")
    endif()
endforeach()

file(GLOB_RECURSE engine_files "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp")
set(strays "")
foreach(f IN LISTS engine_files)
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"engine/")
            file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
            string(APPEND strays "\n  ${rel}: ${line}")
        endif()
    endforeach()
endforeach()
if(strays)
    message(FATAL_ERROR "engine files include by a path not starting with \"engine/\":${strays}")
endif()
