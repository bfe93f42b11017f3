# How the browser build's cakeshop is linked: cakeshop.js and cakeshop.wasm. The content comes
# in packs the page fetches (tools/web/pack.py, platform/web/content.js), written at the paths
# the game reads them from.
set(CAKE_WEB_PRE_JS "${CMAKE_SOURCE_DIR}/platform/web/cakeshop-pre.js")
set(CAKE_WEB_CONTENT_JS "${CMAKE_SOURCE_DIR}/platform/web/content.js")
set(CAKE_WEB_DEFERRED_JS "${CMAKE_SOURCE_DIR}/platform/web/deferred.js")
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
  # Beside the game's own: the mixer as the game links it, for the browser test that opens every
  # shipped sound with it.
  -sEXPORTED_FUNCTIONS=_main,_cakeshop_drive,_cakeshop_pause,_cakeshop_frames,_cakeshop_draw_whole,_cakeshop_rasters,_Mix_LoadWAV_RW,_Mix_LoadMUS,_Mix_FreeChunk,_Mix_FreeMusic,_SDL_RWFromFile
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  "SHELL:--pre-js ${CAKE_WEB_PRE_JS}"
  "SHELL:--pre-js ${CAKE_WEB_STORE_JS}"
  "SHELL:--pre-js ${CAKE_WEB_CONTENT_JS}"
  "SHELL:--pre-js ${CAKE_WEB_DEFERRED_JS}"
  -sFORCE_FILESYSTEM=1
  # The renderer uses no WebGL extension: enabling every one the browser has, as the context is
  # made, is time the first frame waits for.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
set_property(TARGET cakeshop APPEND PROPERTY LINK_DEPENDS "${CAKE_WEB_PRE_JS}"
  "${CAKE_WEB_STORE_JS}" "${CAKE_WEB_CONTENT_JS}" "${CAKE_WEB_DEFERRED_JS}")

# Small code: linked at the level the code is compiled at, with the libraries' bitcode when
# link-time optimisation is on (WebLibraries.cmake).
target_link_options(cakeshop PRIVATE ${CAKE_WEB_OPT_FLAGS})
# The browser compiles each function of the code at its first call, on the page's thread, and a
# start calls well over a thousand of them, many only a few instructions long: the link's
# optimiser folds those of up to 8 instructions into their callers (it folds 2 by default), a
# fifth fewer functions to compile before the first frame, and fewer bytes too.
target_link_options(cakeshop PRIVATE -sBINARYEN_EXTRA_PASSES=--always-inline-max-function-size=8)

# The code in two (tools/web/split.sh): the link writes the instrumented cakeshop.wasm that
# measures what the first frame runs, and the whole code as cakeshop.wasm.orig to cut by it.
option(CAKE_WEB_SPLIT "Split the browser build's code: the first frame's, and the rest after it" ON)
if(CAKE_WEB_SPLIT)
  target_link_options(cakeshop PRIVATE -sSPLIT_MODULE=1 -Wno-experimental)
endif()

# The real libraries, not emscripten's JavaScript stand-ins: none of their functions may be
# left to the script.
add_custom_command(TARGET cakeshop POST_BUILD
  COMMAND "${CMAKE_SOURCE_DIR}/tools/web/check_linked.sh" "$<TARGET_FILE:cakeshop>"
  VERBATIM)
