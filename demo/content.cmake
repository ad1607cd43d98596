# The content archives: every file under demo/content/<Kind>/ goes into
# ${VEMRA_GAME_DIR}/<Kind>.pac. A kind with no files yet still gets an empty
# archive, because the engine refuses to start without its required archives.
# Content made by the build (demo_generated_<Kind>) joins its kind's archive.
include(${CMAKE_CURRENT_SOURCE_DIR}/system/system.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/pictures/pictures.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/text/text.cmake)
set(content_kinds System Voice Stand Face Thumbnail Bgm Visual Movie Se)

# The sounds are synthesised at build time (demo/sounds/make_sounds.sh, with
# sox) into one folder per kind, packed beside that kind's files.
set(sound_dir ${CMAKE_CURRENT_BINARY_DIR}/sounds)
set(sound_stamp ${sound_dir}/stamp)
add_custom_command(
  OUTPUT ${sound_stamp}
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sounds/make_sounds.sh ${sound_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${sound_stamp}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/make_sounds.sh
  COMMENT "Synthesising the sample game's sounds"
  VERBATIM)
# The movie is encoded at build time by our own tool from generated pictures
# and a tone; wider than the screen, so it plays between bars above and below.
set(demo_movie ${CMAKE_CURRENT_BINARY_DIR}/movie/Op.mpg)
add_custom_command(
  OUTPUT ${demo_movie}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/movie
  COMMAND vemra-movie ${demo_movie} 320 180 50 440
  DEPENDS vemra-movie
  COMMENT "Encoding the sample game's movie"
  VERBATIM)
set(demo_generated_Movie ${demo_movie})
foreach(kind ${content_kinds})
  set(source_dir ${CMAKE_CURRENT_SOURCE_DIR}/content/${kind})
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/content/${kind})
  file(GLOB_RECURSE kind_files CONFIGURE_DEPENDS ${source_dir}/*)
  set(copy_step "")
  if(kind_files)
    set(copy_step COMMAND ${CMAKE_COMMAND} -E copy_directory ${source_dir} ${stage})
  endif()
  if(demo_generated_${kind})
    list(APPEND copy_step COMMAND ${CMAKE_COMMAND} -E copy ${demo_generated_${kind}} ${stage})
  endif()
  set(sound_deps "")
  if(kind STREQUAL "Se" OR kind STREQUAL "Voice" OR kind STREQUAL "Bgm")
    list(APPEND copy_step COMMAND ${CMAKE_COMMAND} -E copy_directory ${sound_dir}/${kind} ${stage})
    set(sound_deps ${sound_stamp})
  endif()
  add_custom_command(
    OUTPUT ${VEMRA_GAME_DIR}/${kind}.pac
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    ${copy_step}
    COMMAND vemra-pac pack ${stage} ${VEMRA_GAME_DIR}/${kind}.pac
    DEPENDS ${kind_files} ${demo_generated_${kind}} ${sound_deps} vemra-pac
    COMMENT "Packing ${kind}.pac"
    VERBATIM)
  list(APPEND VEMRA_GAME_OUTPUTS ${VEMRA_GAME_DIR}/${kind}.pac)
endforeach()
