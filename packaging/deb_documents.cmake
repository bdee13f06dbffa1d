# Run by CPack after the install step of the Debian package: adds the two files Debian expects
# beside every package's documents in /usr/share/doc/velmora: "copyright", written in Debian's
# machine-readable form from the project's LICENSE, and "changelog.gz", the package's history.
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

# Newest release first, in the form dpkg-parsechangelog reads.
file(WRITE "${documents}/changelog"
"velmora (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * The first release for Linux: a Qt 6 window and serial ports through termios.

 -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  Sat, 12 Dec 2026 12:00:00 +0000
")
execute_process(COMMAND gzip -9 -n "${documents}/changelog" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not compress ${documents}/changelog")
endif()
