# The game as a web page: hexstead.html (the shell page), hexstead.js, hexstead.wasm and hexstead.data (the
# content folder, fonts included). The save lives in the browser's IndexedDB (pre.js).
set(HEXSTEAD_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set_target_properties(hexstead PROPERTIES SUFFIX ".html")
target_link_options(hexstead PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=['FS','ccall']
  -lidbfs.js
  --shell-file ${HEXSTEAD_WEB_DIR}/shell.html
  --pre-js ${HEXSTEAD_WEB_DIR}/pre.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/README.md")
set_property(TARGET hexstead APPEND PROPERTY LINK_DEPENDS ${HEXSTEAD_WEB_DIR}/shell.html ${HEXSTEAD_WEB_DIR}/pre.js)

# The same program for Node, headless, reading the source tree's content directly (for timing a simulation
# as wasm against the native build): cmake --build --preset web --target hexstead_node, then
# node --no-experimental-fetch build/web/hexstead_node.js --headless --seconds N (this emscripten fetches
# its wasm with fetch wherever there is one, and Node's fetch takes no file paths).
add_executable(hexstead_node ${HEXSTEAD_APP_SOURCES})
target_include_directories(hexstead_node PRIVATE ${HEXSTEAD_LAYER_everything})
target_link_libraries(hexstead_node PRIVATE hexstead_engine hexstead_host)
target_link_options(hexstead_node PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The unit tests for Node, on the real file system like hexstead_node: cmake --build --preset web --target
# hexstead_tests_node, then node --no-experimental-fetch build/web/hexstead_tests_node.js (scripts/web.sh test
# runs it). Left out: the files about other processes (the program run, killed and signalled from outside,
# two copies racing for one save), the desktop sound, which the page does not build, and the printf writer of
# numbers held to the standard's floating-point to_chars, which this library lacks.
find_package(GTest REQUIRED)
set(HEXSTEAD_NODE_TEST_SOURCES ${HEXSTEAD_TEST_SOURCES})
foreach(left_out core/saved_whole_test platform/save_store_race_test render/sdl_audio_test
    platform/number_chars_test)
  list(REMOVE_ITEM HEXSTEAD_NODE_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/${left_out}.cpp)
endforeach()
hexstead_unit_tests(hexstead_tests_node ${HEXSTEAD_NODE_TEST_SOURCES})
target_link_options(hexstead_tests_node PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1)
