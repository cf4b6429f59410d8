# The checks written in Python run through HEXSTEAD_PYTHON3_RUN. Without a python3 they are still added, and
# fail saying what is missing: a check that vanishes would let a broken run pass unseen.
find_program(HEXSTEAD_PYTHON3 python3)
if(HEXSTEAD_PYTHON3)
  set(HEXSTEAD_PYTHON3_RUN ${HEXSTEAD_PYTHON3})
else()
  set(HEXSTEAD_PYTHON3_RUN ${CMAKE_COMMAND} -DTOOL=python3 -P ${CMAKE_CURRENT_LIST_DIR}/missing_tool.cmake)
endif()
