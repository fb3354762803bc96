# Runs the asset generator into an empty scratch directory and compares
# every file with the committed one, byte for byte.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "asset generator failed: ${status}")
endif()

set(different)
foreach(name IN LISTS FILES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          "${SCRATCH}/${name}" "${COMMITTED}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND different ${name})
  endif()
endforeach()
if(different)
  message(FATAL_ERROR "regenerated assets differ from the committed ones: ${different}\n"
                      "Rebuild them with the update_assets target if the change is intended.")
endif()
list(LENGTH FILES count)
message(STATUS "all ${count} assets match")
