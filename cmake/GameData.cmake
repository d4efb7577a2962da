# The game's read-only files beside the program: <prefix>/share/vantry when installed, and the
# same place relative to the programs in the build tree (every program is one folder below the
# build folder), so a built game finds them as an installed one does.
include(GNUInstallDirs)
# The documentation folder is named after the package, in lower case, unless one was given.
if(CMAKE_INSTALL_DOCDIR STREQUAL "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
    set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/vantry")
endif()
set(VANTRY_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/vantry")
file(RELATIVE_PATH VANTRY_DATA_FROM_PROGRAM "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${VANTRY_INSTALL_DATADIR}")
cmake_path(NORMAL_PATH VANTRY_DATA_FROM_PROGRAM)
cmake_path(ABSOLUTE_PATH VANTRY_DATA_FROM_PROGRAM BASE_DIRECTORY "${CMAKE_BINARY_DIR}/app"
           NORMALIZE OUTPUT_VARIABLE VANTRY_BUILD_DATADIR)

# The fonts the game falls back on: DejaVu Sans (regular and bold) from the build machine, with
# their licence, wherever the distribution keeps them.
foreach(face DejaVuSans DejaVuSans-Bold)
    find_file(VANTRY_FONT_${face} ${face}.ttf
              PATH_SUFFIXES fonts/truetype/dejavu fonts/dejavu fonts/TTF fonts/dejavu-sans-fonts
                            fonts/truetype
              PATHS /usr/share /usr/local/share REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    configure_file("${VANTRY_FONT_${face}}" "${VANTRY_BUILD_DATADIR}/fonts/${face}.ttf" COPYONLY)
    list(APPEND VANTRY_SHIPPED_FONTS "${VANTRY_BUILD_DATADIR}/fonts/${face}.ttf")
endforeach()
