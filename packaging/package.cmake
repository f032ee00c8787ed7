# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the install rules:
#   cmake --build build/release --target package   ->  kavrisu_<version>_<arch>.deb
# Its library dependencies come from the program (dpkg-shlibdeps); what the
# program loads at run time without linking it is listed here.

# The music is decoded by libmpg123 and played through libpulse, or through
# libasound where no sound server runs. The music thread opens them at run
# time (they are not linked, so dpkg-shlibdeps does not see them); the
# versions are those whose functions it uses.
# (Debian package names, each may carry a version: "name (>= 1.22)".)
set(KAVRISU_DEB_MUSIC_DEPENDS "libmpg123-0 (>= 1.28.0)" "libpulse0 (>= 0.99.1)"
    "libasound2 (>= 1.0.16)")
# The windows' fonts (Liberation Sans, DejaVu Sans and DejaVu Sans Mono).
set(KAVRISU_DEB_FONT_DEPENDS fonts-liberation fonts-dejavu-core)

set(_doc ${CMAKE_INSTALL_DATADIR}/doc/kavrisu)
set(_out ${CMAKE_BINARY_DIR}/packaging)

# The installed copies leave out the "#" lines at the top of the sources
# (their SPDX lines); the copyright file gets the text of the pictures'
# licence, indented as the format wants (" ." for an empty line).
file(READ ${CMAKE_CURRENT_LIST_DIR}/copyright.in _copyright)
string(REGEX REPLACE "^(#[^\n]*\n)+" "" _copyright "${_copyright}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt _cc)
string(REGEX REPLACE "[ \t\r]+\n" "\n" _cc "${_cc}")
string(STRIP "${_cc}" _cc)
string(REGEX REPLACE "\n\n+" "\n.\n" _cc "${_cc}")
string(REPLACE "\n" "\n " _cc " ${_cc}")
string(REPLACE "@CC_BY_SA_4_0@" "${_cc}" _copyright "${_copyright}")
file(WRITE ${_out}/copyright.new "${_copyright}")
configure_file(${_out}/copyright.new ${_out}/copyright COPYONLY)

file(READ ${CMAKE_CURRENT_LIST_DIR}/changelog _changelog)
string(REGEX REPLACE "^(#[^\n]*\n)+" "" _changelog "${_changelog}")
if(NOT _changelog MATCHES "^kavrisu \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()
file(WRITE ${_out}/changelog.new "${_changelog}")
configure_file(${_out}/changelog.new ${_out}/changelog COPYONLY)

find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${_out}/changelog.gz
                   COMMAND ${GZIP} -9nc ${_out}/changelog > ${_out}/changelog.gz
                   DEPENDS ${_out}/changelog VERBATIM)
add_custom_target(kavrisu_changelog ALL DEPENDS ${_out}/changelog.gz)

install(FILES ${_out}/copyright ${_out}/changelog.gz DESTINATION ${_doc})

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(KAVRISU_MUSIC_BESIDE_PROGRAM
    ${CPACK_PACKAGING_INSTALL_PREFIX}/${KAVRISU_INSTALL_GAMESDIR}/Kavrisu.mp3)
configure_file(${CMAKE_CURRENT_LIST_DIR}/postrm.in ${_out}/postrm @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavrisu)
set(CPACK_PACKAGE_VENDOR "The Kavrisu Classic developers")
set(CPACK_PACKAGE_CONTACT
    "The Kavrisu Classic developers <kavrisu-classic@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reversi against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Kavrisu Classic is Reversi on an 8x8 board for one person against the\n\
computer, with an Indonesian interface. A title window with a short music\n\
track opens the game screen; choose black or white and take turns placing\n\
discs, turning the opponent's discs that each new disc closes in. The\n\
computer weighs the squares by fixed rules of position.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/kavrisu/kavrisu-classic")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(_depends ${KAVRISU_DEB_MUSIC_DEPENDS} ${KAVRISU_DEB_FONT_DEPENDS})
list(JOIN _depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Music plays best through a sound server (a bare ALSA device also serves);
# the game plays without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
# The game runs on X11 (also through Xwayland); a Wayland session without an
# X server needs Qt's Wayland plug-in.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${_out}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
