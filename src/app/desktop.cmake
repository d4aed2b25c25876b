# The desktop game as a library: the command-line program starts it when run without arguments.
add_library(robot_desktop STATIC ${CMAKE_CURRENT_LIST_DIR}/desktop_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_game_content.cpp)
target_include_directories(robot_desktop PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(robot_desktop PUBLIC robot_content robot_render platform_sdl engine_services)
robot_warnings(robot_desktop)
