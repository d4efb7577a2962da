# The layers (engine, the game in src, scenes, app) may only include downwards. Each layer's
# headers are reached through a folder of its own in the build tree that holds nothing but a link
# to that layer, so a target sees only the layers it links: an engine file that includes
# "game/..." or "scenes/..." does not compile. Every engine header is also compiled on its own
# with the engine's include folders, so a header cannot lean on what its includer brought in.

# Sets `out` to the include folder through which "<layer>/..." names that layer's files.
function(vantry_layer_root layer out)
    set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
    set(${out} "${root}" PARENT_SCOPE)
endfunction()

# Compiles `sources` exactly as `target`'s own files are compiled (its include folders, its
# private dependencies), into an object library `name` that nothing links.
function(vantry_compile_like target name)
    add_library(${name} OBJECT ${ARGN})
    target_link_libraries(${name} PRIVATE ${target}
                                          "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
endfunction()

# One translation unit per header of `layer`, compiled like `target`'s files.
function(vantry_check_headers target layer)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
         "${CMAKE_SOURCE_DIR}/${layer}/*.h")
    set(units "")
    foreach(header IN LISTS headers)
        set(unit "${CMAKE_BINARY_DIR}/layers/headers/${header}.cpp")
        file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${header}\"\n")
        list(APPEND units "${unit}")
    endforeach()
    vantry_compile_like(${target} ${target}_headers ${units})
endfunction()
