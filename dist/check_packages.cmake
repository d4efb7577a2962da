# Makes the packages with cpack and tries each as a player would get it: the .deb's control data
# and files, then the game run from the unpacked .deb and from the unpacked tarball.
# -DBUILD_DIR= -DWORK= -DAPP_ID=
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB deb "${WORK}/vantry_*.deb")
file(GLOB tarball "${WORK}/vantry-*.tar.gz")
list(LENGTH deb debs)
list(LENGTH tarball tarballs)
if(NOT debs EQUAL 1 OR NOT tarballs EQUAL 1)
    message(FATAL_ERROR "cpack made ${debs} .deb and ${tarballs} .tar.gz files:\n${out}")
endif()

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${what} failed (status ${code}):\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

run("dpkg-deb --info" dpkg-deb --field "${deb}" Package Section Depends)
# libgl1 and libegl1 are loaded at run time, so they are named by hand beside what
# dpkg-shlibdeps finds.
foreach(field "Package: vantry" "Section: games" "Depends: [^\n]*libsdl2" "Depends: [^\n]*libfontconfig"
              "Depends: [^\n]*libgl1(,|\n|$)" "Depends: [^\n]*libegl1(,|\n|$)")
    if(NOT output MATCHES "${field}")
        message(FATAL_ERROR "the .deb's control data lacks '${field}':\n${output}")
    endif()
endforeach()
run("dpkg-deb --contents" dpkg-deb --contents "${deb}")
foreach(file "./usr/bin/vantry" "./usr/share/applications/${APP_ID}.desktop"
             "./usr/share/metainfo/${APP_ID}.metainfo.xml" "./usr/share/man/man6/vantry.6.gz"
             "./usr/share/icons/hicolor/512x512/apps/${APP_ID}.png"
             "./usr/share/vantry/fonts/DejaVuSans.ttf" "./usr/share/doc/vantry/copyright")
    string(FIND "${output}" " ${file}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the .deb lacks ${file}:\n${output}")
    endif()
endforeach()

run("dpkg-deb --extract" dpkg-deb --extract "${deb}" "${WORK}/deb")
run("the game from the .deb" "${WORK}/deb/usr/bin/vantry" --headless --frames 60
    --data-dir "${WORK}/play-deb")

file(MAKE_DIRECTORY "${WORK}/tar")
run("unpacking the tarball" ${CMAKE_COMMAND} -E chdir "${WORK}/tar" ${CMAKE_COMMAND} -E tar xzf
    "${tarball}")
file(GLOB game "${WORK}/tar/vantry-*/bin/vantry")
if(NOT game)
    message(FATAL_ERROR "the tarball has no bin/vantry")
endif()
run("the game from the tarball" "${game}" --headless --frames 60 --data-dir "${WORK}/play-tar")
