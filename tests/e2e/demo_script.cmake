# End to end: the demo scene, driven by its script offscreen, answers the tap on Build, and its screenshot
# shows a drawn frame (not one flat colour).
# The renderer's own demo program, which can also show the benchmark's tile field (--scene field).
add_executable(hexstead_render_demo ${CMAKE_SOURCE_DIR}/tools/render_demo_main.cpp)
target_link_libraries(hexstead_render_demo PRIVATE hexstead_engine hexstead_render)

add_test(NAME e2e_demo_script
  COMMAND $<TARGET_FILE:hexstead> --scene demo --offscreen --script ${CMAKE_SOURCE_DIR}/content/scripts/demo.txt
          --screenshot-dir ${CMAKE_CURRENT_BINARY_DIR})
add_test(NAME e2e_demo_screenshot_drawn
  COMMAND $<TARGET_FILE:hexstead> --check-png ${CMAKE_CURRENT_BINARY_DIR}/demo_after.png)
set_tests_properties(e2e_demo_screenshot_drawn PROPERTIES DEPENDS e2e_demo_script)
set_tests_properties(e2e_demo_script PROPERTIES FIXTURES_SETUP demo_screenshots)
set_tests_properties(e2e_demo_screenshot_drawn PROPERTIES FIXTURES_REQUIRED demo_screenshots)
add_test(NAME e2e_headless_counts_steps
  COMMAND $<TARGET_FILE:hexstead> --scene demo --headless --seconds 3)
set_tests_properties(e2e_headless_counts_steps PROPERTIES
  PASS_REGULAR_EXPRESSION "Ran 180 frames and [0-9]+ fixed steps in 3.00 simulated seconds")
add_test(NAME e2e_bad_script_line_fails
  COMMAND $<TARGET_FILE:hexstead> --scene demo --headless --script ${CMAKE_SOURCE_DIR}/tests/e2e/bad_expectation.txt)
set_tests_properties(e2e_bad_script_line_fails PROPERTIES WILL_FAIL TRUE)
