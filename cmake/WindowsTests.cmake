# The Windows tree's tests, run under Wine: the Win32 GoogleTest programs and
# the saver end to end on a virtual display.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(cmake/WineTests.cmake)
add_subdirectory(tests/win32)
add_subdirectory(tests/e2e)
