target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/level_button_mgt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/special_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treasure.cpp
)
