# Compiled scripts: every demo/script/*.vss becomes NAME.bin with
# vemra-script, and all of them go into ${VEMRA_GAME_DIR}/Script.pac with
# vemra-pac.
file(GLOB script_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/script/*.vss)
set(script_stage ${CMAKE_CURRENT_BINARY_DIR}/script)
set(script_binaries "")
foreach(source ${script_sources})
  get_filename_component(name ${source} NAME_WE)
  set(binary ${script_stage}/${name}.bin)
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${script_stage}
    COMMAND vemra-script assemble ${source} -o ${binary}
    DEPENDS ${source} vemra-script
    COMMENT "Assembling script ${name}"
    VERBATIM)
  list(APPEND script_binaries ${binary})
endforeach()

add_custom_command(
  OUTPUT ${VEMRA_GAME_DIR}/Script.pac
  COMMAND vemra-pac pack ${script_stage} ${VEMRA_GAME_DIR}/Script.pac
  DEPENDS ${script_binaries} vemra-pac
  COMMENT "Packing Script.pac"
  VERBATIM)
list(APPEND VEMRA_GAME_OUTPUTS ${VEMRA_GAME_DIR}/Script.pac)
