# Every third-party library comes from Debian packages (scripts/setup); nothing is downloaded.
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The system's fonts; the game ships DejaVu Sans for systems that have no usable one.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Bullet's own CMake config names a library Debian does not ship; its .pc file is sound.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ships neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
    find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
    add_library(Recast::${lib} UNKNOWN IMPORTED)
    set_target_properties(Recast::${lib} PROPERTIES
        IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

if(BUILD_TESTING)
    find_package(GTest CONFIG REQUIRED)
endif()
if(VANTRY_BUILD_BENCH)
    find_package(benchmark CONFIG REQUIRED)
endif()
