# How the browser build's cakeshop is linked: cakeshop.js, cakeshop.wasm and cakeshop.data (the
# content folder and the game's font, preloaded at the paths the game reads them from).
set(CAKE_WEB_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
if(NOT EXISTS "${CAKE_WEB_FONT}")
  message(FATAL_ERROR "missing ${CAKE_WEB_FONT} (Debian package fonts-comfortaa)")
endif()
set(CAKE_WEB_PRE_JS "${CMAKE_SOURCE_DIR}/platform/web/cakeshop-pre.js")
set(CAKE_WEB_STORE_JS "${CMAKE_SOURCE_DIR}/platform/web/store.js")

target_compile_definitions(cakeshop PRIVATE CAKE_BUILD_CONTENT_DIR="/content"
  CAKE_INSTALL_CONTENT_DIR="/content")
set_target_properties(cakeshop PROPERTIES SUFFIX ".js")
target_link_options(cakeshop PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  # Without these the page dies when sound opens.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json"
  -sEXPORTED_FUNCTIONS=_main,_cakeshop_drive,_cakeshop_pause,_cakeshop_frames,_cakeshop_draw_whole,_cakeshop_rasters
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  "SHELL:--pre-js ${CAKE_WEB_PRE_JS}"
  "SHELL:--pre-js ${CAKE_WEB_STORE_JS}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${CAKE_WEB_FONT}@${CAKE_WEB_FONT}")
set_property(TARGET cakeshop APPEND PROPERTY LINK_DEPENDS "${CAKE_WEB_PRE_JS}")
set_property(TARGET cakeshop APPEND PROPERTY LINK_DEPENDS "${CAKE_WEB_STORE_JS}")

# The real libraries, not emscripten's JavaScript stand-ins: none of their functions may be
# left to the script.
add_custom_command(TARGET cakeshop POST_BUILD
  COMMAND "${CMAKE_SOURCE_DIR}/tools/web/check_linked.sh" "$<TARGET_FILE:cakeshop>"
  VERBATIM)
