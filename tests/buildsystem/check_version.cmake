# Runs cmake/Version.cmake in folders of each kind and compares what it makes of them:
# no git, git with no release tag, on a release tag, past one, and a folder that is not a git
# tree's top but lies inside one (a tarball unpacked in a packaging repository).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(git dir)
    execute_process(COMMAND "${GIT}" -c user.name=t -c user.email=t@t -c commit.gpgsign=false
                            -c tag.gpgsign=false ${ARGN}
                    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "git ${ARGN} in ${dir}: ${err}")
    endif()
endfunction()

function(short_head dir out)
    execute_process(COMMAND "${GIT}" rev-parse --short HEAD WORKING_DIRECTORY "${dir}"
                    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} "${head}" PARENT_SCOPE)
endfunction()

# What the version script says in `dir`, as "X.Y.Z|string".
function(version_in dir out)
    file(WRITE "${WORK}/probe.cmake"
         "include(\"${VERSION_SCRIPT}\")\nmessage(\"\${VANTRY_VERSION}|\${VANTRY_VERSION_STRING}\")\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -P "${WORK}/probe.cmake" WORKING_DIRECTORY "${dir}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE o ERROR_VARIABLE e)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the version script failed in ${dir}:\n${o}${e}")
    endif()
    string(STRIP "${e}" e)
    set(${out} "${e}" PARENT_SCOPE)
endfunction()

function(expect dir wanted)
    version_in("${dir}" got)
    if(NOT got STREQUAL wanted)
        message(FATAL_ERROR "in ${dir}: expected \"${wanted}\", got \"${got}\"")
    endif()
endfunction()

# The version written into the script for trees without a release tag.
file(STRINGS "${VERSION_SCRIPT}" line REGEX "^set\\(vantry_untagged_version ")
string(REGEX REPLACE "^set\\(vantry_untagged_version ([0-9.]+)\\).*" "\\1" untagged "${line}")

file(MAKE_DIRECTORY "${WORK}/plain")
expect("${WORK}/plain" "${untagged}|${untagged}")

set(repo "${WORK}/repo")
file(MAKE_DIRECTORY "${repo}")
git("${repo}" init -q)
file(WRITE "${repo}/a" "1")
git("${repo}" add a)
git("${repo}" commit -qm one)
short_head("${repo}" head)
expect("${repo}" "${untagged}|${untagged}-g${head}")

# A tag that is not a release version is not taken for one.
git("${repo}" tag nightly)
expect("${repo}" "${untagged}|${untagged}-g${head}")

git("${repo}" tag -a v2.3.4 -m release)
expect("${repo}" "2.3.4|2.3.4")

file(WRITE "${repo}/a" "2")
git("${repo}" commit -qam two)
short_head("${repo}" head)
expect("${repo}" "2.3.4|2.3.4-1-g${head}")

file(MAKE_DIRECTORY "${repo}/unpacked")
expect("${repo}/unpacked" "${untagged}|${untagged}")
