target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/available_soon_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buy_coffee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iap_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_mtg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rate_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_mtg.cpp
)
