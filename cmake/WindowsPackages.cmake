# What a Windows user downloads: the installer and the zip, built beside the
# saver so that this tree's tests can install them. scripts/package.sh builds
# the same targets in a release tree of its own.
find_program(LUMIVANE_MAKENSIS makensis REQUIRED
             DOC "NSIS compiler (Debian package nsis)")

set(LUMIVANE_SETUP ${CMAKE_BINARY_DIR}/Lumivane-${LUMIVANE_VERSION}-setup.exe)
set(LUMIVANE_ZIP ${CMAKE_BINARY_DIR}/Lumivane-${LUMIVANE_VERSION}-win64.zip)
# The zip's contents, and the texts the installer carries: Notepad before
# Windows 10 shows a text without carriage returns as one long line.
set(stage ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in
               ${stage}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

add_custom_command(OUTPUT ${LUMIVANE_SETUP}
  COMMAND ${LUMIVANE_MAKENSIS} -V2 -WX
          -DVERSION=${LUMIVANE_VERSION}
          -DVERSION_QUAD=${LUMIVANE_VERSION_MAJOR}.${LUMIVANE_VERSION_MINOR}.${LUMIVANE_VERSION_PATCH}.0
          -DSCR=$<TARGET_FILE:Lumivane>
          -DREADME=${stage}/README.txt -DLICENSE=${stage}/LICENSE.txt
          -DICON=${CMAKE_SOURCE_DIR}/assets/lumivane.ico
          -DOUTFILE=${LUMIVANE_SETUP}
          ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
  DEPENDS Lumivane ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
          ${stage}/README.txt ${stage}/LICENSE.txt ${CMAKE_SOURCE_DIR}/assets/lumivane.ico
  COMMENT "Building the installer ${LUMIVANE_SETUP}"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${LUMIVANE_SETUP})

add_custom_command(OUTPUT ${LUMIVANE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Lumivane> ${stage}/Lumivane.scr
  COMMAND ${CMAKE_COMMAND} -E rm -f ${LUMIVANE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
          ${CMAKE_COMMAND} -E tar cf ${LUMIVANE_ZIP} --format=zip
          Lumivane.scr README.txt LICENSE.txt
  DEPENDS Lumivane ${stage}/README.txt ${stage}/LICENSE.txt
  COMMENT "Building the zip ${LUMIVANE_ZIP}"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${LUMIVANE_ZIP})
