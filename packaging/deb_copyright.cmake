# Run by CPack after the install step of the Debian package: adds the copyright file Debian
# expects beside every package's documents (/usr/share/doc/velmora/copyright), written in
# Debian's machine-readable form from the project's LICENSE.
set(documents "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/velmora")
if(NOT IS_DIRECTORY "${documents}")
    message(FATAL_ERROR "The package's documents are not at ${documents}")
endif()

file(READ "${CPACK_RESOURCE_FILE_LICENSE}" license)
# The licence's text below its title, indented by one blank, an empty line written as " .".
string(REGEX REPLACE "^MIT License\n\n" "" license "${license}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" notice "${license}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^Copyright[^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")

file(WRITE "${documents}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Velmora
Source: ${CPACK_PACKAGE_HOMEPAGE_URL}

Files: *
Copyright: ${holder}
License: Expat
 ${license}
")
