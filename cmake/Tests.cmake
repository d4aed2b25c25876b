# One GoogleTest executable per tests/ folder, registered with CTest and a timeout.
# DISPLAY: the tests draw into a window; they run under Xvfb when there is no display.
function(robot_test_folder name)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  robot_warnings(test_${name})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_DISPLAY)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display.sh $<TARGET_FILE:test_${name}>
                                  --gtest_brief=1)
    # The GL driver and D-Bus (through SDL) keep allocations past exit, unloaded with their
    # libraries so no suppression can name them: leak checks stay on for every other folder.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0"
                                            RESOURCE_LOCK display)  # two xvfb-run -a may pick one number
  else()
    add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
