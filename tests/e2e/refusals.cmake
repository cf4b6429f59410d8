# End to end: runs the program must refuse, with their exit code and a message that says why.
set(REFUSAL_DATA ${CMAKE_CURRENT_BINARY_DIR}/e2e/refusal-data)
set(REFUSAL_CHECK ${CMAKE_SOURCE_DIR}/tests/e2e/checks/expect_refusal.cmake)

# Without a display SDL would quietly pick its offscreen driver, and the window would never be seen.
add_test(NAME e2e_window_needs_a_display
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead> "-DARGS=--seconds;1;--data-dir;${REFUSAL_DATA}"
          -DVIDEO_DRIVER=offscreen -DEXIT=4 "-DMESSAGE=no display to open a window on" -P ${REFUSAL_CHECK})

add_test(NAME e2e_script_that_is_a_folder_fails
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead>
          "-DARGS=--headless;--script;${CMAKE_SOURCE_DIR}/tests/e2e;--data-dir;${REFUSAL_DATA}-script"
          -DEXIT=1 "-DMESSAGE=is a folder, not a script" -P ${REFUSAL_CHECK})

add_test(NAME e2e_option_is_no_value
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead> "-DARGS=--headless;--data-dir;--seconds;1"
          -DEXIT=2 "-DMESSAGE=--data-dir needs a value, not the option" -P ${REFUSAL_CHECK})

# A second copy on a save another running copy holds must not start; it names the data directory. The
# first copy simulates in small frames so that it stays up while the second one tries.
set(IN_USE_DATA ${CMAKE_CURRENT_BINARY_DIR}/e2e/save-in-use)
add_test(NAME e2e_save_in_use_refused
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/checks/save_in_use.sh $<TARGET_FILE:hexstead> ${IN_USE_DATA})
set_tests_properties(e2e_save_in_use_refused PROPERTIES TIMEOUT 120)

# Saves that cannot be written: a data directory that is a file or a save file that is a folder stops the
# start; a read-only save file or folder is played and left unchanged.
add_test(NAME e2e_unwritable_saves
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/checks/unwritable_saves.sh $<TARGET_FILE:hexstead>)
set_tests_properties(e2e_unwritable_saves PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)

# Two copies started at the same instant on one save: one plays, the other is refused, every time.
add_test(NAME e2e_two_copies_at_once
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/checks/two_copies_race.sh $<TARGET_FILE:hexstead>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e/two-copies 40)
set_tests_properties(e2e_two_copies_at_once PROPERTIES TIMEOUT 300)
