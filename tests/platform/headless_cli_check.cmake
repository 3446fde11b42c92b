# Runs the app headless on a script and compares its answers with the expected lines.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${PLAYNOOK} --headless --size 640x480 --seed 7 --out ${OUT} --script ${SCRIPT}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "playnook exited with ${code}: ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "answers differ\n--- expected\n${expected}--- actual\n${actual}")
endif()
