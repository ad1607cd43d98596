# What the picture programs share: the glyph fonts their labels are set in,
# the system's colours and shapes, and the sheet of cells with its source.
add_library(vemra_demo_sheet_kit STATIC ${CMAKE_CURRENT_LIST_DIR}/glyph_font.cpp ${CMAKE_CURRENT_LIST_DIR}/sheet_kit.cpp)
target_include_directories(vemra_demo_sheet_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vemra_demo_sheet_kit PUBLIC vemra_graphics vemra_font_file)

# The fonts are used only by the picture programs; they do not go into
# System.pac.
set(system_bar_fonts ${CMAKE_CURRENT_BINARY_DIR}/generated/SystemBarFonts)
file(MAKE_DIRECTORY ${system_bar_fonts})

# A sprite set built by vemra-sprite from its source.
function(demo_sprite_set source output)
  get_filename_component(name ${output} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND vemra-sprite build ${source} -o ${output}
    DEPENDS vemra-sprite ${source}
    COMMENT "Building the sample game's ${name}"
    VERBATIM)
endfunction()

# A picture program whose labels are set in glyph fonts: vemra-gfont renders
# the characters of LABELS at each of SIZES into FONT<size>.fnt; the program
# is given the fonts in the order of FONT_ORDER, then ARGS, and writes
# OUTPUTS.
function(demo_labelled_picture target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;LABELS;FONT;WHOSE;DRAWING" "SIZES;FONT_ORDER;ARGS;OUTPUTS")
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${arg_SOURCE})
  target_link_libraries(${target} PRIVATE vemra_demo_sheet_kit)
  foreach(size ${arg_SIZES})
    add_custom_command(
      OUTPUT ${system_bar_fonts}/${arg_FONT}${size}.fnt
      COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
        $<TARGET_FILE:vemra-gfont> build --face "ＭＳ ゴシック" --height ${size} --heavy
        --text ${CMAKE_CURRENT_LIST_DIR}/${arg_LABELS} -o ${system_bar_fonts}/${arg_FONT}${size}.fnt
      DEPENDS vemra-gfont ${CMAKE_CURRENT_LIST_DIR}/${arg_LABELS}
      COMMENT "Rendering the glyph font of ${arg_WHOSE} labels, ${size} pixels"
      VERBATIM)
  endforeach()
  set(fonts "")
  foreach(size ${arg_FONT_ORDER})
    list(APPEND fonts ${system_bar_fonts}/${arg_FONT}${size}.fnt)
  endforeach()
  add_custom_command(
    OUTPUT ${arg_OUTPUTS}
    COMMAND ${target} ${fonts} ${arg_ARGS}
    DEPENDS ${target} ${fonts}
    COMMENT "Drawing the sample game's ${arg_DRAWING}"
    VERBATIM)
endfunction()

# The system sprite sheet: System.png drawn by a small program, System.spm
# built from its source by vemra-sprite; both go into System.pac.
add_executable(vemra-demo-system-picture ${CMAKE_CURRENT_LIST_DIR}/system_picture.cpp)
target_link_libraries(vemra-demo-system-picture PRIVATE vemra_demo_sheet_kit)

set(system_generated ${CMAKE_CURRENT_BINARY_DIR}/generated/System)
file(MAKE_DIRECTORY ${system_generated})
add_custom_command(
  OUTPUT ${system_generated}/System.png
  COMMAND vemra-demo-system-picture ${system_generated}/System.png
  DEPENDS vemra-demo-system-picture
  COMMENT "Drawing the sample game's System.png"
  VERBATIM)
demo_sprite_set(${CMAKE_CURRENT_LIST_DIR}/System.sprite.txt ${system_generated}/System.spm)
set(demo_generated_System ${system_generated}/System.png ${system_generated}/System.spm)

# The second picture of the sheet, the choices' and balloons' pieces, from a
# program of its own.
add_executable(vemra-demo-choice-picture ${CMAKE_CURRENT_LIST_DIR}/choice_picture.cpp)
target_link_libraries(vemra-demo-choice-picture PRIVATE vemra_demo_sheet_kit)
add_custom_command(
  OUTPUT ${system_generated}/SystemChoice.png
  COMMAND vemra-demo-choice-picture ${system_generated}/SystemChoice.png
  DEPENDS vemra-demo-choice-picture
  COMMENT "Drawing the sample game's SystemChoice.png"
  VERBATIM)
list(APPEND demo_generated_System ${system_generated}/SystemChoice.png)

# The system bars' pictures: a second image of the sheet, SystemBars.png,
# drawn by system_bars_picture.cpp with labels in three glyph fonts that
# vemra-gfont renders for the characters of bar_labels.txt.
demo_labelled_picture(vemra-demo-system-bars SOURCE system_bars_picture.cpp
  LABELS bar_labels.txt FONT Bar SIZES 12 14 24 FONT_ORDER 12 14 24 WHOSE "the system bars'"
  ARGS ${system_generated}/SystemBars.png OUTPUTS ${system_generated}/SystemBars.png DRAWING SystemBars.png)
