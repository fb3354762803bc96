# build/win: Lumivane.scr and the Win32 tests, which CTest runs under Wine.
enable_language(RC)

add_compile_options(-Wall -Wextra)
# Link everything statically so that only the system DLLs are imported.
add_link_options(-static -static-libgcc -static-libstdc++)
# Release trees make what is shipped: no symbols in it.
add_link_options($<$<CONFIG:Release>:-s>)

add_library(lumivane_lib STATIC ${LUMIVANE_PORTABLE_SOURCES} ${LUMIVANE_WIN32_SOURCES})
target_include_directories(lumivane_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(lumivane_lib PUBLIC
  opengl32 glu32 user32 gdi32 kernel32 advapi32 shell32)

# Images, texts, icon and dialog; linked into the saver and into the Win32
# tests that need them.
add_library(lumivane_resources OBJECT ${CMAKE_SOURCE_DIR}/assets/lumivane.rc)
target_include_directories(lumivane_resources PRIVATE
  ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR})
# windres reports no dependencies, so name everything the script pulls in.
file(GLOB resource_inputs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*.rc ${CMAKE_SOURCE_DIR}/assets/*.tga
  ${CMAKE_SOURCE_DIR}/assets/*.ico ${CMAKE_SOURCE_DIR}/assets/*.manifest
  ${CMAKE_SOURCE_DIR}/settings/dialog_ids.h ${CMAKE_SOURCE_DIR}/base/product_info.h
  ${LUMIVANE_GENERATED_DIR}/base/version.h)
set_source_files_properties(${CMAKE_SOURCE_DIR}/assets/lumivane.rc PROPERTIES
  OBJECT_DEPENDS "${resource_inputs}")

add_executable(Lumivane WIN32
  ${CMAKE_SOURCE_DIR}/shell/winmain_win32.cpp
  $<TARGET_OBJECTS:lumivane_resources>)
set_target_properties(Lumivane PROPERTIES SUFFIX .scr)
target_link_libraries(Lumivane PRIVATE lumivane_lib)

add_subdirectory(tools/reference)
include(cmake/WindowsPackages.cmake)

if(BUILD_TESTING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(cmake/WineTests.cmake)
  add_subdirectory(tests/win32)
  add_subdirectory(tests/e2e)
endif()
