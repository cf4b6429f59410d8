# The tutorial played end to end by taps on what it points at, from a new game with ads off; and two runs that
# stop mid-stage and go on in the same folder after a restart. interface.cmake (read before this file) gives
# hexstead_interface_run and the folder the runs play in.

# A brand-new game: an empty data folder, the tutorial at its first stage.
set(FIRST_START ${CMAKE_COMMAND} -E make_directory)

hexstead_interface_run(tutorial PREPARE ${FIRST_START} SETTINGS no_ads_settings.json)

# FIRST's run has played in its folder; NAME starts the program again there and plays on. Their settings turn
# the time away off: the wait between the two runs is the test machine's, not a player's.
function(hexstead_tutorial_restart NAME FIRST)
  set(dir ${INTERFACE_E2E_DIR}/${FIRST})
  add_test(NAME e2e_${NAME}
    COMMAND $<TARGET_FILE:hexstead> --offscreen --frame 0.033 --script ${CMAKE_SOURCE_DIR}/tests/e2e/${NAME}.txt
            --screenshot-dir ${dir} --data-dir ${dir})
  set_tests_properties(e2e_${NAME} PROPERTIES FIXTURES_REQUIRED ${FIRST}_pngs FIXTURES_SETUP ${NAME}_pngs)
endfunction()

# Quit in stage 4 after the first House; after the restart the stage's text, pop-up and pointers come back,
# the second House ends it, and a third House built in stage 5 lets stage 6 pass at once.
hexstead_interface_run(tutorial_restart_4a PREPARE ${FIRST_START} SETTINGS no_ads_settings.json)
hexstead_tutorial_restart(tutorial_restart_4b tutorial_restart_4a)

# Quit in stage 7 with the Miracle's land bought but the Miracle not built; after the restart the stage's text
# and pop-up come back, the Miracle is built on that land, and stage 8's research leads to stage 9.
hexstead_interface_run(tutorial_restart_7a PREPARE ${FIRST_START} SETTINGS no_ads_settings.json)
hexstead_tutorial_restart(tutorial_restart_7b tutorial_restart_7a)
