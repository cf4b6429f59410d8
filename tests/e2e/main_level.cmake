# End to end on the main level: screenshots of a new game (what a new player sees: the tutorial's first
# stage) and of a saved game taken offscreen by the real program, their scripts checking the colours the
# frame shows where its panels are, and a headless run of a saved game.
add_executable(make_saved_game ${CMAKE_SOURCE_DIR}/tools/make_saved_game.cpp)
target_link_libraries(make_saved_game PRIVATE hexstead_engine)
target_include_directories(make_saved_game PRIVATE ${CMAKE_SOURCE_DIR}/tools)

# make_saved_game answers --help, and leaves a folder that holds more than the game's files as it is.
add_test(NAME e2e_make_saved_game_help COMMAND $<TARGET_FILE:make_saved_game> --help)
set_tests_properties(e2e_make_saved_game_help PROPERTIES PASS_REGULAR_EXPRESSION "usage: make_saved_game")
add_test(NAME e2e_make_saved_game_refuses_other_folders
  COMMAND bash -c [=[
    dir=$1/not-a-data-folder; rm -rf "$dir"; mkdir -p "$dir"; echo keep >"$dir/notes.txt"
    "$0" "$dir"; code=$?
    [ "$code" -eq 2 ] && [ "$(cat "$dir/notes.txt")" = keep ] && [ ! -e "$dir/SaveData.db" ] &&
      cd "$1" && "$0" --help >/dev/null && [ ! -e "$1/--help" ]]=] $<TARGET_FILE:make_saved_game> ${CMAKE_CURRENT_BINARY_DIR}/e2e)

set(E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e)
add_test(NAME e2e_prepare_new_game COMMAND ${CMAKE_COMMAND} -E rm -rf ${E2E_DIR}/new-game)
add_test(NAME e2e_new_game_screenshot
  COMMAND $<TARGET_FILE:hexstead> --screenshot ${E2E_DIR}/new_game.png --seconds 3
          --script ${CMAKE_SOURCE_DIR}/tests/e2e/new_game.txt --data-dir ${E2E_DIR}/new-game)
set_tests_properties(e2e_prepare_new_game PROPERTIES FIXTURES_SETUP new_game_dir)
set_tests_properties(e2e_new_game_screenshot PROPERTIES FIXTURES_REQUIRED new_game_dir)

add_test(NAME e2e_prepare_saved_game COMMAND $<TARGET_FILE:make_saved_game> ${E2E_DIR}/saved-game)
add_test(NAME e2e_saved_game_screenshot
  COMMAND $<TARGET_FILE:hexstead> --screenshot ${E2E_DIR}/saved_game.png --seconds 3
          --script ${CMAKE_SOURCE_DIR}/tests/e2e/saved_game.txt --data-dir ${E2E_DIR}/saved-game)
add_test(NAME e2e_saved_game_headless_120s
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead>
          "-DARGS=--headless;--seconds;120;--data-dir;${E2E_DIR}/saved-game" -DEXIT=0 -DSTREAM=stdout
          "-DMESSAGE=and 120 fixed steps" -P ${CMAKE_SOURCE_DIR}/tests/e2e/checks/expect_refusal.cmake)
set_tests_properties(e2e_prepare_saved_game PROPERTIES FIXTURES_SETUP saved_game_dir)
set_tests_properties(e2e_saved_game_screenshot PROPERTIES FIXTURES_REQUIRED saved_game_dir)
# Both runs play the one saved game, so they take turns with it.
set_tests_properties(e2e_saved_game_screenshot PROPERTIES RESOURCE_LOCK saved_game_save)
set_tests_properties(e2e_saved_game_headless_120s PROPERTIES RESOURCE_LOCK saved_game_save DEPENDS e2e_saved_game_screenshot
  FIXTURES_REQUIRED saved_game_dir)

# A damaged save: the program starts a new game, keeps the old file beside it and says so on screen. The
# script looks before the first production step, so its frames are shorter than the fixed step.
set(DAMAGED_DIR ${E2E_DIR}/damaged-save)
set(DAMAGED_FILE ${CMAKE_SOURCE_DIR}/tests/data/saves/garbage.db)
add_test(NAME e2e_prepare_damaged_save_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${DAMAGED_DIR})
add_test(NAME e2e_prepare_damaged_save_copy
  COMMAND ${CMAKE_COMMAND} -E copy ${DAMAGED_FILE} ${DAMAGED_DIR}/SaveData.db)
add_test(NAME e2e_damaged_save_notice
  COMMAND $<TARGET_FILE:hexstead> --headless --frame 0.1 --script ${CMAKE_SOURCE_DIR}/tests/e2e/damaged_save.txt
          --data-dir ${DAMAGED_DIR})
add_test(NAME e2e_damaged_save_kept
  COMMAND ${CMAKE_COMMAND} -DDIR=${DAMAGED_DIR} -DORIGINAL=${DAMAGED_FILE} -P ${CMAKE_SOURCE_DIR}/tests/e2e/checks/check_damaged_copy.cmake)
set_tests_properties(e2e_prepare_damaged_save_clean PROPERTIES FIXTURES_SETUP damaged_clean)
set_tests_properties(e2e_prepare_damaged_save_copy PROPERTIES FIXTURES_REQUIRED damaged_clean FIXTURES_SETUP damaged_dir)
set_tests_properties(e2e_damaged_save_notice PROPERTIES FIXTURES_REQUIRED damaged_dir FIXTURES_SETUP damaged_run)
set_tests_properties(e2e_damaged_save_kept PROPERTIES FIXTURES_REQUIRED damaged_run)

# A tap on a tile selects it: the selection ring shows on a new game (its tutorial finished, so no tile is
# blocked), and a drag afterwards leaves it.
set(TAP_DIR ${E2E_DIR}/tap-tile)
# The folder holds the last run's screenshot too, which the saved-game maker would refuse to delete.
add_test(NAME e2e_prepare_tap_tile_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${TAP_DIR})
set_tests_properties(e2e_prepare_tap_tile_clean PROPERTIES FIXTURES_SETUP tap_tile_clean)
add_test(NAME e2e_prepare_tap_tile COMMAND $<TARGET_FILE:make_saved_game> --new-game-tutorial-done ${TAP_DIR})
add_test(NAME e2e_tap_tile
  COMMAND $<TARGET_FILE:hexstead> --offscreen --frame 0.033 --script ${CMAKE_SOURCE_DIR}/tests/e2e/tap_tile.txt
          --screenshot-dir ${TAP_DIR} --data-dir ${TAP_DIR})
set_tests_properties(e2e_prepare_tap_tile PROPERTIES FIXTURES_REQUIRED tap_tile_clean FIXTURES_SETUP tap_tile_dir)
set_tests_properties(e2e_tap_tile PROPERTIES FIXTURES_REQUIRED tap_tile_dir)
