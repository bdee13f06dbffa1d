# `cmake --install` gives a tree a packager can use: into DESTDIR under the prefix /usr, and
# into a plain prefix; every file where GNU and freedesktop.org expect it, the desktop entry
# and the metadata valid, each icon the size its folder says, the installed program running.
# Run with cmake -DBUILD=<build folder> -DWORK=<a folder to use> -DAPP_ID=<the desktop's name>
# -DDESKTOP_FILE_VALIDATE=<program> -DAPPSTREAMCLI=<program> -P install.cmake.

file(REMOVE_RECURSE ${WORK})
set(failures "")

function(check_tree root)
    set(expected
        bin/velmora
        bin/velmora-run
        bin/velmora-sim
        share/applications/${APP_ID}.desktop
        share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/scalable/apps/${APP_ID}.svg
        share/man/man1/velmora.1.gz
        share/man/man1/velmora-run.1.gz
        share/man/man1/velmora-sim.1.gz
        share/doc/velmora/README.md
        share/doc/velmora/LICENSE
        share/doc/velmora/docs/screenshot.png
        share/velmora/translations/velmora_en.qm)
    foreach(size 16 22 24 32 48 64 128 256)
        list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    endforeach()
    foreach(file IN LISTS expected)
        if(NOT EXISTS ${root}/${file})
            string(APPEND failures "\n  missing: ${root}/${file}")
        endif()
    endforeach()

    # A PNG's width and height are the 4-byte numbers at offset 16 and 20.
    file(GLOB pngs ${root}/share/icons/hicolor/*x*/apps/${APP_ID}.png)
    foreach(png IN LISTS pngs)
        string(REGEX REPLACE ".*/([0-9]+)x[0-9]+/apps/.*" "\\1" size "${png}")
        file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING "${header}" 0 8 width_hex)
        string(SUBSTRING "${header}" 8 8 height_hex)
        math(EXPR width "0x${width_hex}")
        math(EXPR height "0x${height_hex}")
        if(NOT width EQUAL size OR NOT height EQUAL size)
            string(APPEND failures "\n  ${png} is ${width} x ${height}")
        endif()
    endforeach()

    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE}
                            ${root}/share/applications/${APP_ID}.desktop
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status STREQUAL "0" OR NOT out STREQUAL "")
        string(APPEND failures "\n  desktop-file-validate: ${status}\n${out}")
    endif()
    # The metadata alone, then with the tree it names: the desktop entry and its icon.
    foreach(check "validate;${root}/share/metainfo/${APP_ID}.metainfo.xml"
                  "validate-tree;${root}")
        execute_process(COMMAND ${APPSTREAMCLI} ${check} --no-net --pedantic
                        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(NOT status STREQUAL "0")
            string(APPEND failures "\n  appstreamcli ${check}: ${status}\n${out}")
        endif()
    endforeach()

    execute_process(COMMAND ${root}/bin/velmora --version
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status STREQUAL "0" OR NOT out STREQUAL "Velmora 1.07\n")
        string(APPEND failures "\n  the installed velmora --version: ${status}, '${out}'")
    endif()
    # The installed program finds its catalogue in the installed tree, wherever that is.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL
                            --unset=LC_MESSAGES LANG=en_US.UTF-8 ${root}/bin/velmora --help
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status STREQUAL "0" OR NOT out MATCHES "^Usage: velmora ")
        string(APPEND failures "\n  the installed velmora --help in English: ${status}, '${out}'")
    endif()
    # velmora-run carries its words in itself: English anywhere it is installed.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL
                            --unset=LC_MESSAGES LANG=en_US.UTF-8 ${root}/bin/velmora-run --help
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status STREQUAL "0" OR NOT out MATCHES "^Usage:\n  velmora-run ")
        string(APPEND failures "\n  the installed velmora-run --help in English: ${status}, '${out}'")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A packager's way: the prefix the program will have, the files staged in DESTDIR.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK}/stage
            ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "cmake --install with DESTDIR failed:\n${out}")
endif()
file(GLOB_RECURSE outside RELATIVE ${WORK}/stage ${WORK}/stage/*)
list(FILTER outside EXCLUDE REGEX "^usr/")
if(outside)
    string(APPEND failures "\n  staged outside the prefix: ${outside}")
endif()
check_tree(${WORK}/stage/usr)

# A user's way: a prefix of their own.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "cmake --install --prefix failed:\n${out}")
endif()
check_tree(${WORK}/prefix)

if(failures)
    message(FATAL_ERROR "The installed tree is wrong:${failures}")
endif()
file(REMOVE_RECURSE ${WORK})
