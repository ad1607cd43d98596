# Compiled scripts: every demo/script/*.vss becomes NAME.bin with
# vemra-script, and exactly those go into ${VEMRA_GAME_DIR}/Script.pac with
# vemra-pac.
file(GLOB script_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/script/*.vss)
set(script_stage ${CMAKE_CURRENT_BINARY_DIR}/script)
# vemra-pac packs a whole folder, and the staging folder keeps the .bin of a
# source that has since been deleted. The archive is therefore packed from a
# folder that is emptied and filled with the current binaries each time.
set(script_pack_folder ${CMAKE_CURRENT_BINARY_DIR}/script_pack)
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

# Data tables for the scripts: every demo/script/*.tbl becomes NAME.dat
# beside the compiled scripts in Script.pac.
file(GLOB table_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/script/*.tbl)
foreach(source ${table_sources})
  get_filename_component(name ${source} NAME_WE)
  set(table ${script_stage}/${name}.dat)
  add_custom_command(
    OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${script_stage}
    COMMAND vemra-script table ${source} -o ${table}
    DEPENDS ${source} vemra-script
    COMMENT "Making data table ${name}"
    VERBATIM)
  list(APPEND script_binaries ${table})
endforeach()

add_custom_command(
  OUTPUT ${VEMRA_GAME_DIR}/Script.pac
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${script_pack_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${script_pack_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${script_binaries} ${script_pack_folder}
  COMMAND vemra-pac pack ${script_pack_folder} ${VEMRA_GAME_DIR}/Script.pac
  DEPENDS ${script_binaries} vemra-pac
  COMMENT "Packing Script.pac"
  VERBATIM)
list(APPEND VEMRA_GAME_OUTPUTS ${VEMRA_GAME_DIR}/Script.pac)
