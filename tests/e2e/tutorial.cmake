# The tutorial played end to end by taps on what it points at, from a new game with ads off; and two runs that
# stop mid-stage and go on in the same folder after a restart. interface.cmake (read before this file) gives
# hexstead_interface_run and the folder the runs play in.

# A brand-new game: an empty data folder, the tutorial at its first stage.
set(FIRST_START ${CMAKE_COMMAND} -E make_directory)

hexstead_interface_run(tutorial PREPARE ${FIRST_START} SETTINGS no_ads_settings.json
  SCREENSHOTS tutorial_stage_00 tutorial_stage_01 tutorial_stage_02 tutorial_stage_03 tutorial_stage_04
              tutorial_stage_04_tiles tutorial_stage_04_card tutorial_stage_04_second tutorial_stage_05
              tutorial_stage_05_land tutorial_stage_05_tip tutorial_stage_05_research tutorial_stage_05_level4
              tutorial_stage_06 tutorial_stage_06_card tutorial_stage_07 tutorial_stage_07_popup
              tutorial_stage_07_card tutorial_stage_08 tutorial_stage_08_research tutorial_stage_08_level4
              tutorial_stage_09 tutorial_stage_09_card tutorial_stage_10 tutorial_stage_10_panel tutorial_stage_11
              tutorial_stage_11_panel tutorial_stage_12 tutorial_stage_12_card
              tutorial_stage_13 tutorial_stage_13_lake tutorial_stage_13_card tutorial_stage_14
              tutorial_stage_14_card tutorial_stage_15 tutorial_stage_15_land tutorial_stage_15_card
              tutorial_stage_16 tutorial_stage_16_collected)

# FIRST's run has played in its folder; NAME starts the program again there and plays on.
function(hexstead_tutorial_restart NAME FIRST)
  cmake_parse_arguments(RUN "" "" "SCREENSHOTS" ${ARGN})
  set(dir ${INTERFACE_E2E_DIR}/${FIRST})
  add_test(NAME e2e_${NAME}
    COMMAND $<TARGET_FILE:hexstead> --offscreen --frame 0.033 --script ${CMAKE_SOURCE_DIR}/tests/e2e/${NAME}.txt
            --screenshot-dir ${dir} --data-dir ${dir})
  set_tests_properties(e2e_${NAME} PROPERTIES FIXTURES_REQUIRED ${FIRST}_pngs FIXTURES_SETUP ${NAME}_pngs)
  foreach(png ${RUN_SCREENSHOTS})
    add_test(NAME e2e_${NAME}_${png}_drawn COMMAND $<TARGET_FILE:hexstead> --check-png ${dir}/${png}.png)
    set_tests_properties(e2e_${NAME}_${png}_drawn PROPERTIES FIXTURES_REQUIRED ${NAME}_pngs)
  endforeach()
endfunction()

# Quit in stage 4 after the first House; after the restart the stage's text, pop-up and pointers come back,
# the second House ends it, and a third House built in stage 5 lets stage 6 pass at once.
hexstead_interface_run(tutorial_restart_4a PREPARE ${FIRST_START} SETTINGS no_ads_settings.json
  SCREENSHOTS tutorial_stage_04_second)
hexstead_tutorial_restart(tutorial_restart_4b tutorial_restart_4a
  SCREENSHOTS tutorial_restart_4 tutorial_restart_4_card tutorial_restart_4_scrolled tutorial_restart_4_after
              tutorial_restart_4_stage_5 tutorial_restart_4_stage_7)

# Quit in stage 7 with the Miracle's land bought but the Miracle not built; after the restart the stage's text
# and pop-up come back, the Miracle is built on that land, and stage 8's research leads to stage 9.
hexstead_interface_run(tutorial_restart_7a PREPARE ${FIRST_START} SETTINGS no_ads_settings.json
  SCREENSHOTS tutorial_stage_07_card)
hexstead_tutorial_restart(tutorial_restart_7b tutorial_restart_7a
  SCREENSHOTS tutorial_restart_7 tutorial_restart_7_popup tutorial_restart_7_card tutorial_restart_7_stage_8
              tutorial_restart_7_stage_9)
