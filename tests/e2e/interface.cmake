# End to end through the interface: scripts that play the main level by taps only, offscreen, and check
# prices, stocks and what is on show along the way. After each screenshot the script checks the colours its panels show.
# The main level's file sets E2E_DIR later (files are read in name order), so this one names the folder itself.
set(INTERFACE_E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e/interface)

# One script run: NAME's folder is made afresh by PREPARE (a command line), the script tests/e2e/NAME.txt
# plays in it (the program takes OPTIONS too).
function(hexstead_interface_run NAME)
  cmake_parse_arguments(RUN "" "SETTINGS" "PREPARE;OPTIONS" ${ARGN})
  set(dir ${INTERFACE_E2E_DIR}/${NAME})
  # The folder also holds the run's screenshots, which make_saved_game does not empty away.
  add_test(NAME e2e_${NAME}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir})
  add_test(NAME e2e_${NAME}_prepare COMMAND ${RUN_PREPARE} ${dir})
  set_tests_properties(e2e_${NAME}_clean PROPERTIES FIXTURES_SETUP ${NAME}_clean)
  set_tests_properties(e2e_${NAME}_prepare PROPERTIES FIXTURES_REQUIRED ${NAME}_clean)
  add_test(NAME e2e_${NAME}
    COMMAND $<TARGET_FILE:hexstead> --offscreen --frame 0.033 --script ${CMAKE_SOURCE_DIR}/tests/e2e/${NAME}.txt
            --screenshot-dir ${dir} --data-dir ${dir} ${RUN_OPTIONS})
  set_tests_properties(e2e_${NAME}_prepare PROPERTIES FIXTURES_SETUP ${NAME}_dir)
  set(required ${NAME}_dir)
  # SETTINGS: a file of tests/e2e/ that becomes the run's settings.json once the folder is made.
  if(RUN_SETTINGS)
    add_test(NAME e2e_${NAME}_settings
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/e2e/${RUN_SETTINGS} ${dir}/settings.json)
    set_tests_properties(e2e_${NAME}_settings PROPERTIES FIXTURES_REQUIRED ${NAME}_dir
                         FIXTURES_SETUP ${NAME}_settings)
    list(APPEND required ${NAME}_settings)
  endif()
  set_tests_properties(e2e_${NAME} PROPERTIES FIXTURES_REQUIRED "${required}" FIXTURES_SETUP ${NAME}_pngs)
endfunction()

# A new game whose player has finished the tutorial: these runs play the game, not the tutorial.
set(NEW_GAME $<TARGET_FILE:make_saved_game> --new-game-tutorial-done)
set(LAST_ERA_GAME $<TARGET_FILE:make_saved_game> --last-era)
set(LAST_MIRACLE_GAME $<TARGET_FILE:make_saved_game> --last-miracle)

# A tile bought, a sawmill built on it from the forest's menu, looked at and destroyed (two taps: Destroy
# asks for a confirmation).
hexstead_interface_run(interface_build PREPARE ${NEW_GAME})

# The capital's panel, and research levels bought in the research menu; a research of a later era locked.
hexstead_interface_run(interface_research PREPARE ${NEW_GAME})

# The build menu of open ground (scrolled to its end), stone, hunting grounds and the lake, each tile
# bought first; the lake waits for its price with the open-tile panel open.
hexstead_interface_run(interface_build_groups PREPARE ${NEW_GAME})

# A game of the last era: a building panel with no next era, the oil field's build menu (too far for a
# new game to reach) and the capital of the Space Age.
hexstead_interface_run(interface_last_era PREPARE ${LAST_ERA_GAME})

# A new game funded by the debug panel plays from the Stone Age to the Iron Age: research levels that shorten
# the Miracle's time and cut a house's price, houses for each Miracle's population, the Miracle's pop-up, the Miracle placed on a newly bought plain tile, built and
# completed with a salute, the capital rebuilt in each new era. No ad and no chest comes between the taps.
hexstead_interface_run(interface_miracle PREPARE ${NEW_GAME} OPTIONS --debug SETTINGS no_ads_settings.json)

# The last Miracle, from a Space Age settlement that houses its population: placed, built and completed with
# a salute; then the Miracle's widgets are gone and a plain tile bought opens no Miracle build menu.
hexstead_interface_run(interface_last_miracle PREPARE ${LAST_MIRACLE_GAME} OPTIONS --debug
  SETTINGS no_ads_settings.json)

# The era change seen by the player: the camera glides to the capital from where the map was dragged, and a
# banner names the new era for a few seconds.
hexstead_interface_run(interface_era_change PREPARE ${NEW_GAME} OPTIONS --debug SETTINGS no_ads_settings.json)

# The same game in a landscape window: bought, built, panels opened and research bought by taps alone.
hexstead_interface_run(interface_landscape PREPARE ${NEW_GAME} OPTIONS --window-size 1280x720
  SETTINGS no_ads_settings.json)
