target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/player_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_behaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_custom_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_mtg.cpp
)
