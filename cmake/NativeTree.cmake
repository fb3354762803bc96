# build/native: the portable code with its unit tests, the asset generator,
# benchmarks and fuzz targets, built with the host compiler.
option(LUMIVANE_SANITIZE "Build with AddressSanitizer and UBSan" ON)
option(LUMIVANE_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

add_compile_options(-Wall -Wextra)
if(LUMIVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(lumivane_core STATIC ${LUMIVANE_PORTABLE_SOURCES})
target_include_directories(lumivane_core PUBLIC ${CMAKE_SOURCE_DIR})

include(cmake/LinuxProgram.cmake)

add_subdirectory(tests/support)
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt)
  add_subdirectory(tools)
endif()

if(BUILD_TESTING)
  add_test(NAME include_layers_run_one_way
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/tests/layers/CheckIncludeLayers.cmake)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_subdirectory(tests/unit)
  add_subdirectory(tests/e2e/linux)
endif()

find_package(benchmark QUIET)
if(benchmark_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/tests/bench/CMakeLists.txt)
  add_subdirectory(tests/bench)
endif()

if(LUMIVANE_FUZZ AND EXISTS ${CMAKE_SOURCE_DIR}/tests/fuzz/CMakeLists.txt)
  # The fuzz tree skips the unit tests but still replays the seed corpora.
  enable_testing()
  add_subdirectory(tests/fuzz)
endif()
