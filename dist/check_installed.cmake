# Installs the build into a fresh prefix and plays the installed game as a player's machine
# would have it: every file in its standard place, the program running headless from there,
# drawing with the fonts installed beside it when the system has none.
# -DBUILD_DIR= -DPREFIX= -DVERSION= -DSIZES= -DAPP_ID=
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

include(GNUInstallDirs)
set(expected
    "${CMAKE_INSTALL_BINDIR}/vantry"
    "${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop"
    "${CMAKE_INSTALL_DATADIR}/metainfo/${APP_ID}.metainfo.xml"
    "${CMAKE_INSTALL_MANDIR}/man6/vantry.6.gz"
    "${CMAKE_INSTALL_DATADIR}/vantry/fonts/DejaVuSans.ttf"
    "${CMAKE_INSTALL_DATADIR}/vantry/fonts/DejaVuSans-Bold.ttf"
    "${CMAKE_INSTALL_DATADIR}/doc/vantry/copyright"
    "${CMAKE_INSTALL_DATADIR}/doc/vantry/LICENSE")
foreach(size IN LISTS SIZES)
    list(APPEND expected "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
endforeach()
foreach(f IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/PngSize.cmake")
foreach(size IN LISTS SIZES)
    png_size("${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png"
             w h)
    if(NOT w EQUAL size OR NOT h EQUAL size)
        message(FATAL_ERROR "the ${size}x${size} icon is a ${w}x${h} PNG")
    endif()
endforeach()

set(game "${PREFIX}/${CMAKE_INSTALL_BINDIR}/vantry")
execute_process(COMMAND "${game}" --version OUTPUT_VARIABLE said RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT said STREQUAL "vantry ${VERSION}\n")
    message(FATAL_ERROR "the installed game says '${said}' (status ${code}), not 'vantry ${VERSION}'")
endif()
execute_process(COMMAND "${game}" --headless --frames 60 --data-dir "${PREFIX}/play"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the installed game failed a headless run (status ${code}):\n${out}")
endif()

# A system without fonts of its own: the installed copies are found beside the program.
file(MAKE_DIRECTORY "${PREFIX}/no-fonts/fonts")
file(WRITE "${PREFIX}/no-fonts/fonts.conf"
     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
     "<dir>${PREFIX}/no-fonts/fonts</dir><cachedir>${PREFIX}/no-fonts/cache</cachedir></fontconfig>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
                        "FONTCONFIG_FILE=${PREFIX}/no-fonts/fonts.conf"
                        "${game}" --screenshot "${PREFIX}/shot.png" --frames 5
                        --data-dir "${PREFIX}/play"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(font "${PREFIX}/${CMAKE_INSTALL_DATADIR}/vantry/fonts/DejaVuSans.ttf")
if(NOT code EQUAL 0 OR NOT EXISTS "${PREFIX}/shot.png")
    message(FATAL_ERROR "the installed game made no screenshot (status ${code}):\n${out}")
endif()
string(FIND "${out}" "font 'DejaVuSans' is ${font}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the installed game did not draw with ${font}:\n${out}")
endif()
