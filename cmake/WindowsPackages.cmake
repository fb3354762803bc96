# What a Windows user downloads: the installer and the zip, built beside the
# saver so that this tree's tests can install them. scripts/package.sh builds
# the same targets in a release tree of its own.
#
# Both are the same bytes from the same sources and release time
# (SOURCE_DATE_EPOCH, else the time of configuring): nothing in them comes
# from the clock or the folder of the build. Given a PKCS#12 file and the
# file holding its password, the saver is signed before it goes into either,
# and so are the installer and the uninstaller it writes.
find_program(LUMIVANE_MAKENSIS makensis REQUIRED
             DOC "NSIS compiler (Debian package nsis)")
set(LUMIVANE_SIGN_PKCS12 "" CACHE FILEPATH
    "PKCS#12 file that signs the Windows programs; empty: they are not signed")
set(LUMIVANE_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File that holds the PKCS#12 file's password")
set(LUMIVANE_SIGN_TIMESTAMP_URL "" CACHE STRING
    "RFC 3161 time-stamping server for the signatures; empty: none")

set(LUMIVANE_SETUP ${CMAKE_BINARY_DIR}/Lumivane-${LUMIVANE_VERSION}-setup.exe)
set(LUMIVANE_ZIP ${CMAKE_BINARY_DIR}/Lumivane-${LUMIVANE_VERSION}-win64.zip)
# The zip's contents, and the texts the installer carries: Notepad before
# Windows 10 shows a text without carriage returns as one long line.
set(stage ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in
               ${stage}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

# The release time goes through a file, so that a new one remakes the zip.
string(TIMESTAMP release_time "%s" UTC)
file(CONFIGURE OUTPUT ${stage}/release-time CONTENT "${release_time}\n")

set(sign_inputs)
set(sign_saver)
set(nsis_sign)
if(LUMIVANE_SIGN_PKCS12)
  if(NOT LUMIVANE_SIGN_PASSWORD_FILE)
    message(FATAL_ERROR "LUMIVANE_SIGN_PKCS12 needs LUMIVANE_SIGN_PASSWORD_FILE, "
                        "the file that holds its password")
  endif()
  find_program(LUMIVANE_OSSLSIGNCODE osslsigncode REQUIRED
               DOC "Authenticode signer (Debian package osslsigncode)")
  # Single-quoted in the script: only a quote itself needs escaping.
  foreach(setting pkcs12 password_file timestamp_url)
    string(TOUPPER ${setting} upper)
    string(REPLACE "'" "'\\''" sign_${setting} "${LUMIVANE_SIGN_${upper}}")
  endforeach()
  string(REPLACE "'" "'\\''" sign_osslsigncode "${LUMIVANE_OSSLSIGNCODE}")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/sign.sh.in ${stage}/sign.sh @ONLY)
  set(sign_inputs ${stage}/sign.sh ${LUMIVANE_SIGN_PKCS12} ${LUMIVANE_SIGN_PASSWORD_FILE})
  set(sign_saver COMMAND sh ${stage}/sign.sh ${stage}/Lumivane.scr)
  set(nsis_sign -DSIGN=${stage}/sign.sh)
endif()

# The saver as shipped: the build's own file, signed when a key is given.
add_custom_command(OUTPUT ${stage}/Lumivane.scr
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Lumivane> ${stage}/Lumivane.scr
  ${sign_saver}
  DEPENDS Lumivane ${sign_inputs}
  VERBATIM)

add_custom_command(OUTPUT ${LUMIVANE_SETUP}
  COMMAND ${LUMIVANE_MAKENSIS} -V2 -WX
          -DVERSION=${LUMIVANE_VERSION}
          -DVERSION_QUAD=${LUMIVANE_VERSION_MAJOR}.${LUMIVANE_VERSION_MINOR}.${LUMIVANE_VERSION_PATCH}.0
          -DSCR=${stage}/Lumivane.scr
          -DREADME=${stage}/README.txt -DLICENSE=${stage}/LICENSE.txt
          -DICON=${CMAKE_SOURCE_DIR}/assets/lumivane.ico
          -DOUTFILE=${LUMIVANE_SETUP} ${nsis_sign}
          ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
  DEPENDS ${stage}/Lumivane.scr ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
          ${stage}/README.txt ${stage}/LICENSE.txt ${CMAKE_SOURCE_DIR}/assets/lumivane.ico
          ${sign_inputs}
  COMMENT "Building the installer ${LUMIVANE_SETUP}"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${LUMIVANE_SETUP})

add_custom_command(OUTPUT ${LUMIVANE_ZIP}
  COMMAND ${LUMIVANE_PYTHON} ${CMAKE_SOURCE_DIR}/packaging/windows/make_zip.py
          ${LUMIVANE_ZIP} ${release_time}
          ${stage}/Lumivane.scr ${stage}/README.txt ${stage}/LICENSE.txt
  DEPENDS ${stage}/Lumivane.scr ${stage}/README.txt ${stage}/LICENSE.txt ${stage}/release-time
          ${CMAKE_SOURCE_DIR}/packaging/windows/make_zip.py
  COMMENT "Building the zip ${LUMIVANE_ZIP}"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${LUMIVANE_ZIP})
