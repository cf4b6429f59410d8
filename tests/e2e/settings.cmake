# End to end: settings that cannot be read never stop or hang the start.
add_test(NAME e2e_unreadable_settings_start_the_game
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/checks/unreadable_settings.sh $<TARGET_FILE:hexstead>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e/unreadable-settings)
set_tests_properties(e2e_unreadable_settings_start_the_game PROPERTIES TIMEOUT 300)
