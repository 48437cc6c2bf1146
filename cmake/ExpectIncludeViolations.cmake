# Runs CheckIncludeDirection.cmake on a tree that is meant to be wrong and passes only if the
# checker fails and reports exactly the violations listed in EXPECTED, no more and no fewer.
#
#   cmake -DSOURCE_ROOT=<tree> -DEXPECTED=<file, one report per line> -P cmake/ExpectIncludeViolations.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_ROOT OR NOT EXPECTED)
  message(FATAL_ERROR "Pass -DSOURCE_ROOT=<tree> and -DEXPECTED=<file>")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_ROOT=${SOURCE_ROOT}" -P "${CMAKE_CURRENT_LIST_DIR}/CheckIncludeDirection.cmake"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message(NOTICE "${output}")

if(result EQUAL 0)
  message(FATAL_ERROR "The checker passed a tree that breaks the layer direction")
endif()

string(REGEX MATCHALL "[^\n]+" reported "${output}")
list(FILTER reported INCLUDE REGEX "^[^ ]+:[0-9]+: ")
file(STRINGS "${EXPECTED}" expected)

set(missing "${expected}")
list(REMOVE_ITEM missing ${reported})
set(unexpected "${reported}")
list(REMOVE_ITEM unexpected ${expected})
list(LENGTH reported reported_count)
list(LENGTH expected expected_count)

if(NOT "${missing}" STREQUAL "" OR NOT "${unexpected}" STREQUAL "" OR NOT reported_count EQUAL expected_count)
  set(summary "The checker did not report what ${EXPECTED} lists")
  foreach(line IN LISTS missing)
    string(APPEND summary "\n  missing:    ${line}")
  endforeach()
  foreach(line IN LISTS unexpected)
    string(APPEND summary "\n  unexpected: ${line}")
  endforeach()
  string(APPEND summary "\n  (${reported_count} reported, ${expected_count} expected)")
  message(FATAL_ERROR "${summary}")
endif()
message(STATUS "Checker failed as it should, with all ${expected_count} expected reports")
