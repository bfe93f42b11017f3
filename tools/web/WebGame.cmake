# How the browser build's cakeshop is linked: cakeshop.js, cakeshop.wasm and cakeshop.data (the
# page's content folder, preloaded at the path the game reads it from).
# The content the page ships, made from content/ by tools/web/webcontent.py (build.sh runs it).
set(CAKE_WEB_CONTENT "${CMAKE_BINARY_DIR}/web-content" CACHE PATH "The page's content folder")
set(CAKE_WEB_PRE_JS "${CMAKE_SOURCE_DIR}/platform/web/cakeshop-pre.js")

target_compile_definitions(cakeshop PRIVATE CAKE_BUILD_CONTENT_DIR="/content"
  CAKE_INSTALL_CONTENT_DIR="/content")
set_target_properties(cakeshop PROPERTIES SUFFIX ".js")
target_link_options(cakeshop PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  # Without these the page dies when sound opens.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json"
  # Beside the game's own: the mixer as the game links it, for the browser test that opens every
  # shipped sound with it.
  -sEXPORTED_FUNCTIONS=_main,_cakeshop_drive,_cakeshop_pause,_cakeshop_frames,_cakeshop_draw_whole,_cakeshop_rasters,_Mix_LoadWAV_RW,_Mix_LoadMUS,_Mix_FreeChunk,_Mix_FreeMusic,_SDL_RWFromFile
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  "SHELL:--pre-js ${CAKE_WEB_PRE_JS}"
  "SHELL:--preload-file ${CAKE_WEB_CONTENT}@/content")
set_property(TARGET cakeshop APPEND PROPERTY LINK_DEPENDS "${CAKE_WEB_PRE_JS}"
  "${CAKE_WEB_CONTENT}.stamp")

# Small code: linked at the level the code is compiled at, with the libraries' bitcode when
# link-time optimisation is on (WebLibraries.cmake).
target_link_options(cakeshop PRIVATE ${CAKE_WEB_OPT_FLAGS})

# The real libraries, not emscripten's JavaScript stand-ins: none of their functions may be
# left to the script.
add_custom_command(TARGET cakeshop POST_BUILD
  COMMAND "${CMAKE_SOURCE_DIR}/tools/web/check_linked.sh" "$<TARGET_FILE:cakeshop>"
  VERBATIM)
