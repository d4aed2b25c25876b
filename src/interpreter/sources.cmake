target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/execution_states.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logic_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_machine.cpp
)
