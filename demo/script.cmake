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
# One file of the archive from one source, made by a vemra-script command.
function(demo_script_file source command extension comment)
  get_filename_component(name ${source} NAME_WE)
  set(output ${script_stage}/${name}.${extension})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${script_stage}
    COMMAND vemra-script ${command} ${source} -o ${output}
    DEPENDS ${source} vemra-script
    COMMENT "${comment} ${name}"
    VERBATIM)
  set(script_binaries ${script_binaries} ${output} PARENT_SCOPE)
endfunction()

foreach(source ${script_sources})
  demo_script_file(${source} assemble bin "Assembling script")
endforeach()

# Data tables for the scripts: every demo/script/*.tbl becomes NAME.dat
# beside the compiled scripts in Script.pac.
file(GLOB table_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/script/*.tbl)
foreach(source ${table_sources})
  demo_script_file(${source} table dat "Making data table")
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
