# End to end: settings that cannot be read never stop or hang the start.
add_test(NAME e2e_unreadable_settings_start_the_game
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/checks/unreadable_settings.sh $<TARGET_FILE:hexstead>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e/unreadable-settings)
set_tests_properties(e2e_unreadable_settings_start_the_game PROPERTIES TIMEOUT 300)

# The settings panel, played by taps: what it changes is in settings.json afterwards.
set(SETTINGS_PANEL_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e/settings-panel)
add_test(NAME e2e_settings_panel_save COMMAND $<TARGET_FILE:make_saved_game> ${SETTINGS_PANEL_DIR})
add_test(NAME e2e_settings_panel
  COMMAND $<TARGET_FILE:hexstead> --offscreen --script ${CMAKE_SOURCE_DIR}/tests/e2e/settings_panel.txt
          --data-dir ${SETTINGS_PANEL_DIR} --screenshot-dir ${CMAKE_CURRENT_BINARY_DIR}/e2e)
add_test(NAME e2e_settings_panel_written
  COMMAND ${CMAKE_COMMAND} -E cat ${SETTINGS_PANEL_DIR}/settings.json)
set_tests_properties(e2e_settings_panel_save PROPERTIES FIXTURES_SETUP settings_panel_dir)
set_tests_properties(e2e_settings_panel PROPERTIES FIXTURES_REQUIRED settings_panel_dir
  FIXTURES_SETUP settings_panel_run)
set_tests_properties(e2e_settings_panel_written PROPERTIES FIXTURES_REQUIRED settings_panel_run
  PASS_REGULAR_EXPRESSION "\"awayCapHours\": 9.0.*\"musicOn\": 0.0")
