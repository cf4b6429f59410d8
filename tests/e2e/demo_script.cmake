# End to end: the demo level, driven by its script offscreen, answers the tap on Build, and the script checks
# colours of the frame; headless runs count their steps; a failed expectation fails.
# Each run has a data directory of its own: a running game holds its save, so runs side by side on one
# directory would refuse each other.
set(DEMO_DATA ${CMAKE_CURRENT_BINARY_DIR}/e2e/demo-data)
add_test(NAME e2e_demo_script
  COMMAND $<TARGET_FILE:hexstead> --scene demo --offscreen --script ${CMAKE_SOURCE_DIR}/content/scripts/demo.txt
          --screenshot-dir ${CMAKE_CURRENT_BINARY_DIR} --data-dir ${DEMO_DATA})
add_test(NAME e2e_headless_counts_steps
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead>
          "-DARGS=--scene;demo;--headless;--seconds;3;--data-dir;${DEMO_DATA}-steps" -DEXIT=0 -DSTREAM=stdout
          "-DMESSAGE=Ran 3 frames and 3 fixed steps in 3\\.00 simulated seconds"
          -P ${CMAKE_SOURCE_DIR}/tests/e2e/checks/expect_refusal.cmake)

# Scripts whose expectation fails end the run with exit code 1 and the line that failed.
function(hexstead_failing_script NAME MODE MESSAGE)
  add_test(NAME e2e_${NAME}_fails
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead>
            "-DARGS=--scene;demo;${MODE};--script;${CMAKE_SOURCE_DIR}/tests/e2e/${NAME}.txt;--data-dir;${DEMO_DATA}-${NAME}"
            -DEXIT=1 "-DMESSAGE=${NAME}.txt:${MESSAGE}" -P ${CMAKE_SOURCE_DIR}/tests/e2e/checks/expect_refusal.cmake)
endfunction()
hexstead_failing_script(bad_expectation --headless [=[2: HUD/MoneyLabel shows "70", expected "1000000"]=])
# A misspelt path is no hidden object.
hexstead_failing_script(misspelt_hidden_path --offscreen "3: no object HUD/BuildButon")
# A headless run draws nothing, so a colour check there cannot pass.
hexstead_failing_script(colour_when_headless --headless "2: a headless run draws no frame to check colours on")
