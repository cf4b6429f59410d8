# End to end through the ads: scripts that play by taps only, offscreen, with the desktop ad network's
# delays shortened by a settings.json written into the run's own data folder. The scripts check the colours
# the frame shows after each screenshot, and the run's analytics file is checked line by line against the events expected.
set(ADS_E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e/ads)
set(ADS_E2E_FILES ${CMAKE_SOURCE_DIR}/tests/e2e/ads)
include(${CMAKE_SOURCE_DIR}/tests/e2e/checks/python.cmake)

# One run: NAME's folder is made afresh (SAVE: saved, last-era, or else a new game whose tutorial is finished,
# as no ads run is about the tutorial), SETTINGS (a file of tests/e2e/ads) becomes its settings.json, the
# script tests/e2e/ads/NAME.txt plays with frames of FRAME seconds, and tests/e2e/ads/NAME.analytics lists
# the events the run must have sent.
function(hexstead_ads_run NAME)
  cmake_parse_arguments(RUN "" "SAVE;SETTINGS;FRAME" "" ${ARGN})
  set(dir ${ADS_E2E_DIR}/${NAME})
  if(NOT RUN_FRAME)
    set(RUN_FRAME 0.033)
  endif()
  add_test(NAME e2e_ads_${NAME}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir})
  if(RUN_SAVE STREQUAL "saved")
    add_test(NAME e2e_ads_${NAME}_save COMMAND $<TARGET_FILE:make_saved_game> ${dir})
  elseif(RUN_SAVE STREQUAL "last-era")
    add_test(NAME e2e_ads_${NAME}_save COMMAND $<TARGET_FILE:make_saved_game> --last-era ${dir})
  else()
    add_test(NAME e2e_ads_${NAME}_save COMMAND $<TARGET_FILE:make_saved_game> --new-game-tutorial-done ${dir})
  endif()
  add_test(NAME e2e_ads_${NAME}_settings
    COMMAND ${CMAKE_COMMAND} -E copy ${ADS_E2E_FILES}/${RUN_SETTINGS} ${dir}/settings.json)
  add_test(NAME e2e_ads_${NAME}
    COMMAND $<TARGET_FILE:hexstead> --offscreen --frame ${RUN_FRAME} --script ${ADS_E2E_FILES}/${NAME}.txt
            --screenshot-dir ${dir} --data-dir ${dir})
  set_tests_properties(e2e_ads_${NAME}_clean PROPERTIES FIXTURES_SETUP ads_${NAME}_clean)
  set_tests_properties(e2e_ads_${NAME}_save PROPERTIES FIXTURES_REQUIRED ads_${NAME}_clean
                                                      FIXTURES_SETUP ads_${NAME}_save)
  set_tests_properties(e2e_ads_${NAME}_settings PROPERTIES FIXTURES_REQUIRED ads_${NAME}_save
                                                          FIXTURES_SETUP ads_${NAME}_dir)
  set_tests_properties(e2e_ads_${NAME} PROPERTIES FIXTURES_REQUIRED ads_${NAME}_dir FIXTURES_SETUP ads_${NAME}_run)
  add_test(NAME e2e_ads_${NAME}_analytics
    COMMAND ${HEXSTEAD_PYTHON3_RUN} ${CMAKE_SOURCE_DIR}/tests/e2e/checks/check_analytics.py ${dir}/analytics.jsonl
            ${ADS_E2E_FILES}/${NAME}.analytics)
  set_tests_properties(e2e_ads_${NAME}_analytics PROPERTIES FIXTURES_REQUIRED ads_${NAME}_run)
endfunction()

# Era 0: the free-resource tabs without the boosts, the banner under the research menu, a video for money
# watched to its end and paid, a video for food closed early and not paid.
hexstead_ads_run(rewarded_money SAVE saved SETTINGS quick_ads.json)

# The chest after a shortened wait: on the map, its panel, its video paying all four resources.
hexstead_ads_run(chest SAVE saved SETTINGS chest.json)

# The last era: the construction speed-up watched for and counting down on its panel.
hexstead_ads_run(speed_up SAVE last-era SETTINGS quick_ads.json)

# The last era: no interstitial before three minutes, one when a panel closes after them, none right after.
hexstead_ads_run(interstitial SAVE last-era SETTINGS quick_ads.json FRAME 0.05)

# Every load fails: no offer shows and the game plays on.
hexstead_ads_run(no_fill SAVE last-era SETTINGS no_fill.json)
