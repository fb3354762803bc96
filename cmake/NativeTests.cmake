# The native tree's tests: unit tests of the portable code, the asset
# generator's check, the include layering, and the Linux program end to end.
find_package(GTest REQUIRED)
include(GoogleTest)

add_test(NAME include_layers_run_one_way
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/tests/layers/CheckIncludeLayers.cmake)
add_subdirectory(tools)
add_subdirectory(tests/unit)
add_subdirectory(tests/e2e/linux)
add_subdirectory(tests/e2e/wayland)
