# The system sprite sheet: System.png drawn by a small program, System.spm
# built from its source by vemra-sprite; both go into System.pac.
add_executable(vemra-demo-system-picture ${CMAKE_CURRENT_LIST_DIR}/system_picture.cpp)
target_link_libraries(vemra-demo-system-picture PRIVATE vemra_graphics)

set(system_generated ${CMAKE_CURRENT_BINARY_DIR}/generated/System)
file(MAKE_DIRECTORY ${system_generated})
add_custom_command(
  OUTPUT ${system_generated}/System.png
  COMMAND vemra-demo-system-picture ${system_generated}/System.png
  DEPENDS vemra-demo-system-picture
  COMMENT "Drawing the sample game's System.png"
  VERBATIM)
add_custom_command(
  OUTPUT ${system_generated}/System.spm
  COMMAND vemra-sprite build ${CMAKE_CURRENT_LIST_DIR}/System.sprite.txt -o ${system_generated}/System.spm
  DEPENDS vemra-sprite ${CMAKE_CURRENT_LIST_DIR}/System.sprite.txt
  COMMENT "Building the sample game's System.spm"
  VERBATIM)
set(demo_generated_System ${system_generated}/System.png ${system_generated}/System.spm)

# The second picture of the sheet, the choices' and balloons' pieces, from a
# program of its own.
add_executable(vemra-demo-choice-picture ${CMAKE_CURRENT_LIST_DIR}/choice_picture.cpp)
target_link_libraries(vemra-demo-choice-picture PRIVATE vemra_graphics)
add_custom_command(
  OUTPUT ${system_generated}/SystemChoice.png
  COMMAND vemra-demo-choice-picture ${system_generated}/SystemChoice.png
  DEPENDS vemra-demo-choice-picture
  COMMENT "Drawing the sample game's SystemChoice.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemChoice.png)

# The third picture of the sheet, the marks around the message window, and
# the mascot's picture, from a program of their own; the mascot's sprite set
# is its own, built from Mascot.sprite.txt.
add_executable(vemra-demo-overlay-pictures ${CMAKE_CURRENT_LIST_DIR}/overlay_picture.cpp)
target_link_libraries(vemra-demo-overlay-pictures PRIVATE vemra_graphics)
add_custom_command(
  OUTPUT ${system_generated}/SystemOverlay.png ${system_generated}/Mascot.png
  COMMAND vemra-demo-overlay-pictures ${system_generated}
  DEPENDS vemra-demo-overlay-pictures
  COMMENT "Drawing the sample game's SystemOverlay.png and Mascot.png"
  VERBATIM)
add_custom_command(
  OUTPUT ${system_generated}/Mascot.spm
  COMMAND vemra-sprite build ${CMAKE_CURRENT_LIST_DIR}/Mascot.sprite.txt -o ${system_generated}/Mascot.spm
  DEPENDS vemra-sprite ${CMAKE_CURRENT_LIST_DIR}/Mascot.sprite.txt
  COMMENT "Building the sample game's Mascot.spm"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemOverlay.png ${system_generated}/Mascot.png
     ${system_generated}/Mascot.spm)
