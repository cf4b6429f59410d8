# End to end through the interface: scripts that play the main level by taps only, offscreen, and check
# prices, stocks and what is on show along the way. Every screenshot a script takes is checked for content.
# The main level's file sets E2E_DIR later (files are read in name order), so this one names the folder itself.
set(INTERFACE_E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e/interface)

# One script run: NAME's folder is made afresh by PREPARE (a command line), the script tests/e2e/NAME.txt
# plays in it (the program takes OPTIONS too), and each PNG it writes is checked to hold a picture.
function(hexstead_interface_run NAME)
  cmake_parse_arguments(RUN "" "SETTINGS" "PREPARE;SCREENSHOTS;OPTIONS" ${ARGN})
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
  foreach(png ${RUN_SCREENSHOTS})
    add_test(NAME e2e_${NAME}_${png}_drawn COMMAND $<TARGET_FILE:hexstead> --check-png ${dir}/${png}.png)
    set_tests_properties(e2e_${NAME}_${png}_drawn PROPERTIES FIXTURES_REQUIRED ${NAME}_pngs)
  endforeach()
endfunction()

# A new game whose player has finished the tutorial: these runs play the game, not the tutorial.
set(NEW_GAME $<TARGET_FILE:make_saved_game> --new-game-tutorial-done)
set(LAST_ERA_GAME $<TARGET_FILE:make_saved_game> --last-era)
set(LAST_MIRACLE_GAME $<TARGET_FILE:make_saved_game> --last-miracle)

# A tile bought, a sawmill built on it from the forest's menu, looked at and destroyed (two taps: Destroy
# asks for a confirmation).
hexstead_interface_run(interface_build PREPARE ${NEW_GAME}
  SCREENSHOTS hud open_tile_panel build_menu_forest building_panel_next_era building_panel_destroy_confirm)

# The capital's panel, and research levels bought in the research menu; a research of a later era locked.
hexstead_interface_run(interface_research PREPARE ${NEW_GAME}
  SCREENSHOTS capital_panel research_menu research_bought research_locked_card research_end)

# The build menu of open ground (scrolled to its end), stone, hunting grounds and the lake, each tile
# bought first; the lake waits for its price with the open-tile panel open.
hexstead_interface_run(interface_build_groups PREPARE ${NEW_GAME}
  SCREENSHOTS build_menu_open_ground build_menu_open_ground_scrolled build_menu_open_ground_end
              build_menu_open_ground_reopened
              build_menu_stone build_menu_hunting_grounds open_tile_panel_short open_tile_panel_covered
              build_menu_lake)

# A game of the last era: a building panel with no next era, the oil field's build menu (too far for a
# new game to reach) and the capital of the Space Age.
hexstead_interface_run(interface_last_era PREPARE ${LAST_ERA_GAME}
  SCREENSHOTS last_era_hud building_panel_last_era last_era_open_tile_panel build_menu_oil_field
              last_era_capital_panel)

# A new game funded by the debug panel plays from the Stone Age to the Iron Age: research levels that shorten
# the Miracle's time and cut a house's price, houses for each Miracle's population, the Miracle's pop-up, the Miracle placed on a newly bought plain tile, built and
# completed with a salute, the capital rebuilt in each new era. No ad and no chest comes between the taps.
hexstead_interface_run(interface_miracle PREPARE ${NEW_GAME} OPTIONS --debug SETTINGS no_ads_settings.json
  SCREENSHOTS research_menu research_bought research_scaffolding miracle_ready miracle_popup build_menu_miracle
              miracle_under_construction mid_salute house_price_before masonry_bought house_price_after
              capital_era_2)

# The last Miracle, from a Space Age settlement that houses its population: placed, built and completed with
# a salute; then the Miracle's widgets are gone and a plain tile bought opens no Miracle build menu.
hexstead_interface_run(interface_last_miracle PREPARE ${LAST_MIRACLE_GAME} OPTIONS --debug
  SETTINGS no_ads_settings.json
  SCREENSHOTS last_miracle_ready last_miracle_popup last_miracle_salute last_era_plain_tile last_era_build_menu)

# The era change seen by the player: the camera glides to the capital from where the map was dragged, and a
# banner names the new era for a few seconds.
hexstead_interface_run(interface_era_change PREPARE ${NEW_GAME} OPTIONS --debug SETTINGS no_ads_settings.json
  SCREENSHOTS map_dragged_away mid_glide era_banner after_banner)

# The same game in a landscape window: bought, built, panels opened and research bought by taps alone.
hexstead_interface_run(interface_landscape PREPARE ${NEW_GAME} OPTIONS --window-size 1280x720
  SETTINGS no_ads_settings.json
  SCREENSHOTS landscape_hud landscape_open_tile_panel landscape_build_menu landscape_building_panel
              landscape_capital_panel landscape_research)
