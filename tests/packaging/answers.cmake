# The program's answers to --help and --version, as a terminal gets them: without a display,
# exit status 0, and no file or folder made, nor any made by a start that finds no display.
# Run with cmake -DVELMORA=<the program> -DWORK=<a folder to use> -P answers.cmake.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/current)
set(data_home ${WORK}/data)
set(failures "")

# Runs the program in WORK/current with no display and XDG_DATA_HOME in WORK; sets status,
# out and err in the caller.
function(run_velmora)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM XDG_DATA_HOME=${data_home} ${VELMORA} ${ARGN}
        WORKING_DIRECTORY ${WORK}/current
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(status ${result} PARENT_SCOPE)
    set(out "${output}" PARENT_SCOPE)
    set(err "${errors}" PARENT_SCOPE)
endfunction()

set(help_pattern "^Usage: velmora \\[--help \\| --version\\]\n.*--version.*See velmora\\(1\\)\\.\n$")
set(version_pattern "^Velmora 1\\.07\n$")
foreach(case "help:--help" "help:-h" "version:--version" "version:--from-menu;--version"
             "version:--version;--help" "help:/dev/ttyUSB0;--help")
    string(REGEX REPLACE ":.*" "" answer "${case}")
    string(REGEX REPLACE "^[a-z]+:" "" arguments "${case}")
    run_velmora(${arguments})
    if(NOT status STREQUAL "0")
        string(APPEND failures "\n  velmora ${arguments}: exit status ${status}, not 0")
    endif()
    if(NOT out MATCHES "${${answer}_pattern}")
        string(APPEND failures "\n  velmora ${arguments}: printed '${out}', not the ${answer}")
    endif()
    if(NOT err STREQUAL "")
        string(APPEND failures "\n  velmora ${arguments}: complained '${err}'")
    endif()
endforeach()

# Without a display the window cannot open: it says so and stops, the menu's folder unmade.
foreach(arguments "" "--from-menu")
    run_velmora(${arguments})
    if(NOT status STREQUAL "2" OR NOT err MATCHES "no display found")
        string(APPEND failures "\n  velmora ${arguments} without a display: ${status}, '${err}'")
    endif()
endforeach()

file(GLOB left_behind LIST_DIRECTORIES true ${WORK}/current/*)
if(left_behind)
    string(APPEND failures "\n  made in the current directory: ${left_behind}")
endif()
if(EXISTS ${data_home})
    string(APPEND failures "\n  made the data folder ${data_home}")
endif()

# An answer that cannot be written is a failure.
execute_process(COMMAND ${VELMORA} --version OUTPUT_FILE /dev/full
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status STREQUAL "1" OR NOT err MATCHES "cannot write")
    string(APPEND failures "\n  velmora --version >/dev/full: ${status}, '${err}'")
endif()

if(failures)
    message(FATAL_ERROR "The command line's answers are wrong:${failures}")
endif()
file(REMOVE_RECURSE ${WORK})
