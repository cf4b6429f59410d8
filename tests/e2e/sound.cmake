# End to end through the real mixer: offscreen runs with --sound write what they play to a file through
# SDL's disk audio driver, in step with the game's clock (so a moment of the game is a place in the file),
# and sox measures it: a purchase is heard from the frame it was bought in, and an interstitial silences
# everything until it closes.
set(SOUND_E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e/sound)
set(SOUND_E2E_FILES ${CMAKE_SOURCE_DIR}/tests/e2e/sound)
find_program(HEXSTEAD_SOX sox)

# One run: NAME's data folder made afresh by make_saved_game with SAVE, SETTINGS (a file under tests/e2e)
# as its settings.json, the script tests/e2e/sound/NAME.txt with frames of FRAME seconds; the sound goes to
# e2e/sound/NAME.raw.
function(hexstead_sound_run NAME)
  cmake_parse_arguments(RUN "" "SAVE;SETTINGS;FRAME" "" ${ARGN})
  set(dir ${SOUND_E2E_DIR}/${NAME})
  add_test(NAME e2e_sound_${NAME}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir} ${SOUND_E2E_DIR}/${NAME}.raw)
  add_test(NAME e2e_sound_${NAME}_save COMMAND $<TARGET_FILE:make_saved_game> ${RUN_SAVE} ${dir})
  set(settings ${CMAKE_COMMAND} -E true)
  if(RUN_SETTINGS)
    set(settings ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/e2e/${RUN_SETTINGS} ${dir}/settings.json)
  endif()
  add_test(NAME e2e_sound_${NAME}_settings COMMAND ${settings})
  add_test(NAME e2e_sound_${NAME}
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${SOUND_E2E_DIR}/${NAME}.raw
            SDL_DISKAUDIODELAY=0
            $<TARGET_FILE:hexstead> --offscreen --sound --frame ${RUN_FRAME}
            --script ${SOUND_E2E_FILES}/${NAME}.txt --data-dir ${dir})
  set_tests_properties(e2e_sound_${NAME}_clean PROPERTIES FIXTURES_SETUP sound_${NAME}_clean)
  set_tests_properties(e2e_sound_${NAME}_save PROPERTIES FIXTURES_REQUIRED sound_${NAME}_clean
                                                        FIXTURES_SETUP sound_${NAME}_save)
  set_tests_properties(e2e_sound_${NAME}_settings PROPERTIES FIXTURES_REQUIRED sound_${NAME}_save
                                                            FIXTURES_SETUP sound_${NAME}_dir)
  set_tests_properties(e2e_sound_${NAME} PROPERTIES FIXTURES_REQUIRED sound_${NAME}_dir
                                                   FIXTURES_SETUP sound_${NAME}_run)
endfunction()

if(NOT HEXSTEAD_SOX)
  message(WARNING "sox not found: the end-to-end sound checks are left out (scripts/install-deps.sh installs it)")
  return()
endif()

# The forest beside the capital is bought at 1.76 s (the release of the tap on its buy button); the run
# without the purchase heard the same taps, so the difference is the purchase alone: nothing before, its
# effect right from that frame's buffer, nothing once it has rung out. The music is off in both: a loop is
# no part of what this checks, and on a loaded machine its start was once a buffer apart between the runs.
hexstead_sound_run(purchase SAVE --new-game-tutorial-done SETTINGS sound/no_music.json FRAME 0.02)
hexstead_sound_run(no_purchase SAVE --new-game-tutorial-done SETTINGS sound/no_music.json FRAME 0.02)
add_test(NAME e2e_sound_purchase_heard
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/checks/check_sound.sh ${SOUND_E2E_DIR}/purchase.raw
          --minus ${SOUND_E2E_DIR}/no_purchase.raw silent 0 1.75 sound 1.76 1.8 silent 2.8 3.2)
set_tests_properties(e2e_sound_purchase_heard PROPERTIES FIXTURES_REQUIRED "sound_purchase_run;sound_no_purchase_run")

# The last era: the music plays; the interstitial that comes at 181.8 s silences it (and everything else)
# until it is closed at 183.9 s; then the music goes on.
hexstead_sound_run(ad_pause SAVE --last-era SETTINGS ads/quick_ads.json FRAME 0.05)
add_test(NAME e2e_sound_ad_pause_silent
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/checks/check_sound.sh ${SOUND_E2E_DIR}/ad_pause.raw
          sound 176 181 silent 181.9 183.9 sound 184.2 186)
set_tests_properties(e2e_sound_ad_pause_silent PROPERTIES FIXTURES_REQUIRED sound_ad_pause_run)
