# The sample game's glyph font and external character: Message.fnt rendered
# by vemra-gfont from the installed Japanese face for the characters of
# sample.txt, and the heart drawn in heart.gaiji.txt built by vemra-gaiji as
# the external character "@g01" of a 24 x 24 cell. Both go into System.pac.
# Fontconfig keeps its configuration to the end, which a sanitizer build
# would report as a leak.
set(text_generated ${CMAKE_CURRENT_BINARY_DIR}/generated/text)
file(MAKE_DIRECTORY ${text_generated})
add_custom_command(
  OUTPUT ${text_generated}/Message.fnt
  COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
    $<TARGET_FILE:vemra-gfont> build --face "ＭＳ ゴシック" --height 24 --width 12
    --text ${CMAKE_CURRENT_LIST_DIR}/sample.txt -o ${text_generated}/Message.fnt
  DEPENDS vemra-gfont ${CMAKE_CURRENT_LIST_DIR}/sample.txt
  COMMENT "Rendering the sample game's Message.fnt"
  VERBATIM)
add_custom_command(
  OUTPUT ${text_generated}/Gaiji012424.fil
  COMMAND vemra-gaiji build ${CMAKE_CURRENT_LIST_DIR}/heart.gaiji.txt -o ${text_generated}/Gaiji012424.fil
  DEPENDS vemra-gaiji ${CMAKE_CURRENT_LIST_DIR}/heart.gaiji.txt
  COMMENT "Building the sample game's external character Gaiji012424.fil"
  VERBATIM)
list(APPEND demo_generated_System ${text_generated}/Message.fnt ${text_generated}/Gaiji012424.fil)
