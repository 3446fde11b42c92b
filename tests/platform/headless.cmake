# The headless backend's tests, and the app binary run once on a script.
add_executable(pn_headless_tests
  headless_flags_test.cpp headless_inspect_test.cpp headless_input_test.cpp
  headless_protocol_test.cpp headless_services_test.cpp headless_sound_test.cpp)
target_link_libraries(pn_headless_tests PRIVATE pn_headless pn_app_options GTest::gtest_main)
gtest_discover_tests(pn_headless_tests)

if(TARGET playnook)
  add_test(NAME headless_cli_script
    COMMAND ${CMAKE_COMMAND}
      -DPLAYNOOK=$<TARGET_FILE:playnook>
      -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/headless_cli.script
      -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/headless_cli.expected
      -DOUT=${CMAKE_CURRENT_BINARY_DIR}/headless_cli_out
      -P ${CMAKE_CURRENT_SOURCE_DIR}/headless_cli_check.cmake)
endif()
