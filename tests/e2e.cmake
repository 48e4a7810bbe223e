# The game in a real X11 window under Xvfb, driven with xdotool and looked at
# through screenshots; also its start without a display and without audio, and the
# table of hostile starts and stops (faults.sh).
find_package(X11 REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/support/TestSupport.cmake)
add_executable(kryndal_close_window ${CMAKE_CURRENT_LIST_DIR}/e2e/close_window.cpp)
target_link_libraries(kryndal_close_window PRIVATE X11::X11)

# A present-time probe loaded into a program with LD_PRELOAD, and a sender of key
# presses that says when each left: the round-trip test below and
# scripts/measure-frame-pacing.sh read the probe's log.
add_library(kryndal_present_probe MODULE ${PROJECT_SOURCE_DIR}/tools/present_probe.cpp)
target_link_libraries(kryndal_present_probe PRIVATE SDL2::SDL2 ${CMAKE_DL_LIBS})
add_executable(kryndal_key_sender ${PROJECT_SOURCE_DIR}/tools/key_sender.cpp)
target_link_libraries(kryndal_key_sender PRIVATE X11::X11 ${CMAKE_DL_LIBS})

# A frame in play and on the title waits on no reply from the X server beyond the
# one SDL's present itself waits on.
add_test(NAME e2e.no_round_trip
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/no_round_trip.sh $<TARGET_FILE:kryndal>
                 $<TARGET_FILE:kryndal_present_probe>)
set_tests_properties(e2e.no_round_trip PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)

# Whether the window is seen, as the game keeps it from the window's events, under
# openbox with a compositor started and stopped, minimised, unmapped and reparented.
add_test(NAME e2e.compositor
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/compositor.sh $<TARGET_FILE:kryndal>
                 $<TARGET_FILE:kryndal_present_probe>)
set_tests_properties(e2e.compositor PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77 LABELS desktop)

add_test(NAME e2e.window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/run.sh $<TARGET_FILE:kryndal>
                 $<TARGET_FILE:kryndal_close_window>)
set_tests_properties(e2e.window PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 SKIP_RETURN_CODE 77)

# The hostile starts and stops, one row each with its own time bound; its helpers
# are the peers of a hostile desktop: a socket that never answers (sound server,
# compositor, session bus) and the X clients that grab the keyboard, manage windows
# without mapping them and flood the pointer.
add_executable(kryndal_mute_socket ${CMAKE_CURRENT_LIST_DIR}/e2e/mute_socket.cpp)
add_executable(kryndal_hostile_x_client ${CMAKE_CURRENT_LIST_DIR}/e2e/hostile_x_client.cpp)
target_link_libraries(kryndal_hostile_x_client PRIVATE X11::X11)
add_test(NAME e2e.faults
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/faults.sh $<TARGET_FILE:kryndal>
                 $<TARGET_FILE:kryndal_close_window> $<TARGET_FILE:kryndal_mute_socket>
                 $<TARGET_FILE:kryndal_hostile_x_client>)
set_tests_properties(e2e.faults PROPERTIES RUN_SERIAL TRUE TIMEOUT 600 SKIP_RETURN_CODE 77)

# A native Wayland session: Weston nested in Xvfb, the game on SDL's Wayland driver.
add_test(NAME e2e.wayland COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/wayland.sh $<TARGET_FILE:kryndal>)
set_tests_properties(e2e.wayland PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 SKIP_RETURN_CODE 77)

# The real window read back from the X server, frame after frame of a seeded game,
# against a full repaint of the same frame; also after the window was covered.
add_executable(kryndal_window_exact ${CMAKE_CURRENT_LIST_DIR}/e2e/window_exact.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/e2e/XServerView.cpp)
target_link_libraries(kryndal_window_exact PRIVATE kryndal_test_support X11::X11)
add_test(NAME e2e.window_exact
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/window_exact.sh
                 $<TARGET_FILE:kryndal_window_exact>)
set_tests_properties(e2e.window_exact PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 SKIP_RETURN_CODE 77)

