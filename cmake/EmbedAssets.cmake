# Turns every file under assets/ into a generated source so the executable runs from any folder.
# The generated object registers its table with engine::AssetFiles at static-initialisation time.
set(VANTRY_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")

function(vantry_embed_assets target)
    file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${VANTRY_ASSETS_DIR}/*")
    set(out "${CMAKE_BINARY_DIR}/generated/EmbeddedAssets.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DASSETS_DIR=${VANTRY_ASSETS_DIR} -DOUT=${out}
                -P "${CMAKE_SOURCE_DIR}/cmake/GenerateEmbeddedAssets.cmake"
        DEPENDS ${asset_files} "${CMAKE_SOURCE_DIR}/cmake/GenerateEmbeddedAssets.cmake"
        COMMENT "Embedding assets"
        VERBATIM)
    add_library(${target} OBJECT "${out}")
    target_link_libraries(${target} PRIVATE vantry::engine)
endfunction()
