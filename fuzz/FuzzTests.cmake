# CTest runs each libFuzzer harness built in the clang build (build/fuzz, made by
# scripts/build-fuzz.sh): the seed corpus and regressions replayed, then a few seconds of fuzzing.
# The harnesses carry their own sanitizers, so the sanitizer build does not run them again.
set(ROBOT_FUZZ_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/fuzz CACHE PATH "Where scripts/build-fuzz.sh builds the harnesses")
set(ROBOT_FUZZ_SECONDS 5 CACHE STRING "Seconds each harness fuzzes in the test run (scripts/fuzz.sh fuzzes longer)")

foreach(harness level_file save_file session_file)
  add_test(NAME fuzz_${harness}
           COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run.sh ${ROBOT_FUZZ_BUILD_DIR}/fuzz_${harness} ${ROBOT_FUZZ_SECONDS}
                   ${CMAKE_BINARY_DIR}/fuzz-work/${harness} fresh)
  set_tests_properties(fuzz_${harness} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endforeach()
