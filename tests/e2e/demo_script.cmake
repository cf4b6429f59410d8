# End to end: the demo level, driven by its script offscreen, answers the tap on Build, and its screenshot
# shows a drawn frame (not one flat colour); headless runs count their steps; a failed expectation fails.
# Each run has a data directory of its own: a running game holds its save, so runs side by side on one
# directory would refuse each other.
set(DEMO_DATA ${CMAKE_CURRENT_BINARY_DIR}/e2e/demo-data)
add_test(NAME e2e_demo_script
  COMMAND $<TARGET_FILE:hexstead> --scene demo --offscreen --script ${CMAKE_SOURCE_DIR}/content/scripts/demo.txt
          --screenshot-dir ${CMAKE_CURRENT_BINARY_DIR} --data-dir ${DEMO_DATA})
add_test(NAME e2e_demo_screenshot_drawn
  COMMAND $<TARGET_FILE:hexstead> --check-png ${CMAKE_CURRENT_BINARY_DIR}/demo_after.png)
set_tests_properties(e2e_demo_script PROPERTIES FIXTURES_SETUP demo_screenshots)
set_tests_properties(e2e_demo_screenshot_drawn PROPERTIES FIXTURES_REQUIRED demo_screenshots)
add_test(NAME e2e_headless_counts_steps
  COMMAND $<TARGET_FILE:hexstead> --scene demo --headless --seconds 3 --data-dir ${DEMO_DATA}-steps)
set_tests_properties(e2e_headless_counts_steps PROPERTIES
  PASS_REGULAR_EXPRESSION "Ran 3 frames and 3 fixed steps in 3.00 simulated seconds")
add_test(NAME e2e_bad_script_line_fails
  COMMAND $<TARGET_FILE:hexstead> --scene demo --headless --script ${CMAKE_SOURCE_DIR}/tests/e2e/bad_expectation.txt
          --data-dir ${DEMO_DATA}-bad-line)
set_tests_properties(e2e_bad_script_line_fails PROPERTIES WILL_FAIL TRUE)
