# playnook_add_module(<target> ICON "<icon file name>" ART <dir> [SOUNDS <sounds target or dir>]
#                     [FOLDER <dir>] [CHECK_ART] [DEPENDS <file or target>...])
#
# Packs a game's art sources -- the library documents (*.json) and SVG graphics under ART -- and
# its WAV sounds into its module file <FOLDER>/<icon file name><module suffix>. FOLDER defaults
# to the module folder of the built assets. SOUNDS is a target made earlier by
# playnook_generate_sounds() (cmake/sounds.cmake), whose sounds the module then waits for, or a
# folder of WAV files. A relative ART is read from the current source folder, a relative SOUNDS
# folder from the current build folder. The packer checks the module as the app would load it,
# so art with problems fails the build, each problem printed with its file and place. DEPENDS
# names anything else the module waits for. CHECK_ART then checks the packed module against what
# its game's code addresses (pn_artcheck: the names, frame counts, labels and classes its levels
# declare), so that a name spelt differently in the code and in the art fails the build. Names
# with blanks or a leading "- " work: every path travels as one quoted argument.
function(playnook_add_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CHECK_ART" "ICON;ART;SOUNDS;FOLDER" "DEPENDS")
  if(NOT arg_ICON OR NOT arg_ART)
    message(FATAL_ERROR "playnook_add_module(${target}): ICON and ART are required")
  endif()
  if(NOT arg_FOLDER)
    set(arg_FOLDER "${CMAKE_BINARY_DIR}/assets/${PLAYNOOK_MODULE_FOLDER}")
  endif()
  cmake_path(ABSOLUTE_PATH arg_ART BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
  set(output "${arg_FOLDER}/${arg_ICON}${PLAYNOOK_MODULE_SUFFIX}")

  file(GLOB_RECURSE art_files CONFIGURE_DEPENDS "${arg_ART}/*.json" "${arg_ART}/*.svg")
  set(sound_args "")
  if(arg_SOUNDS AND TARGET "${arg_SOUNDS}")
    set(sound_args --sounds "$<TARGET_PROPERTY:${arg_SOUNDS},PLAYNOOK_SOUNDS_DIR>")
    list(APPEND arg_DEPENDS "${arg_SOUNDS}" "$<TARGET_PROPERTY:${arg_SOUNDS},PLAYNOOK_SOUNDS_STAMP>")
  elseif(arg_SOUNDS)
    cmake_path(ABSOLUTE_PATH arg_SOUNDS BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE)
    set(sound_args --sounds "${arg_SOUNDS}")
  endif()

  add_custom_command(
    OUTPUT "${output}"
    COMMAND pn_modpack --art "${arg_ART}" ${sound_args} --out "${output}"
    DEPENDS pn_modpack ${art_files} ${arg_DEPENDS}
    COMMENT "Packing module ${arg_ICON}${PLAYNOOK_MODULE_SUFFIX}"
    VERBATIM)
  set(outputs "${output}")
  if(arg_CHECK_ART)
    # A stamp of its own, so that a module whose art check failed is checked again next build.
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.art-checked")
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND pn_artcheck "${output}"
      COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
      DEPENDS pn_artcheck "${output}"
      COMMENT "Checking the art of ${arg_ICON}${PLAYNOOK_MODULE_SUFFIX} against its game's code"
      VERBATIM)
    list(APPEND outputs "${stamp}")
  endif()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
