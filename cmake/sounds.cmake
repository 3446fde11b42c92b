# playnook_generate_sounds(<target> RECIPES <file>... OUT <dir>)
#
# Generates the WAVs of the recipes into <dir> at build time with pn_soundgen; <target> (part of
# `all`) stands for them. They are made again when a recipe, a recipe it includes, or the generator
# changes. Relative RECIPES are taken from the current source folder, a relative OUT from the
# current build folder.
#
# A step that packs the folder depends on the stamp file, which changes whenever the WAVs do:
#   add_custom_command(OUTPUT ... DEPENDS <target> $<TARGET_PROPERTY:<target>,PLAYNOOK_SOUNDS_STAMP>)
# The folder itself is the target's PLAYNOOK_SOUNDS_DIR property.
function(playnook_generate_sounds target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUT" "RECIPES")
  if(NOT arg_RECIPES OR NOT arg_OUT OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "playnook_generate_sounds(<target> RECIPES <file>... OUT <dir>)")
  endif()
  cmake_path(ABSOLUTE_PATH arg_OUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
             OUTPUT_VARIABLE out)
  set(recipes "")
  foreach(recipe IN LISTS arg_RECIPES)
    cmake_path(ABSOLUTE_PATH recipe BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    list(APPEND recipes "${recipe}")
  endforeach()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp")
  set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${target}.d")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND pn_soundgen --out "${out}" --depfile "${depfile}" --stamp "${stamp}" ${recipes}
    DEPENDS pn_soundgen ${recipes}
    DEPFILE "${depfile}"
    COMMENT "Generating the sounds of ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${stamp}")
  set_target_properties(${target} PROPERTIES PLAYNOOK_SOUNDS_DIR "${out}"
                                             PLAYNOOK_SOUNDS_STAMP "${stamp}")
endfunction()
