# The version of the game, worked out before project() so the project carries it.
#
# In a git tree it is `git describe` of the last release tag (v1.2.3): "1.2.3" on the tag itself,
# "1.2.3-4-gabc1234" four commits later. With no release tag yet, it is the version below and
# the commit ("0.1.0-gabc1234"); with no git at all (a source tarball), the version below alone.
# VANTRY_VERSION is the project's X.Y.Z, VANTRY_VERSION_STRING what --version and the window show.
set(vantry_untagged_version 0.1.0)

set(VANTRY_VERSION "${vantry_untagged_version}")
set(VANTRY_VERSION_STRING "${vantry_untagged_version}")

# Only this project's own git tree counts, not one it was unpacked inside.
find_package(Git QUIET)
set(vantry_in_git_tree FALSE)
if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
                    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                    RESULT_VARIABLE vantry_git_status OUTPUT_VARIABLE vantry_git_top
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${CMAKE_CURRENT_SOURCE_DIR}" vantry_source_dir)
    if(vantry_git_status EQUAL 0 AND EXISTS "${vantry_git_top}")
        file(REAL_PATH "${vantry_git_top}" vantry_git_top)
        if(vantry_git_top STREQUAL vantry_source_dir)
            set(vantry_in_git_tree TRUE)
        endif()
    endif()
endif()
if(vantry_in_git_tree)
    execute_process(COMMAND "${GIT_EXECUTABLE}" describe --tags --match "v[0-9]*.[0-9]*.[0-9]*"
                    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                    RESULT_VARIABLE vantry_describe_status OUTPUT_VARIABLE vantry_described
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(vantry_describe_status EQUAL 0
       AND vantry_described MATCHES "^v([0-9]+\\.[0-9]+\\.[0-9]+)(-[0-9]+-g[0-9a-f]+)?$")
        set(VANTRY_VERSION "${CMAKE_MATCH_1}")
        set(VANTRY_VERSION_STRING "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    else()
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short HEAD
                        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                        RESULT_VARIABLE vantry_rev_status OUTPUT_VARIABLE vantry_commit
                        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(vantry_rev_status EQUAL 0)
            set(VANTRY_VERSION_STRING "${vantry_untagged_version}-g${vantry_commit}")
        endif()
    endif()

    # A new commit or tag configures again, so the version never lags behind the tree.
    set(vantry_version_inputs "")
    execute_process(COMMAND "${GIT_EXECUTABLE}" symbolic-ref -q HEAD
                    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                    OUTPUT_VARIABLE vantry_branch_ref ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    foreach(ref IN ITEMS HEAD "${vantry_branch_ref}" packed-refs refs/tags)
        if(ref STREQUAL "")
            continue()
        endif()
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --git-path "${ref}"
                        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                        OUTPUT_VARIABLE path ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}")
            set(path "${CMAKE_CURRENT_SOURCE_DIR}/${path}")
        endif()
        if(EXISTS "${path}")
            list(APPEND vantry_version_inputs "${path}")
        endif()
    endforeach()
    if(NOT CMAKE_SCRIPT_MODE_FILE)  # a build, not the test that runs this file on its own
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vantry_version_inputs})
    endif()
endif()
