# The web build's libraries (scripts/build-web): SDL2, Bullet and Recast/Detour built for
# emscripten from Debian's source packages into VANTRY_WEB_DEPS; the header-only ones (JSON,
# GLM, fmt, spdlog, stb, CLI11) linked there from the host's Debian packages. The targets carry the
# desktop build's names, so the game's CMake files are the same for both.
set(VANTRY_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (made by scripts/build-web)")
if(NOT IS_DIRECTORY "${VANTRY_WEB_DEPS}/include")
    message(FATAL_ERROR "VANTRY_WEB_DEPS ('${VANTRY_WEB_DEPS}') holds no libraries: "
                        "configure the web build through scripts/build-web")
endif()
set(web_include "${VANTRY_WEB_DEPS}/include")
set(web_lib "${VANTRY_WEB_DEPS}/lib")

function(vantry_web_library name)
    cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES;LINK" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(files "")
    foreach(lib IN LISTS arg_LIBS)
        if(NOT EXISTS "${web_lib}/lib${lib}.a")
            message(FATAL_ERROR "${web_lib}/lib${lib}.a is missing: run scripts/build-web")
        endif()
        list(APPEND files "${web_lib}/lib${lib}.a")
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${files};${arg_LINK}"
        INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

vantry_web_library(glm::glm INCLUDES "${web_include}/host")
vantry_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}/host")
vantry_web_library(CLI11::CLI11 INCLUDES "${web_include}/host")
vantry_web_library(fmt::fmt INCLUDES "${web_include}/host" DEFINES FMT_HEADER_ONLY)
vantry_web_library(spdlog::spdlog INCLUDES "${web_include}/host" LINK fmt::fmt
                   DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
# libstb's implementations are host code: web/stb.cpp compiles them for the web.
add_library(vantry_web_stb STATIC "${CMAKE_SOURCE_DIR}/web/stb.cpp")
target_include_directories(vantry_web_stb PUBLIC "${web_include}/host/stb")
add_library(PkgConfig::STB ALIAS vantry_web_stb)
vantry_web_library(SDL2::SDL2 INCLUDES "${web_include}/SDL2" LIBS SDL2)
vantry_web_library(PkgConfig::BULLET INCLUDES "${web_include}/bullet"
                   LIBS BulletDynamics BulletCollision LinearMath)
foreach(lib Recast Detour DetourCrowd)
    vantry_web_library(Recast::${lib} INCLUDES "${web_include}/recastnavigation" LIBS ${lib})
endforeach()
# emscripten's own OpenAL (over Web Audio); its headers sit in AL/.
vantry_web_library(OpenAL::OpenAL INCLUDES "${EMSCRIPTEN_SYSROOT}/include/AL" LINK "-lopenal")
# WebGL 2 comes with the runtime: nothing to load the GL functions with, no EGL.
vantry_web_library(OpenGL::EGL)
vantry_web_library(PkgConfig::EPOXY)
