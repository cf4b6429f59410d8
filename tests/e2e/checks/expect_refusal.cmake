# cmake -DPROGRAM=... -DARGS="a;b" [-DVIDEO_DRIVER=...] -DEXIT=N -DMESSAGE=regex -P expect_refusal.cmake:
# the program refuses to run with exit code N (a crash does not count) and says why on stderr.
if(DEFINED VIDEO_DRIVER)
  set(ENV{SDL_VIDEODRIVER} "${VIDEO_DRIVER}")
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "expected exit code ${EXIT}, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "stderr does not say \"${MESSAGE}\":\n${err}")
endif()
