# The scene pictures: three backgrounds for Visual.pac and their small copies
# for the gallery in Thumbnail.pac, two standing characters in two clothes
# each with their sprite sets for Stand.pac, their faces for Face.pac and the
# curtain transition's pattern for System.pac, drawn by a small program; the
# rule transitions' images, made by vemra-rule.
add_executable(vemra-demo-scene-pictures ${CMAKE_CURRENT_LIST_DIR}/scene_pictures.cpp)
target_link_libraries(vemra-demo-scene-pictures PRIVATE vemra_demo_sheet_kit)

set(pictures_generated ${CMAKE_CURRENT_BINARY_DIR}/generated/pictures)
file(MAKE_DIRECTORY ${pictures_generated}/Visual ${pictures_generated}/Stand ${pictures_generated}/Face
     ${pictures_generated}/System ${pictures_generated}/Thumbnail)
set(demo_generated_Visual ${pictures_generated}/Visual/bg_field.png ${pictures_generated}/Visual/bg_dusk.png
    ${pictures_generated}/Visual/bg_night.png)
set(stand_pictures ${pictures_generated}/Stand/stand_a.png ${pictures_generated}/Stand/stand_b.png
    ${pictures_generated}/Stand/stand_a2.png ${pictures_generated}/Stand/stand_b2.png)
set(demo_generated_Thumbnail ${pictures_generated}/Thumbnail/T_bg_field.bmp
    ${pictures_generated}/Thumbnail/T_bg_dusk.bmp ${pictures_generated}/Thumbnail/T_bg_night.bmp)
set(demo_generated_Face ${pictures_generated}/Face/F_face_a.png ${pictures_generated}/Face/F_face_b.png)
set(curtain_pattern ${pictures_generated}/System/CurtainFade.bmp)
add_custom_command(
  OUTPUT ${demo_generated_Visual} ${stand_pictures} ${demo_generated_Face} ${curtain_pattern}
    ${demo_generated_Thumbnail}
  COMMAND vemra-demo-scene-pictures ${pictures_generated}
  DEPENDS vemra-demo-scene-pictures
  COMMENT "Drawing the sample game's backgrounds, standing characters, faces and curtain pattern"
  VERBATIM)

set(demo_generated_Stand ${stand_pictures})
foreach(stand stand_a stand_b)
  set(sprite ${pictures_generated}/Stand/${stand}.spm)
  demo_sprite_set(${CMAKE_CURRENT_LIST_DIR}/${stand}.sprite.txt ${sprite})
  list(APPEND demo_generated_Stand ${sprite})
endforeach()

# The rule transitions uncover the bright levels of a rule first and cover
# the dark ones first; each level fades over half the transition, so a ramp
# across the whole screen wipes softly, without an edge. Rule01: a ramp
# bright on the left (a wipe in opens from the left, a wipe out darkens from
# the right); Rule02: bright in the centre (opens from the centre out);
# Rule03: blinds, eight bands bright at their tops.
set(rule_number 0)
foreach(shape horizontal radial blinds)
  math(EXPR rule_number "${rule_number} + 1")
  set(rule ${pictures_generated}/System/Rule0${rule_number}.fil)
  add_custom_command(
    OUTPUT ${rule}
    COMMAND vemra-rule make ${shape} 800 600 ${rule}
    DEPENDS vemra-rule
    COMMENT "Making the sample game's Rule0${rule_number}.fil"
    VERBATIM)
  list(APPEND curtain_pattern ${rule})
endforeach()
list(APPEND demo_generated_System ${curtain_pattern})
