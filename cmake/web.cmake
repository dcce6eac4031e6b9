# The web build's tests: `make test` builds build-web/ first (`make web`), then these compare the
# node build's scenario runs with the native program's and drive the page in headless chromium.
# They test the web build, not this program's memory use: left out of the sanitizer build.
set(SWORDPLAY_WEB_BUILD ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The web build's folder (make web)")
find_program(NODE_PROGRAM node)
if(NOT SWORDPLAY_SANITIZE AND NODE_PROGRAM)
  add_test(NAME web.node_scenarios
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/node_scenarios.sh $<TARGET_FILE:swordplay>
                   ${SWORDPLAY_WEB_BUILD}/swordplay-node.js 2)
  add_test(NAME web.page
           COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/tests/web/page_test.mjs
                   $<TARGET_FILE:swordplay> ${SWORDPLAY_WEB_BUILD}
                   ${SWORDPLAY_WEB_BUILD}/npm/node_modules/puppeteer-core)
  # Long tests start first under `ctest -j`.
  set_tests_properties(web.node_scenarios web.page PROPERTIES TIMEOUT 900 COST 200)
elseif(SWORDPLAY_SANITIZE)
  message(STATUS "web.* tests left out of the sanitizer build: the web build is made by emscripten "
                 "without the checkers; `make test` runs them")
endif()
