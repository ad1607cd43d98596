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

# The system bars' pictures: a second image of the sheet, SystemBars.png,
# drawn by system_bars_picture.cpp with labels in three glyph fonts that
# vemra-gfont renders for the characters of bar_labels.txt (used only here;
# they do not go into System.pac).
add_executable(vemra-demo-system-bars ${CMAKE_CURRENT_LIST_DIR}/system_bars_picture.cpp)
target_link_libraries(vemra-demo-system-bars PRIVATE vemra_graphics vemra_font_file)
set(system_bar_fonts ${CMAKE_CURRENT_BINARY_DIR}/generated/SystemBarFonts)
file(MAKE_DIRECTORY ${system_bar_fonts})
foreach(size 12 14 24)
  add_custom_command(
    OUTPUT ${system_bar_fonts}/Bar${size}.fnt
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
      $<TARGET_FILE:vemra-gfont> build --face "ＭＳ ゴシック" --height ${size} --heavy
      --text ${CMAKE_CURRENT_LIST_DIR}/bar_labels.txt -o ${system_bar_fonts}/Bar${size}.fnt
    DEPENDS vemra-gfont ${CMAKE_CURRENT_LIST_DIR}/bar_labels.txt
    COMMENT "Rendering the glyph font of the system bars' labels, ${size} pixels"
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${system_generated}/SystemBars.png
  COMMAND vemra-demo-system-bars ${system_bar_fonts}/Bar12.fnt ${system_bar_fonts}/Bar14.fnt
    ${system_bar_fonts}/Bar24.fnt ${system_generated}/SystemBars.png
  DEPENDS vemra-demo-system-bars ${system_bar_fonts}/Bar12.fnt ${system_bar_fonts}/Bar14.fnt
    ${system_bar_fonts}/Bar24.fnt
  COMMENT "Drawing the sample game's SystemBars.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemBars.png)

# What stands over the scene: the cursor styles and the loading animation
# (SystemOverlays.png, cut by the last block of System.sprite.txt) and the
# menus' backdrop pattern Interlace.png, drawn by a program of their own.
add_executable(vemra-demo-system-overlays ${CMAKE_CURRENT_LIST_DIR}/system_overlays_picture.cpp)
target_link_libraries(vemra-demo-system-overlays PRIVATE vemra_graphics)
set(system_overlays ${system_generated}/SystemOverlays.png ${system_generated}/Interlace.png)
add_custom_command(
  OUTPUT ${system_overlays}
  COMMAND vemra-demo-system-overlays ${system_generated}
  DEPENDS vemra-demo-system-overlays
  COMMENT "Drawing the sample game's SystemOverlays.png and Interlace.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_overlays})

# The marks around the message window (SystemMessageMarks.png, cut by the
# block after the overlays' in System.sprite.txt) and the mascot's picture,
# from a program of their own; the mascot's sprite set is its own, built from
# Mascot.sprite.txt.
add_executable(vemra-demo-message-marks ${CMAKE_CURRENT_LIST_DIR}/message_marks_picture.cpp)
target_link_libraries(vemra-demo-message-marks PRIVATE vemra_graphics)
add_custom_command(
  OUTPUT ${system_generated}/SystemMessageMarks.png ${system_generated}/Mascot.png
  COMMAND vemra-demo-message-marks ${system_generated}
  DEPENDS vemra-demo-message-marks
  COMMENT "Drawing the sample game's SystemMessageMarks.png and Mascot.png"
  VERBATIM)
add_custom_command(
  OUTPUT ${system_generated}/Mascot.spm
  COMMAND vemra-sprite build ${CMAKE_CURRENT_LIST_DIR}/Mascot.sprite.txt -o ${system_generated}/Mascot.spm
  DEPENDS vemra-sprite ${CMAKE_CURRENT_LIST_DIR}/Mascot.sprite.txt
  COMMENT "Building the sample game's Mascot.spm"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemMessageMarks.png ${system_generated}/Mascot.png
     ${system_generated}/Mascot.spm)

# The confirmation window's questions and buttons and the message box's
# panel: an image of the sheet of its own, SystemConfirm.png, drawn by
# system_confirm_picture.cpp with labels in two glyph fonts that vemra-gfont
# renders for the characters of confirm_labels.txt.
add_executable(vemra-demo-system-confirm ${CMAKE_CURRENT_LIST_DIR}/system_confirm_picture.cpp)
target_link_libraries(vemra-demo-system-confirm PRIVATE vemra_graphics vemra_font_file)
foreach(size 16 20)
  add_custom_command(
    OUTPUT ${system_bar_fonts}/Confirm${size}.fnt
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
      $<TARGET_FILE:vemra-gfont> build --face "ＭＳ ゴシック" --height ${size} --heavy
      --text ${CMAKE_CURRENT_LIST_DIR}/confirm_labels.txt -o ${system_bar_fonts}/Confirm${size}.fnt
    DEPENDS vemra-gfont ${CMAKE_CURRENT_LIST_DIR}/confirm_labels.txt
    COMMENT "Rendering the glyph font of the confirmation window's labels, ${size} pixels"
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${system_generated}/SystemConfirm.png
  COMMAND vemra-demo-system-confirm ${system_bar_fonts}/Confirm20.fnt ${system_bar_fonts}/Confirm16.fnt
    ${system_generated}/SystemConfirm.png
  DEPENDS vemra-demo-system-confirm ${system_bar_fonts}/Confirm20.fnt ${system_bar_fonts}/Confirm16.fnt
  COMMENT "Drawing the sample game's SystemConfirm.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemConfirm.png)

# The save list's slots, marks and digits: an image of the sheet of its own,
# SystemSaveList.png, drawn by save_list_picture.cpp with labels in two glyph
# fonts that vemra-gfont renders for the characters of save_list_labels.txt.
add_executable(vemra-demo-save-list ${CMAKE_CURRENT_LIST_DIR}/save_list_picture.cpp)
target_link_libraries(vemra-demo-save-list PRIVATE vemra_graphics vemra_font_file)
foreach(size 10 14)
  add_custom_command(
    OUTPUT ${system_bar_fonts}/SaveList${size}.fnt
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
      $<TARGET_FILE:vemra-gfont> build --face "ＭＳ ゴシック" --height ${size} --heavy
      --text ${CMAKE_CURRENT_LIST_DIR}/save_list_labels.txt -o ${system_bar_fonts}/SaveList${size}.fnt
    DEPENDS vemra-gfont ${CMAKE_CURRENT_LIST_DIR}/save_list_labels.txt
    COMMENT "Rendering the glyph font of the save list's labels, ${size} pixels"
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${system_generated}/SystemSaveList.png
  COMMAND vemra-demo-save-list ${system_bar_fonts}/SaveList14.fnt ${system_bar_fonts}/SaveList10.fnt
    ${system_generated}/SystemSaveList.png
  DEPENDS vemra-demo-save-list ${system_bar_fonts}/SaveList14.fnt ${system_bar_fonts}/SaveList10.fnt
  COMMENT "Drawing the sample game's SystemSaveList.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemSaveList.png)
# The configuration menu's four pages and its items' cells: an image of the
# sheet of its own, SystemConfig.png, drawn by system_config_picture.cpp with
# labels in two glyph fonts that vemra-gfont renders for the characters of
# config_labels.txt.
add_executable(vemra-demo-system-config ${CMAKE_CURRENT_LIST_DIR}/system_config_picture.cpp)
target_link_libraries(vemra-demo-system-config PRIVATE vemra_graphics vemra_font_file)
foreach(size 16 20)
  add_custom_command(
    OUTPUT ${system_bar_fonts}/Config${size}.fnt
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
      $<TARGET_FILE:vemra-gfont> build --face "ＭＳ ゴシック" --height ${size} --heavy
      --text ${CMAKE_CURRENT_LIST_DIR}/config_labels.txt -o ${system_bar_fonts}/Config${size}.fnt
    DEPENDS vemra-gfont ${CMAKE_CURRENT_LIST_DIR}/config_labels.txt
    COMMENT "Rendering the glyph font of the configuration menu's labels, ${size} pixels"
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${system_generated}/SystemConfig.png
  COMMAND vemra-demo-system-config ${system_bar_fonts}/Config20.fnt ${system_bar_fonts}/Config16.fnt
    ${system_generated}/SystemConfig.png
  DEPENDS vemra-demo-system-config ${system_bar_fonts}/Config20.fnt ${system_bar_fonts}/Config16.fnt
  COMMENT "Drawing the sample game's SystemConfig.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemConfig.png)
# The gallery's pictures: an image of the sheet of its own, SystemGallery.png,
# and the gallery's own sprite sets (the music and event titles, the
# characters' icons, the character viewer's labels), cut from
# GalleryLabels.png by sources the same program writes; drawn by
# system_gallery_picture.cpp with labels in two glyph fonts that vemra-gfont
# renders for the characters of gallery_labels.txt.
add_executable(vemra-demo-system-gallery ${CMAKE_CURRENT_LIST_DIR}/system_gallery_picture.cpp)
target_link_libraries(vemra-demo-system-gallery PRIVATE vemra_graphics vemra_font_file)
foreach(size 16 20)
  add_custom_command(
    OUTPUT ${system_bar_fonts}/Gallery${size}.fnt
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
      $<TARGET_FILE:vemra-gfont> build --face "ＭＳ ゴシック" --height ${size} --heavy
      --text ${CMAKE_CURRENT_LIST_DIR}/gallery_labels.txt -o ${system_bar_fonts}/Gallery${size}.fnt
    DEPENDS vemra-gfont ${CMAKE_CURRENT_LIST_DIR}/gallery_labels.txt
    COMMENT "Rendering the glyph font of the gallery's labels, ${size} pixels"
    VERBATIM)
endforeach()
set(gallery_sets GalleryMusic GalleryMusicOn GalleryEvent GalleryIcon GalleryCostume GalleryChara GalleryPlace
    GalleryPose GallerySet GalleryBack GalleryFace)
set(gallery_sources "")
foreach(set ${gallery_sets})
  list(APPEND gallery_sources ${system_generated}/${set}.sprite.txt)
endforeach()
add_custom_command(
  OUTPUT ${system_generated}/SystemGallery.png ${system_generated}/GalleryLabels.png ${gallery_sources}
  COMMAND vemra-demo-system-gallery ${system_bar_fonts}/Gallery20.fnt ${system_bar_fonts}/Gallery16.fnt
    ${system_generated}
  DEPENDS vemra-demo-system-gallery ${system_bar_fonts}/Gallery20.fnt ${system_bar_fonts}/Gallery16.fnt
  COMMENT "Drawing the sample game's SystemGallery.png and GalleryLabels.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemGallery.png ${system_generated}/GalleryLabels.png)
foreach(set ${gallery_sets})
  add_custom_command(
    OUTPUT ${system_generated}/${set}.spm
    COMMAND vemra-sprite build ${system_generated}/${set}.sprite.txt -o ${system_generated}/${set}.spm
    DEPENDS vemra-sprite ${system_generated}/${set}.sprite.txt
    COMMENT "Building the sample game's ${set}.spm"
    VERBATIM)
  list(APPEND demo_generated_System ${system_generated}/${set}.spm)
endforeach()
