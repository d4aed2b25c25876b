target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/menu_mtg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parent_gateway_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_fader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_mtg.cpp
)
