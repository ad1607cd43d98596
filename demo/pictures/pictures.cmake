# The scene pictures: a background for Visual.pac, two standing characters
# for Stand.pac and their faces for Face.pac, drawn by a small program.
add_executable(vemra-demo-scene-pictures ${CMAKE_CURRENT_LIST_DIR}/scene_pictures.cpp)
target_link_libraries(vemra-demo-scene-pictures PRIVATE vemra_graphics)

set(pictures_generated ${CMAKE_CURRENT_BINARY_DIR}/generated/pictures)
file(MAKE_DIRECTORY ${pictures_generated}/Visual ${pictures_generated}/Stand ${pictures_generated}/Face)
set(demo_generated_Visual ${pictures_generated}/Visual/bg_field.png)
set(demo_generated_Stand ${pictures_generated}/Stand/stand_a.png ${pictures_generated}/Stand/stand_b.png)
set(demo_generated_Face ${pictures_generated}/Face/F_face_a.png ${pictures_generated}/Face/F_face_b.png)
add_custom_command(
  OUTPUT ${demo_generated_Visual} ${demo_generated_Stand} ${demo_generated_Face}
  COMMAND vemra-demo-scene-pictures ${pictures_generated}
  DEPENDS vemra-demo-scene-pictures
  COMMENT "Drawing the sample game's background, standing characters and faces"
  VERBATIM)
