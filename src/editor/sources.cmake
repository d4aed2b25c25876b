target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/instruction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instruction_drag_and_drop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/multi_touch_drag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_touch_ctr.cpp
)
