# Every Wine test of a run shares one prefix and one virtual display, both
# inside this build tree and both made afresh by CTest fixtures.
set(LUMIVANE_DRIVE ${CMAKE_SOURCE_DIR}/tools/drive)
set(CMAKE_CROSSCOMPILING_EMULATOR
  sh ${CMAKE_SOURCE_DIR}/tests/support/wine-run.sh ${CMAKE_BINARY_DIR})

add_test(NAME xvfb_start COMMAND sh ${LUMIVANE_DRIVE}/xvfb.sh start ${CMAKE_BINARY_DIR})
add_test(NAME xvfb_stop COMMAND sh ${LUMIVANE_DRIVE}/xvfb.sh stop ${CMAKE_BINARY_DIR})
set_tests_properties(xvfb_start PROPERTIES FIXTURES_SETUP xvfb)
set_tests_properties(xvfb_stop PROPERTIES FIXTURES_CLEANUP xvfb)

add_test(NAME wine_prefix_create
  COMMAND sh ${LUMIVANE_DRIVE}/wine-prefix.sh create ${CMAKE_BINARY_DIR})
add_test(NAME wine_prefix_stop
  COMMAND sh ${LUMIVANE_DRIVE}/wine-prefix.sh stop ${CMAKE_BINARY_DIR})
set_tests_properties(wine_prefix_create PROPERTIES
  FIXTURES_SETUP wine FIXTURES_REQUIRED xvfb TIMEOUT 300)
set_tests_properties(wine_prefix_stop PROPERTIES
  FIXTURES_CLEANUP wine FIXTURES_REQUIRED xvfb)

# Registers a test that runs under Wine on the shared display. The tests
# hold one lock: they share a registry, a display and the mouse.
function(lumivane_wine_test name)
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED "xvfb;wine" RESOURCE_LOCK wine)
endfunction()

# One GoogleTest executable per source file in tests/win32.
function(lumivane_add_win32_test source)
  get_filename_component(stem ${source} NAME_WE)
  set(target win32_${stem})
  add_executable(${target} ${source} $<TARGET_OBJECTS:lumivane_resources> ${ARGN})
  target_link_libraries(${target} PRIVATE lumivane_platform gtest_main)
  add_test(NAME ${target} COMMAND ${target})
  lumivane_wine_test(${target})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()
