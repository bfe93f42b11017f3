# The libraries of the browser build, built static from Debian's sources by tools/web/deps.sh
# into CAKE_WEB_DEPS. Each is linked by its file: a `-lSDL2_mixer` would switch on one of
# emscripten's downloading ports, and a missing archive would leave the game on emscripten's
# JavaScript stand-in for SDL, which links but misbehaves.
set(CAKE_WEB_DEPS "" CACHE PATH "Prefix of the browser build's libraries (tools/web/deps.sh)")
if(NOT IS_DIRECTORY "${CAKE_WEB_DEPS}/lib")
  message(FATAL_ERROR "CAKE_WEB_DEPS must name the prefix tools/web/deps.sh printed")
endif()

# name: the target the game links; archive: the file under lib/; then what it needs.
function(cake_web_library name archive)
  set(file "${CAKE_WEB_DEPS}/lib/${archive}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "missing ${file}: run tools/web/deps.sh")
  endif()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE "${file}" ${ARGN})
  target_include_directories(${name} SYSTEM INTERFACE "${CAKE_WEB_DEPS}/include"
    "${CAKE_WEB_DEPS}/include/SDL2")
endfunction()

cake_web_library(SDL2::SDL2 libSDL2.a)
cake_web_library(cake_web_freetype libfreetype.a)
cake_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
cake_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
cake_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a cake_web_freetype SDL2::SDL2)
cake_web_library(box2d::box2d libbox2d.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${CAKE_WEB_DEPS}/include")

# A caught exception (a bad driver line) must not end the game: exceptions on, everywhere.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# Small code: the figures measured each lever (README, "In a phone's browser"). The libraries are
# bitcode compiled for size (tools/web/deps.sh); with link-time optimisation the game's link
# optimises them with the game's code and leaves out what it never calls.
set(CAKE_WEB_OPT "Os" CACHE STRING "Optimisation level of the browser build (O2, O3, Os, Oz)")
option(CAKE_WEB_LTO "Link-time optimisation in the browser build" ON)
set(CAKE_WEB_OPT_FLAGS -${CAKE_WEB_OPT})
if(CAKE_WEB_LTO)
  list(APPEND CAKE_WEB_OPT_FLAGS -flto)
endif()
add_compile_options(${CAKE_WEB_OPT_FLAGS})
