target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/assign_compass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compass_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cup_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/face_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/if_bridge_ctr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/if_two_bridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interactive_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_button_mgt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_lost_on_contact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/special_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speed_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treasure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treasure_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win_ui.cpp
)
