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
