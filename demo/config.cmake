# Config.pac: the game definition (System.dat), the definition tables and
# the text sizes (TextSize.dat), built from the text sources in demo/config,
# and the second record Night.dat, the main one with night.txt's fields.
set(demo_config_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/config/game.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/config/tables.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/config/text_sizes.txt)
add_custom_command(
  OUTPUT ${VEMRA_GAME_DIR}/Config.pac
  COMMAND vemra-gamedef build -o ${VEMRA_GAME_DIR}/Config.pac ${demo_config_sources}
    --variant Night.dat ${CMAKE_CURRENT_SOURCE_DIR}/config/night.txt
  DEPENDS vemra-gamedef ${demo_config_sources} ${CMAKE_CURRENT_SOURCE_DIR}/config/night.txt
  COMMENT "Building the sample game's Config.pac"
  VERBATIM)
list(APPEND VEMRA_GAME_OUTPUTS ${VEMRA_GAME_DIR}/Config.pac)
