target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/floating_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rect_transform_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/version_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_screen_anchor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_camera.cpp
)
