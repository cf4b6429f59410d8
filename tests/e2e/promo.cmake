# End to end: the promotional scenes as the program plays them. They keep their hands off the player's
# files, and scene 1 recorded to a video is exactly its frames, with the final text after 18.5 s.
set(PROMO_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e/promo)
include(${CMAKE_SOURCE_DIR}/tests/e2e/checks/python.cmake)

# A player's save and analytics file are byte for byte the same after both scenes ran on their folder.
add_test(NAME e2e_promo_leaves_player_files_alone
  COMMAND bash -c [=[
    set -e
    dir=$2/player; rm -rf "$dir"
    "$1" "$dir" >/dev/null
    "$0" --headless --seconds 3 --data-dir "$dir" >/dev/null
    echo '{"time":1,"session":"s","name":"kept","parameters":[]}' >>"$dir/analytics.jsonl"
    before=$(cd "$dir" && sha256sum SaveData.db analytics.jsonl)
    "$0" --scene promo1 --headless --seconds 20 --frame 0.1 --data-dir "$dir" >/dev/null
    "$0" --scene promo2 --headless --seconds 40 --frame 0.1 --data-dir "$dir" >/dev/null
    after=$(cd "$dir" && sha256sum SaveData.db analytics.jsonl)
    [ "$before" = "$after" ] || { echo "changed:"; echo "$before"; echo "$after"; exit 1; }]=]
    $<TARGET_FILE:hexstead> $<TARGET_FILE:make_saved_game> ${PROMO_DIR})

# Only the levels the program knows start: a name is never a path.
add_test(NAME e2e_promo_unknown_scene_refused
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead>
          "-DARGS=--scene;../scenes/promo1;--headless;--data-dir;${PROMO_DIR}/unknown" -DEXIT=2
          [=[-DMESSAGE=--scene takes main, demo, promo1 or promo2, not "\.\./scenes/promo1"]=]
          -P ${CMAKE_SOURCE_DIR}/tests/e2e/checks/expect_refusal.cmake)

# A folder target takes numbered PNGs, one a frame of 1/--record-fps seconds.
add_test(NAME e2e_promo_record_png_series
  COMMAND bash -c [=[
    set -e
    out=$1/frames; rm -rf "$out"
    "$0" --scene promo2 --offscreen --seconds 0.5 --record-fps 10 --record "$out/" --data-dir "$1/png-data" 2>/dev/null
    [ "$(ls "$out" | wc -l)" -eq 5 ] && [ -f "$out/frame_000005.png" ] && "$0" --check-png "$out/frame_000005.png"]=]
    $<TARGET_FILE:hexstead> ${PROMO_DIR})

# Scene 1 at 540x960 and 30 frames a second, checked with ffprobe: its whole 20 s in the optimised build;
# under the sanitizers, which run several times slower, its first second only.
if(HEXSTEAD_SANITIZE)
  set(PROMO_VIDEO_SECONDS 1)
  set(PROMO_VIDEO_FRAMES 30)
  set(PROMO_VIDEO_CHECKS "")
else()
  set(PROMO_VIDEO_SECONDS 20)
  set(PROMO_VIDEO_FRAMES 600)
  # The final text's card over the map: not there at 18 s, there at 19.5 s.
  set(PROMO_VIDEO_CHECKS 18.0 60 190 !1F2A36 19.5 60 190 1F2A36)
endif()
add_test(NAME e2e_promo1_record_video
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead>
          "-DARGS=--scene;promo1;--offscreen;--seconds;${PROMO_VIDEO_SECONDS};--record;${PROMO_DIR}/promo1.mp4;--data-dir;${PROMO_DIR}/video-data"
          -DEXIT=0 "-DMESSAGE=Recorded ${PROMO_VIDEO_FRAMES} frames" -P ${CMAKE_SOURCE_DIR}/tests/e2e/checks/expect_refusal.cmake)
add_test(NAME e2e_promo1_video_checked
  COMMAND ${HEXSTEAD_PYTHON3_RUN} ${CMAKE_SOURCE_DIR}/tests/e2e/checks/check_video.py ${PROMO_DIR}/promo1.mp4 540 960
          ${PROMO_VIDEO_FRAMES} ${PROMO_VIDEO_SECONDS} ${PROMO_VIDEO_CHECKS})
set_tests_properties(e2e_promo1_record_video PROPERTIES FIXTURES_SETUP promo1_video)
set_tests_properties(e2e_promo1_video_checked PROPERTIES FIXTURES_REQUIRED promo1_video)

# The recorder is refused where nothing is drawn, and beside --frame, which would change its frame length;
# a refused run makes no video.
function(hexstead_record_refusal NAME ARGS MESSAGE)
  add_test(NAME e2e_promo_record_refused_${NAME}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:hexstead>
            "-DARGS=${ARGS};--record;${PROMO_DIR}/refused_${NAME}.mp4" -DEXIT=2 "-DMESSAGE=${MESSAGE}"
            -DNO_FILE=${PROMO_DIR}/refused_${NAME}.mp4 -P ${CMAKE_SOURCE_DIR}/tests/e2e/checks/expect_refusal.cmake)
endfunction()
hexstead_record_refusal(headless --headless "--headless draws nothing, so it has nothing to --record")
hexstead_record_refusal(frame "--offscreen;--frame;0.1"
  "--record makes frames of 1/--record-fps seconds, so it takes no --frame")
hexstead_record_refusal(fps "--offscreen;--record-fps;0"
  "--record-fps needs a number of frames a second from 1 to 240, not \"0\"")
