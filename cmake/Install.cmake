# Installation (cmake --install) and the Debian package (cpack -G DEB): the
# program and its tray module, with its desktop entry, icons, AppStream
# metainfo, manual page, bash completion and documents, where desktops and
# package managers look for them.
set(TAGVALE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tagvale)
set(TAGVALE_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
# The desktop id names the desktop entry, the AppStream metainfo and the
# icon; it is read from the header the program takes it from.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/base/desktop_id.h TAGVALE_DESKTOP_ID REGEX "kDesktopId\\[\\] =")
string(REGEX REPLACE ".*\"(.+)\".*" "\\1" TAGVALE_DESKTOP_ID "${TAGVALE_DESKTOP_ID}")

install(TARGETS tagvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tray program's module, a private part of the program: found from bin/
# through the relative path compiled into `tagvale`. Installed files carry no
# run path: every library they need is in the system's folders.
install(TARGETS tagvale_tray_module LIBRARY DESTINATION ${TAGVALE_MODULE_DIR})
install(FILES ${TAGVALE_PACKAGING_DIR}/${TAGVALE_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAGVALE_PACKAGING_DIR}/${TAGVALE_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TAGVALE_PACKAGING_DIR}/tagvale.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tagvale)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${TAGVALE_DOC_DIR})

# The user service of `tagvale --watch`, off until the user enables it
# (systemctl --user enable --now tagvale-watch). It names the program by the
# prefix it is installed into, known only when installing.
install(CODE "
  set(TAGVALE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tagvale\")
  configure_file(\"${TAGVALE_PACKAGING_DIR}/tagvale-watch.service.in\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/tagvale-watch.service\" @ONLY)
")

# The icon theme wants one file per size, named after the desktop id:
# resources/icons/tagvale-48.png goes to hicolor/48x48/apps/org.tagvale.Tagvale.png.
set(TAGVALE_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/tagvale.svg
        DESTINATION ${TAGVALE_ICON_DIR}/scalable/apps RENAME ${TAGVALE_DESKTOP_ID}.svg)
file(GLOB TAGVALE_ICONS ${CMAKE_SOURCE_DIR}/resources/icons/tagvale-*.png)
foreach(icon IN LISTS TAGVALE_ICONS)
  string(REGEX REPLACE ".*tagvale-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${TAGVALE_ICON_DIR}/${size}x${size}/apps
          RENAME ${TAGVALE_DESKTOP_ID}.png)
endforeach()

# The help pages the program carries inside itself, also installed where
# "Help" looks first (the system data folders), so the browser opens the
# installed page instead of a copy in the cache folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/help/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tagvale/help)

# Debian looks for the licence in the doc folder's "copyright" file, in its
# machine-readable form: the licence text indented, blank lines as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE TAGVALE_LICENSE_TEXT)
string(STRIP "${TAGVALE_LICENSE_TEXT}" TAGVALE_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" TAGVALE_LICENSE_TEXT "${TAGVALE_LICENSE_TEXT}")
string(REPLACE "\n" "\n " TAGVALE_LICENSE_TEXT "${TAGVALE_LICENSE_TEXT}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Tagvale\n\n"
     "Files: *\nCopyright: The Tagvale developers\nLicense: MIT\n ${TAGVALE_LICENSE_TEXT}\n")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${TAGVALE_DOC_DIR})

# The Debian package's maintainer, a name with an address as Debian wants it;
# whoever builds the package for others names themselves here.
set(TAGVALE_PACKAGE_MAINTAINER "The Tagvale developers <tagvale@example.org>" CACHE STRING
    "Maintainer of the Debian package: Name <address>")
# Debian also wants a changelog beside the copyright file, in its own format:
# this version's entry, by that maintainer, dated now (or SOURCE_DATE_EPOCH,
# so that a rebuild makes the same file). The version carries no Debian
# revision, which makes the package a native one, whose file is changelog.gz.
string(TIMESTAMP TAGVALE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_BINARY_DIR}/changelog
     "tagvale (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Tagvale ${PROJECT_VERSION}.\n\n"
     " -- ${TAGVALE_PACKAGE_MAINTAINER}  ${TAGVALE_CHANGELOG_DATE}\n")
execute_process(COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${TAGVALE_DOC_DIR})

# The manual page, made from the program's own --help and --version by
# help2man, so that a new option needs no edit here; the sections help2man
# cannot know (data folder, files, exit status, examples) come from the
# include file.
find_program(TAGVALE_HELP2MAN help2man)
if(TAGVALE_HELP2MAN)
  set(man_page ${CMAKE_BINARY_DIR}/tagvale.1)
  add_custom_command(
    OUTPUT ${man_page}.gz
    COMMAND ${TAGVALE_HELP2MAN} --no-info --output ${man_page}
            --name "keep the ID3v2 tags of MP3 collections in order"
            --include ${TAGVALE_PACKAGING_DIR}/tagvale.h2m $<TARGET_FILE:tagvale>
    COMMAND gzip -9 -n -f ${man_page}
    DEPENDS tagvale ${TAGVALE_PACKAGING_DIR}/tagvale.h2m
    COMMENT "Making the manual page with help2man"
    VERBATIM)
  add_custom_target(tagvale_man ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man is not installed: the manual page is not made")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tagvale developers")
set(CPACK_PACKAGE_CONTACT ${TAGVALE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep the ID3v2 tags of MP3 collections in order")
set(CPACK_PACKAGE_DESCRIPTION
    "Tagvale lives in the notification area. For each MP3 collection (a source
folder and a few tagging rules) it derives titles and track numbers from the
file names and rewrites each file's ID3v2 tag (versions 2.2, 2.3 and 2.4),
on demand, on a schedule or from the command line. It never changes the
audio, keeps every character of the text, and reports what it did.
Licence: MIT.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program and its tray module link come from dpkg-shlibdeps;
# Qt's platform plugins are loaded at run time and named by no library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianPackageScripts.cmake)
include(CPack)
