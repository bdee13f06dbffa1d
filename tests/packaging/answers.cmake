# The program's answers to --help and --version, as a terminal gets them: without a display,
# exit status 0, and no file or folder made, nor any made by a start that finds no display.
# Run with cmake -DVELMORA=<the program> -DWORK=<a folder to use> -P answers.cmake.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/current)
set(data_home ${WORK}/data)
set(failures "")

# Runs the program in WORK/current with no display, XDG_DATA_HOME in WORK and the locale
# variables in the list `locale` (English unless the caller says otherwise); sets status, out
# and err in the caller.
set(locale LANG=en_US.UTF-8)
function(run_velmora)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES
                --unset=LANG ${locale} XDG_DATA_HOME=${data_home} ${VELMORA} ${ARGN}
        WORKING_DIRECTORY ${WORK}/current
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(status ${result} PARENT_SCOPE)
    set(out "${output}" PARENT_SCOPE)
    set(err "${errors}" PARENT_SCOPE)
endfunction()

set(help_pattern "^Usage: velmora \\[OPTION\\.\\.\\.\\] \\[PORT\\]\n.*--capture FILE.*--version.*See velmora\\(1\\)\\.\n$")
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

# A command line the program cannot take ends it at once, with or without a display: status 2
# and what was wrong, naming it.
foreach(case "unknown option --bogus:--bogus" "unknown option -x:--port;/tmp/p;-x"
             "9 is no value for --data-bits:--data-bits;9"
             "fast is no value for --baud:--baud=fast"
             "the option --parity needs a value:--connect;--parity"
             "a second port, /dev/ttyS1:/dev/ttyS0;/dev/ttyS1")
    string(REGEX REPLACE ":.*" "" told "${case}")
    string(REGEX REPLACE "^[^:]+:" "" arguments "${case}")
    foreach(display "" "DISPLAY=:99")
        if(display)
            set(locale LANG=en_US.UTF-8 ${display})
        endif()
        run_velmora(${arguments})
        set(locale LANG=en_US.UTF-8)
        string(FIND "${err}" "${told}" at)
        if(NOT status STREQUAL "2" OR at EQUAL -1 OR NOT err MATCHES "All options: velmora --help\n$")
            string(APPEND failures "\n  velmora ${arguments} ${display}: ${status}, '${err}'")
        endif()
    endforeach()
endforeach()

# Without a display the window cannot open: it says so and stops, the menu's folder unmade.
foreach(arguments "" "--from-menu")
    run_velmora(${arguments})
    if(NOT status STREQUAL "2" OR NOT err MATCHES "no display found")
        string(APPEND failures "\n  velmora ${arguments} without a display: ${status}, '${err}'")
    endif()
endforeach()

# The hint names the command the program was started by, to be typed again: its path as given,
# or, found on the PATH (as once installed), its name alone.
run_velmora()
string(FIND "${err}" "xvfb-run -a ${VELMORA}\n" at)
if(at EQUAL -1)
    string(APPEND failures "\n  velmora by its path without a display: '${err}' names another command")
endif()
get_filename_component(program_folder ${VELMORA} DIRECTORY)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES
            LANG=en_US.UTF-8 XDG_DATA_HOME=${data_home} "PATH=${program_folder}:$ENV{PATH}" velmora
    WORKING_DIRECTORY ${WORK}/current
    RESULT_VARIABLE status ERROR_VARIABLE err)
string(FIND "${err}" "  xvfb-run -a velmora\n" at)
if(NOT status STREQUAL "2" OR at EQUAL -1)
    string(APPEND failures "\n  velmora from the PATH without a display: ${status}, '${err}'")
endif()

# The answers speak the user's language: the program's own Russian in the C locale and in
# Russian ones, English in the others (LANGUAGE counts outside the C locale only).
set(russian_help "^Использование: velmora \\[ПАРАМЕТР\\.\\.\\.\\] \\[ПОРТ\\]\n")
set(english_help "^Usage: velmora ")
foreach(case "russian:LANG=C" "russian:LANG=ru_RU.UTF-8" "russian:LANGUAGE=en;LANG=C"
             "russian:LANG=en_US.UTF-8;LC_MESSAGES=ru_RU.UTF-8" "english:LANG=de_DE.UTF-8"
             "english:LANGUAGE=en;LANG=ru_RU.UTF-8" "russian:LANGUAGE=ru:en;LANG=en_GB")
    string(REGEX REPLACE ":.*" "" language "${case}")
    string(REGEX REPLACE "^[a-z]+:" "" locale "${case}")
    run_velmora(--help)
    if(NOT status STREQUAL "0" OR NOT out MATCHES "${${language}_help}")
        string(APPEND failures "\n  velmora --help with ${locale}: ${status}, not ${language}: '${out}'")
    endif()
endforeach()
set(locale LANG=C)
run_velmora()
if(NOT status STREQUAL "2" OR NOT err MATCHES "дисплей не найден")
    string(APPEND failures "\n  velmora without a display in the C locale: ${status}, '${err}'")
endif()
set(locale LANG=en_US.UTF-8)

file(GLOB left_behind LIST_DIRECTORIES true ${WORK}/current/*)
if(left_behind)
    string(APPEND failures "\n  made in the current directory: ${left_behind}")
endif()
if(EXISTS ${data_home})
    string(APPEND failures "\n  made the data folder ${data_home}")
endif()

# An answer that cannot be written is a failure.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL
                        --unset=LC_MESSAGES LANG=en_US.UTF-8 ${VELMORA} --version
                OUTPUT_FILE /dev/full RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status STREQUAL "1" OR NOT err MATCHES "cannot write")
    string(APPEND failures "\n  velmora --version >/dev/full: ${status}, '${err}'")
endif()

if(failures)
    message(FATAL_ERROR "The command line's answers are wrong:${failures}")
endif()
file(REMOVE_RECURSE ${WORK})