list(APPEND demo_generated_System ${system_generated}/SystemBars.png)

# What stands over the scene: the cursor styles and the loading animation
# (SystemOverlays.png, cut by the last block of System.sprite.txt) and the
# menus' backdrop pattern Interlace.png, drawn by a program of their own.
add_executable(vemra-demo-system-overlays ${CMAKE_CURRENT_LIST_DIR}/system_overlays_picture.cpp)
target_link_libraries(vemra-demo-system-overlays PRIVATE vemra_demo_sheet_kit)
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
target_link_libraries(vemra-demo-message-marks PRIVATE vemra_demo_sheet_kit)
add_custom_command(
  OUTPUT ${system_generated}/SystemMessageMarks.png ${system_generated}/Mascot.png
  COMMAND vemra-demo-message-marks ${system_generated}
  DEPENDS vemra-demo-message-marks
  COMMENT "Drawing the sample game's SystemMessageMarks.png and Mascot.png"
  VERBATIM)
demo_sprite_set(${CMAKE_CURRENT_LIST_DIR}/Mascot.sprite.txt ${system_generated}/Mascot.spm)
list(APPEND demo_generated_System ${system_generated}/SystemMessageMarks.png ${system_generated}/Mascot.png
     ${system_generated}/Mascot.spm)

# The confirmation window's questions and buttons and the message box's
# panel: an image of the sheet of its own, SystemConfirm.png, drawn by
# system_confirm_picture.cpp with labels in two glyph fonts that vemra-gfont
# renders for the characters of confirm_labels.txt.
demo_labelled_picture(vemra-demo-system-confirm SOURCE system_confirm_picture.cpp
  LABELS confirm_labels.txt FONT Confirm SIZES 16 20 FONT_ORDER 20 16 WHOSE "the confirmation window's"
  ARGS ${system_generated}/SystemConfirm.png OUTPUTS ${system_generated}/SystemConfirm.png DRAWING SystemConfirm.png)
list(APPEND demo_generated_System ${system_generated}/SystemConfirm.png)

# The save list's slots, marks and digits: an image of the sheet of its own,
# SystemSaveList.png, drawn by save_list_picture.cpp with labels in two glyph
# fonts that vemra-gfont renders for the characters of save_list_labels.txt.
demo_labelled_picture(vemra-demo-save-list SOURCE save_list_picture.cpp
  LABELS save_list_labels.txt FONT SaveList SIZES 10 14 FONT_ORDER 14 10 WHOSE "the save list's"
  ARGS ${system_generated}/SystemSaveList.png OUTPUTS ${system_generated}/SystemSaveList.png DRAWING SystemSaveList.png)
list(APPEND demo_generated_System ${system_generated}/SystemSaveList.png)
# The configuration menu's four pages and its items' cells: an image of the
# sheet of its own, SystemConfig.png, drawn by system_config_picture.cpp with
# labels in two glyph fonts that vemra-gfont renders for the characters of
# config_labels.txt.
demo_labelled_picture(vemra-demo-system-config SOURCE system_config_picture.cpp
  LABELS config_labels.txt FONT Config SIZES 16 20 FONT_ORDER 20 16 WHOSE "the configuration menu's"
  ARGS ${system_generated}/SystemConfig.png OUTPUTS ${system_generated}/SystemConfig.png DRAWING SystemConfig.png)
list(APPEND demo_generated_System ${system_generated}/SystemConfig.png)
# The gallery's pictures: an image of the sheet of its own, SystemGallery.png,
# and the gallery's own sprite sets (the music and event titles, the
# characters' icons, the character viewer's labels), cut from
# GalleryLabels.png by sources the same program writes; drawn by
# system_gallery_picture.cpp with labels in two glyph fonts that vemra-gfont
# renders for the characters of gallery_labels.txt.
set(gallery_sets GalleryMusic GalleryMusicOn GalleryEvent GalleryIcon GalleryCostume GalleryChara GalleryPlace
    GalleryPose GallerySet GalleryBack GalleryFace)
set(gallery_sources "")
foreach(set ${gallery_sets})
  list(APPEND gallery_sources ${system_generated}/${set}.sprite.txt)
endforeach()
demo_labelled_picture(vemra-demo-system-gallery SOURCE system_gallery_picture.cpp
  LABELS gallery_labels.txt FONT Gallery SIZES 16 20 FONT_ORDER 20 16 WHOSE "the gallery's"
  ARGS ${system_generated}
  OUTPUTS ${system_generated}/SystemGallery.png ${system_generated}/GalleryLabels.png ${gallery_sources}
  DRAWING "SystemGallery.png and GalleryLabels.png")
list(APPEND demo_generated_System ${system_generated}/SystemGallery.png ${system_generated}/GalleryLabels.png)
foreach(set ${gallery_sets})
  demo_sprite_set(${system_generated}/${set}.sprite.txt ${system_generated}/${set}.spm)
  list(APPEND demo_generated_System ${system_generated}/${set}.spm)
endforeach()
