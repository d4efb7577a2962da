# Every symbol the game's libraries define belongs to a namespace: the game's own code to
# `vantry`, the engine's to `engine`, and the rest to the standard or a linked library's.
# A class or function of the game left at global scope shows up here by its mangled name.
#   -DNM=... -DLIBRARIES=a;b;c
set(allowed "vantry|engine|nlohmann|CLI|glm|fmt|spdlog|__gnu_cxx")
set(offenders "")
foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND ${NM} --defined-only ${library} OUTPUT_VARIABLE listing
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} could not list ${library}")
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # Only names other objects can see: "address T _ZN6vantry3Car6UpdateEv".
        if(NOT line MATCHES "^[0-9a-f]+ [A-Z] (_Z.*)$")
            continue()
        endif()
        set(symbol "${CMAKE_MATCH_1}")
        # Drop what wraps the entity: vtable/typeinfo/guard prefixes, thunks, local statics,
        # the nesting mark and cv/ref qualifiers of member functions.
        # (CMake's REGEX REPLACE refuses patterns that can match nothing, hence MATCHES.)
        string(REGEX MATCH "^_Z(T[VISTC]|GV|GR|Th?n?[0-9]*_|Tv[n0-9_]*_)?Z?N?[KVrRO]*(.*)$" _
               "${symbol}")
        set(rest "${CMAKE_MATCH_2}")
        if(rest MATCHES "^(St|Sa|Sb|Ss|Si|So|Sd|P|F|R|O|A)")
            continue()  # the standard library's, or the typeinfo of a function or array type
        endif()
        if(rest MATCHES "^([0-9]+)")
            set(length "${CMAKE_MATCH_1}")
            string(LENGTH "${length}" digits)
            string(SUBSTRING "${rest}" ${digits} ${length} first)
            if(first MATCHES "^(${allowed})$")
                continue()
            endif()
        endif()
        list(APPEND offenders "${symbol}")
    endforeach()
endforeach()
if(offenders)
    list(REMOVE_DUPLICATES offenders)
    list(JOIN offenders "\n  " shown)
    message(FATAL_ERROR "symbols outside the game's and the libraries' namespaces "
                        "(see them with c++filt):\n  ${shown}")
endif()
