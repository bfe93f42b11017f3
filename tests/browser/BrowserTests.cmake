# The browser tests (label "browser"): the bot with real touches, progress across a reload,
# the same answers as the desktop driver, the phone page, its fit at every screen shape, the
# kept pictures, and the monkey, all against the build in CAKE_WEB_DIR.
find_program(CAKE_NODE node REQUIRED)
find_program(CAKE_NPM npm REQUIRED)
set(web_tools ${CMAKE_SOURCE_DIR}/tools/web)
set(bridge ${web_tools}/cakeshop-web)
set(web_env CAKE_WEB_DIR=${CAKE_WEB_DIR})

# The bridge's node packages, from the committed lock file.
add_test(NAME browser_node_packages
  COMMAND sh -c "test -d node_modules/puppeteer-core || ${CAKE_NPM} ci --no-audit --no-fund"
  WORKING_DIRECTORY ${web_tools})
set_tests_properties(browser_node_packages PROPERTIES FIXTURES_SETUP browser_tools LABELS browser)

add_test(NAME browser_bot_level1_touch
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/bot.py ${bridge} --levels 1)
set_tests_properties(browser_bot_level1_touch PROPERTIES
  ENVIRONMENT "${web_env};CAKE_WEB_REAL_TOUCH=1" TIMEOUT 600)

add_test(NAME browser_progress_kept
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/browser/progress_kept.py ${bridge})
set_tests_properties(browser_progress_kept PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 600)

# The same seed and lines give the same answers in the page as on the desktop.
add_test(NAME browser_same_answers COMMAND ${Python3_EXECUTABLE}
  ${CMAKE_SOURCE_DIR}/tests/browser/same_answers.py $<TARGET_FILE:cakeshop> ${bridge})
set_tests_properties(browser_same_answers PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 600)

add_test(NAME browser_page COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/page.test.js
  ${CMAKE_SOURCE_DIR}/tests/browser/serve.test.js)
set_tests_properties(browser_page PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 600)

# The page fills every screen shape: phones, a tablet, desktop windows, resized and turned.
add_test(NAME browser_fit COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/fit.test.js)
set_tests_properties(browser_fit PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 600)

# The rasterised pictures kept in IndexedDB between loads.
add_test(NAME browser_rasters_kept
  COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/rasters.test.js)
set_tests_properties(browser_rasters_kept PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 600)

# Every sound opened by the page's mixer from the files the page ships.
add_test(NAME browser_sounds
  COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/sounds.test.js)
set_tests_properties(browser_sounds PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 300)

# Every text the game can show is drawable with the font the page ships (Debian's fontTools,
# which tools/web/deps.sh installs; the system's python3 finds it).
add_test(NAME browser_font_covers_texts
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/browser/font_covers_texts.py)
set_tests_properties(browser_font_covers_texts PROPERTIES LABELS browser TIMEOUT 120)

# A first visit over a phone's network, a file that does not come, offline after it, a deploy.
add_test(NAME browser_first_visit
  COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/load.test.js)
set_tests_properties(browser_first_visit PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 900)

# The code in two: the deferred half after the first frame, a call into it before it came, and
# a scene that waits for it.
add_test(NAME browser_deferred_code
  COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/deferred.test.js)
set_tests_properties(browser_deferred_code PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 300)

# The player's progress: one tab plays, failed saves and reads, nothing kept, a coarse clock, a
# damaged store, an earlier version's store, and the page's Content-Security-Policy.
add_test(NAME browser_store COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/store.test.js)
set_tests_properties(browser_store PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 900)

# Chromium killed at random moments after writes: the store is never reset, no write older than
# a second is lost (tools/web/killtest.js --kills 300 for the long run).
add_test(NAME browser_kill_test COMMAND ${CAKE_NODE} ${web_tools}/killtest.js --kills 30)
set_tests_properties(browser_kill_test PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 900)

add_test(NAME browser_monkey
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/monkey.py ${bridge} --events 20000 --seed 7)
set_tests_properties(browser_monkey PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 2400)

set_tests_properties(browser_bot_level1_touch browser_progress_kept browser_same_answers
  browser_page browser_fit browser_rasters_kept browser_first_visit browser_deferred_code browser_store
  browser_kill_test browser_monkey browser_sounds
  PROPERTIES LABELS browser FIXTURES_REQUIRED browser_tools)

# The page in Firefox ESR and WebKitGTK, installed by tools/web/engines.sh: level 1 played from
# an empty store with real input (touches in Firefox, the mouse in WebKitGTK, which has no touch
# events), its progress found after a reload and in a new browser on the same profile; then the
# main menu drawn, the sound woken by a tap, the clock held while hidden, and a start with the
# server gone after a first visit. Not the monkey: Chromium's covers the game.
add_test(NAME browser_engines_installed COMMAND ${web_tools}/engines.sh)
set_tests_properties(browser_engines_installed PROPERTIES FIXTURES_SETUP browser_engines
  LABELS browser)
foreach(engine firefox webkit)
  add_test(NAME browser_${engine}_level1_kept
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/browser/progress_kept.py ${bridge})
  set_tests_properties(browser_${engine}_level1_kept PROPERTIES
    ENVIRONMENT "${web_env};CAKE_WEB_ENGINE=${engine};CAKE_WEB_REAL_TOUCH=1" TIMEOUT 600)
  add_test(NAME browser_${engine}_page
    COMMAND ${CAKE_NODE} --test ${CMAKE_SOURCE_DIR}/tests/browser/engines.test.js)
  set_tests_properties(browser_${engine}_page PROPERTIES
    ENVIRONMENT "${web_env};CAKE_WEB_ENGINE=${engine}" TIMEOUT 600)
  set_tests_properties(browser_${engine}_level1_kept browser_${engine}_page PROPERTIES
    LABELS browser FIXTURES_REQUIRED "browser_tools;browser_engines")
endforeach()