# X11Watch watches the window made last, afresh: two windows one after the other in
# one process on a real X server.
add_executable(kryndal_x11_watch_windows ${CMAKE_CURRENT_LIST_DIR}/e2e/x11_watch_windows.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/e2e/XOutside.cpp)
target_link_libraries(kryndal_x11_watch_windows PRIVATE kryndal_lib X11::X11 GTest::gtest_main)
add_test(NAME e2e.x11_watch_windows
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/x11_watch_windows.sh
                 $<TARGET_FILE:kryndal_x11_watch_windows>)
set_tests_properties(e2e.x11_watch_windows PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)

# The pads and the keys when another X client takes the focus or grabs the
# keyboard, under openbox: the real game's window, SDL's virtual pads.
add_executable(kryndal_pad_focus ${CMAKE_CURRENT_LIST_DIR}/e2e/pad_focus.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/e2e/XRival.cpp)
target_link_libraries(kryndal_pad_focus PRIVATE kryndal_test_support X11::X11 GTest::gtest_main)
add_test(NAME e2e.pad_focus
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/pad_focus.sh $<TARGET_FILE:kryndal_pad_focus>)
set_tests_properties(e2e.pad_focus PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 SKIP_RETURN_CODE 77
                     LABELS desktop)

# The window resized from outside twenty times while the game plays, with no window
# manager; SIGTERM must then end it with status 0 and nothing printed.
add_test(NAME e2e.resize_storm
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/resize_storm.sh $<TARGET_FILE:kryndal>)
set_tests_properties(e2e.resize_storm PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 SKIP_RETURN_CODE 77
                     LABELS "e2e;desktop")

# The window under openbox: resized in a storm, fullscreen by F11, Alt+Enter, Escape
# and the window manager, minimised and restored, smaller than 800 × 600; then the
# same done to a seeded game's window, read back after every step against the full
# repaint stretched whole, on a 2560 × 1600 and a 1920 × 1080 screen.
add_test(NAME e2e.desktop
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/desktop.sh $<TARGET_FILE:kryndal>
                 $<TARGET_FILE:kryndal_window_exact>)
set_tests_properties(e2e.desktop PROPERTIES RUN_SERIAL TRUE TIMEOUT 400 SKIP_RETURN_CODE 77
                     LABELS desktop)

# The window as window managers leave it: a fullscreen openbox made, left by the
# game's keys, giving back the player's size and the maximised state; a workspace i3
# hides, on which nothing is drawn or presented; two heads in a Xephyr under
# Xinerama that SDL sees as one display, fullscreen on the second fitted to its size.
add_test(NAME e2e.window_manager
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/window_manager.sh $<TARGET_FILE:kryndal>)
set_tests_properties(e2e.window_manager PROPERTIES RUN_SERIAL TRUE TIMEOUT 240
                     SKIP_RETURN_CODE 77 LABELS desktop)

# A Weston output of scale 2: the game drawn at 1600 × 1200 device pixels in crisp
# 2 × 2 blocks, laid out as its 800 × 600 title on X11.
add_test(NAME e2e.high_density
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/high_density.sh $<TARGET_FILE:kryndal>)
set_tests_properties(e2e.high_density PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 SKIP_RETURN_CODE 77
                     LABELS desktop)

# What the window costs as a desktop shows it: minimised against visible, and
# fullscreen on a 1920 × 1080 screen (in play and on the title) and a 1000 × 700
# window against the bare loop at 800 × 600, the game's CPU and the X server's,
# under openbox. A measurement, with loose marks only: a minimised window must cost
# less than a visible one, fullscreen less than three times the bare loop (it reads
# 0.8 to 1.6; scaling and presenting the whole window every frame reads 5.8 to 6.4).
if(KRYNDAL_BUILD_BENCHMARKS)
    add_test(NAME figures.window_cpu
             COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/measure-window-cpu.sh ${PROJECT_BINARY_DIR} 5 3)
    set_tests_properties(figures.window_cpu PROPERTIES RUN_SERIAL TRUE TIMEOUT 300
                         SKIP_RETURN_CODE 77 LABELS figures)
endif()

# Every e2e.* test of this file is in the end-to-end tier, whatever other labels it
# has; this stays the file's last word, after every test it declares.
get_property(kryndal_e2e_tests DIRECTORY PROPERTY TESTS)
list(FILTER kryndal_e2e_tests INCLUDE REGEX "^e2e\\.")
set_property(TEST ${kryndal_e2e_tests} APPEND PROPERTY LABELS e2e)
