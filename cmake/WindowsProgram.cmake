# Lumivane.scr: the portable layers around the Win32 platform, with its
# images, texts, icon, dialog, version and manifest as resources.
enable_language(RC)
target_link_libraries(lumivane_platform PUBLIC
  opengl32 glu32 user32 gdi32 kernel32 advapi32 shell32)
# Only the system's DLLs at run time: the compiler's runtimes go in whole.
target_link_options(lumivane_common INTERFACE
  "$<$<CXX_COMPILER_ID:GNU>:-static;-static-libgcc;-static-libstdc++>")

# Linked into the saver and into the Win32 tests that need them.
add_library(lumivane_resources OBJECT assets/lumivane.rc)
target_include_directories(lumivane_resources PRIVATE
  ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR} ${LUMIVANE_GENERATED_DIR})
# windres reports no dependencies, so name everything the script pulls in.
set(resource_inputs
  assets/dialog.rc assets/images.rc assets/manifest.rc assets/strings.rc assets/version.rc
  assets/lumivane.ico assets/lumivane.manifest
  assets/blue.tga assets/charset.tga assets/green.tga assets/metal.tga assets/red.tga
  assets/stone.tga assets/stone2.tga assets/white.tga assets/wood.tga
  settings/dialog_ids.h base/product_info.h)
list(TRANSFORM resource_inputs PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(assets/lumivane.rc PROPERTIES
  OBJECT_DEPENDS "${resource_inputs};${LUMIVANE_GENERATED_DIR}/base/version.h")

add_executable(Lumivane WIN32 shell/winmain_win32.cpp $<TARGET_OBJECTS:lumivane_resources>)
set_target_properties(Lumivane PROPERTIES SUFFIX .scr)
target_link_libraries(Lumivane PRIVATE lumivane_platform)
# What ships carries no symbols.
target_link_options(Lumivane PRIVATE "$<$<AND:$<CONFIG:Release>,$<CXX_COMPILER_ID:GNU>>:-s>")

# `cmake --install` gives what the zip holds: the saver and its licence.
# Windows lists the savers it finds in the system folder; copy it there, or
# choose Install from its menu in Explorer.
install(TARGETS Lumivane RUNTIME DESTINATION .)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)

# The bare reference program the benchmark compares the saver with.
add_subdirectory(tools/reference EXCLUDE_FROM_ALL)

if(LUMIVANE_WINDOWS_PACKAGES)
  include(cmake/WindowsPackages.cmake)
endif()
