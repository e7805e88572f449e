# Writes the CTest entries of one test program, one per case, under the names gtest itself
# gives them (Suite.Test, Shelves/Grocery.Test, Damages/DamagedStoreFile.Test/Garbage), so that
# a name says what its case is and stays the same from build to build. gtest's comments on the
# cases (their types and values, which may be raw bytes) are left out of the names.
# Run after each build of the program (see sk_add_gtest_cases in CMakeLists.txt), with
# TEST_PROGRAM, TEST_LIST (the file to write), LABEL, TIMEOUT, WORKING_DIRECTORY and
# PROJECT_BINARY_DIR (each case's own homes are under it, see own_homes.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/own_homes.cmake")
execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                TIMEOUT 60
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

string(REGEX REPLACE " +#[^\n]*" "" listing "${listing}")
# Several labels come joined by commas, as a command line cannot carry a CMake list.
string(REPLACE "," ";" LABEL "${LABEL}")
# Names hold letters, digits, '_', '/' and '.'; anything a CMake list would read is dropped.
string(REGEX REPLACE "[][;\\\\\"]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(entries "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND suite)
    set(name "${suite}.${CMAKE_MATCH_1}")
    sk_own_homes_environment("${name}" "" environment)
    string(APPEND entries
           "add_test(\"${name}\" \"${TEST_PROGRAM}\" \"--gtest_filter=${name}\")\n"
           "set_tests_properties(\"${name}\" PROPERTIES LABELS \"${LABEL}\" TIMEOUT ${TIMEOUT}\n"
           "  WORKING_DIRECTORY \"${WORKING_DIRECTORY}\" SKIP_REGULAR_EXPRESSION \"\\\\[  SKIPPED \\\\]\"\n"
           "  ENVIRONMENT \"${environment}\")\n")
  endif()
endforeach()
if(entries STREQUAL "")
  message(FATAL_ERROR "${TEST_PROGRAM} lists no tests:\n${listing}")
endif()
file(WRITE "${TEST_LIST}" "${entries}")
