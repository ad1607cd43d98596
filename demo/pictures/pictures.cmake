# The scene pictures: a background for Visual.pac and two standing
# characters for Stand.pac, drawn by a small program.
add_executable(vemra-demo-scene-pictures ${CMAKE_CURRENT_LIST_DIR}/scene_pictures.cpp)
target_link_libraries(vemra-demo-scene-pictures PRIVATE vemra_graphics)

set(pictures_generated ${CMAKE_CURRENT_BINARY_DIR}/generated/pictures)
file(MAKE_DIRECTORY ${pictures_generated}/Visual ${pictures_generated}/Stand)
set(demo_generated_Visual ${pictures_generated}/Visual/bg_field.png)
set(demo_generated_Stand ${pictures_generated}/Stand/stand_a.png ${pictures_generated}/Stand/stand_b.png)
add_custom_command(
  OUTPUT ${demo_generated_Visual} ${demo_generated_Stand}
  COMMAND vemra-demo-scene-pictures ${pictures_generated}
  DEPENDS vemra-demo-scene-pictures
  COMMENT "Drawing the sample game's background and standing characters"
  VERBATIM)
