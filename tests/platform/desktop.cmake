# Tests of the desktop backend.
add_executable(pn_desktop_tests
  desktop_assets_test.cpp desktop_input_test.cpp desktop_sdl_mixer_test.cpp desktop_sound_test.cpp)
target_link_libraries(pn_desktop_tests PRIVATE pn_desktop GTest::gtest_main)
gtest_discover_tests(pn_desktop_tests)

# The window test: a scene program on the backend, run in a virtual X server.
add_executable(desktop_scene_app desktop_scene_app.cpp)
target_link_libraries(desktop_scene_app PRIVATE pn_desktop)
pkg_check_modules(PN_X11 REQUIRED IMPORTED_TARGET x11)
add_executable(desktop_close_window desktop_close_window.cpp)
target_link_libraries(desktop_close_window PRIVATE PkgConfig::PN_X11)
add_test(NAME desktop_window
         COMMAND xvfb-run -a -s "-screen 0 1024x768x24"
                 bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop_window_test.sh
                 $<TARGET_FILE:desktop_scene_app> $<TARGET_FILE:desktop_close_window>
                 ${CMAKE_CURRENT_BINARY_DIR}/desktop_window)
set_tests_properties(desktop_window PROPERTIES TIMEOUT 120)
# The X, GL and D-Bus client libraries that SDL loads keep a few allocations to the end and are
# unloaded before a leak check could name them, so this test checks memory errors but not leaks;
# the unit tests above check the backend's own code for leaks.
set_tests_properties(desktop_window PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
