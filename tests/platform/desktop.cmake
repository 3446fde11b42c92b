# Tests of the desktop backend.
add_executable(pn_desktop_tests
  desktop_assets_test.cpp desktop_dialogs_test.cpp desktop_input_test.cpp desktop_sdl_mixer_test.cpp desktop_sound_test.cpp)
target_link_libraries(pn_desktop_tests PRIVATE pn_desktop GTest::gtest_main)
target_include_directories(pn_desktop_tests PRIVATE ${PROJECT_SOURCE_DIR})
gtest_discover_tests(pn_desktop_tests)

# Scene programs on the backend, driven by test scripts in a virtual X server.
pkg_check_modules(PN_X11 REQUIRED IMPORTED_TARGET x11)
add_executable(desktop_close_window desktop_close_window.cpp)
target_link_libraries(desktop_close_window PRIVATE PkgConfig::PN_X11)

# Runs SCRIPT against the scene program APP on a virtual screen of SCREEN (WxHxDEPTH):
#   SCRIPT APP CLOSE_WINDOW OUT_DIR, OUT_DIR being the test's own folder in the build tree.
function(pn_add_desktop_scene_test name script app screen)
  add_executable(${app} ${app}.cpp)
  target_link_libraries(${app} PRIVATE pn_desktop)
  target_include_directories(${app} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name}
           COMMAND xvfb-run -a -s "-screen 0 ${screen}"
                   bash ${CMAKE_CURRENT_SOURCE_DIR}/${script}
                   $<TARGET_FILE:${app}> $<TARGET_FILE:desktop_close_window>
                   ${CMAKE_CURRENT_BINARY_DIR}/${name})
  # The X, GL and D-Bus client libraries that SDL and GTK load keep a few allocations to the end
  # and are unloaded before a leak check could name them, so these tests check memory errors but
  # not leaks; the unit tests above check the backend's own code for leaks.
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()

# The window: frames, input, a screenshot and closing.
pn_add_desktop_scene_test(desktop_window desktop_window_test.sh desktop_scene_app 1024x768x24)
# The save and print dialogs, opened from the horse-farm game's final page in the whole app with
# the built assets; their screenshots land in the test's folder. The screen leaves room for
# GTK's file chooser beside the window.
pn_add_desktop_scene_test(desktop_dialogs desktop_dialogs_test.sh desktop_dialogs_app 1600x1000x24)
target_link_libraries(desktop_dialogs_app PRIVATE pn_app)
target_compile_definitions(desktop_dialogs_app PRIVATE PLAYNOOK_ASSETS_DIR="${PLAYNOOK_ASSETS_DIR}")
