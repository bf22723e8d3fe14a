# The cross-host comparison: the Linux build and the Windows build on the same
# inputs, byte for byte. A Linux build given VORNEL_WINDOWS_BUILD_DIR (a configured
# and built Windows tree) adds it to its suite; the Windows build makes such a Linux
# build of its own, beside it, and runs it as one test.
if(WIN32)
  if(NOT VORNEL_WINE)
    message(STATUS "No Wine: the comparison with the Linux build is left out")
    return()
  endif()
  include(ExternalProject)
  set(VORNEL_LINUX_REFERENCE ${CMAKE_BINARY_DIR}/linux-reference)
  ExternalProject_Add(linux_reference
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${VORNEL_LINUX_REFERENCE}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVORNEL_WINDOWS_BUILD_DIR=${CMAKE_BINARY_DIR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${VORNEL_LINUX_REFERENCE}
                  --target vornel_same_bytes_tests
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    EXCLUDE_FROM_ALL OFF)
  add_dependencies(linux_reference vornel vornel-check)
  add_test(NAME SameBytes.LinuxAndWindowsBuilds
           COMMAND ${VORNEL_LINUX_REFERENCE}/tests/vornel_same_bytes_tests)
  return()
endif()

set(VORNEL_WINDOWS_BIN ${VORNEL_WINDOWS_BUILD_DIR}/src)
add_executable(vornel_same_bytes_tests
  windows/same_bytes_test.cc app/run_cases.cc app/vornel_harness.cc ${VORNEL_HOST_STAGING})
target_link_libraries(vornel_same_bytes_tests PRIVATE vornel_test_support GTest::gtest_main)
target_compile_definitions(vornel_same_bytes_tests PRIVATE
  VORNEL_BINARY="$<TARGET_FILE:vornel>"
  VORNEL_CHECK_BINARY="$<TARGET_FILE:vornel-check>"
  WINDOWS_VORNEL_BINARY="${VORNEL_WINDOWS_BIN}/vornel.exe"
  WINDOWS_VORNEL_CHECK_BINARY="${VORNEL_WINDOWS_BIN}/vornel-check.exe"
  WINE_PROGRAM="${PROJECT_SOURCE_DIR}/cmake/wine-run"
  WINE_PREFIX="${VORNEL_WINDOWS_BUILD_DIR}/wine-prefix"
  EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
  FUZZ_CORPUS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus")
add_dependencies(vornel_same_bytes_tests vornel vornel-check)
gtest_discover_tests(vornel_same_bytes_tests DISCOVERY_TIMEOUT 60)
