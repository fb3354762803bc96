# The Linux program as an XScreenSaver module: `cmake --install` puts the
# program, its settings description and its man page where XScreenSaver and
# man look under the chosen prefix, and `cpack` makes the Debian package of
# the same files (lumivane_<version>_<arch>.deb).
include(GNUInstallDirs)

set(LUMIVANE_PACKAGING ${CMAKE_SOURCE_DIR}/packaging/linux)
set(module_dir ${CMAKE_BINARY_DIR}/packaging)
# The settings description and the man page list the choices from the
# program's own tables, written out by a tool built beside the program.
add_executable(lumivane_module_files ${LUMIVANE_PACKAGING}/module_files.cpp)
target_link_libraries(lumivane_module_files PRIVATE lumivane_shell)
add_custom_command(
  OUTPUT ${module_dir}/lumivane.xml
  COMMAND lumivane_module_files xml ${LUMIVANE_PACKAGING}/lumivane.xml.in ${module_dir}/lumivane.xml
  DEPENDS lumivane_module_files ${LUMIVANE_PACKAGING}/lumivane.xml.in
  VERBATIM)
# Installed man pages are compressed, without a time stamp so that the same
# page always makes the same package.
add_custom_command(
  OUTPUT ${module_dir}/lumivane.6 ${module_dir}/lumivane.6.gz
  COMMAND lumivane_module_files man ${LUMIVANE_PACKAGING}/lumivane.6.in ${module_dir}/lumivane.6
          ${PROJECT_VERSION}
  COMMAND gzip -9n -c lumivane.6 > lumivane.6.gz
  DEPENDS lumivane_module_files ${LUMIVANE_PACKAGING}/lumivane.6.in
  WORKING_DIRECTORY ${module_dir}
  VERBATIM)
add_custom_target(lumivane_man_page ALL
  DEPENDS ${module_dir}/lumivane.6.gz ${module_dir}/lumivane.xml)

# The changelog a native package carries, from the README's "Changes", dated
# by the release time: SOURCE_DATE_EPOCH when it is set (the packaging
# command sets it), otherwise the time of configuring. The time goes through
# a file so that a new one remakes the changelog.
string(TIMESTAMP release_time "%s" UTC)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/packaging/release-time CONTENT "${release_time}\n")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${LUMIVANE_PYTHON} ${CMAKE_SOURCE_DIR}/packaging/release_notes.py debian-changelog
          ${CMAKE_SOURCE_DIR}/README.md ${PROJECT_VERSION} ${release_time} > changelog
  COMMAND gzip -9nf changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/release_notes.py
          ${CMAKE_BINARY_DIR}/packaging/release-time
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
  VERBATIM)
add_custom_target(lumivane_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

install(TARGETS lumivane RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
install(FILES ${module_dir}/lumivane.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${module_dir}/lumivane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LUMIVANE_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumivane)
# A stripped install (the package's) also drops the compilers' version notes,
# as Debian's own packaging does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver/lumivane\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivane)
set(CPACK_PACKAGE_VENDOR Teskaldi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "fountain of glowing particles over a mirroring floor (XScreenSaver module)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A fountain of glowing particles above a floor that half mirrors them, seen
from a camera that circles slowly about it, drawn with OpenGL. Six ways of
throwing the particles, four colours and four floors; each can be fixed,
drawn once at start, or drawn anew every 20 seconds behind a fade to black.
.
The module runs under XScreenSaver, which lists it once the line
GL: lumivane --root is in its list of programs, and on its own, in a
window or full screen. On Wayland it draws natively, full screen on every
output, started by an idle daemon such as swayidle.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Teskaldi <lumivane@teskaldi.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.teskaldi.example/")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xscreensaver)
include(CPack)
