target_sources(robot_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/art_meshes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/art_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/art_sprites.cpp
)
