# cmake -DPROGRAM=... -DARGS="a;b" [-DVIDEO_DRIVER=...] -DEXIT=N -DMESSAGE=regex [-DSTREAM=stdout]
#   [-DNO_FILE=path] -P expect_refusal.cmake:
# the program refuses to run with exit code N exactly (a crash does not count) and says why on stderr (or on
# STREAM), in a line that MESSAGE matches; NO_FILE, when given, is a file the refused run must not have made.
# With EXIT=0 it checks a run that must succeed and report MESSAGE.
if(DEFINED NO_FILE)
  file(REMOVE "${NO_FILE}")
endif()
if(DEFINED VIDEO_DRIVER)
  set(ENV{SDL_VIDEODRIVER} "${VIDEO_DRIVER}")
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "expected exit code ${EXIT}, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
set(said "${err}")
if(STREAM STREQUAL "stdout")
  set(said "${out}")
elseif(DEFINED STREAM AND NOT STREAM STREQUAL "stderr")
  message(FATAL_ERROR "STREAM is stdout or stderr, not \"${STREAM}\"")
else()
  set(STREAM stderr)
endif()
if(NOT said MATCHES "${MESSAGE}")
  message(FATAL_ERROR "${STREAM} does not say \"${MESSAGE}\":\n${said}")
endif()
if(DEFINED NO_FILE AND EXISTS "${NO_FILE}")
  message(FATAL_ERROR "the refused run made ${NO_FILE}")
endif()
