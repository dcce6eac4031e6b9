# The sample cross-promotion folder (list.json and icons), written at build time by a small tool
# so that `swordplay promo-server` has something to serve without --dir.
set(SWORDPLAY_PROMO_SAMPLE_DIR ${CMAKE_BINARY_DIR}/promo-sample)

set_property(SOURCE ${CMAKE_SOURCE_DIR}/app/promo_server.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             SWORDPLAY_PROMO_SAMPLE_DIR="${SWORDPLAY_PROMO_SAMPLE_DIR}")

add_executable(swordplay_make_promo_sample ${CMAKE_SOURCE_DIR}/app/tools/make_promo_sample.cpp)
target_link_libraries(swordplay_make_promo_sample PRIVATE swordplay_app)

add_custom_command(
  OUTPUT ${SWORDPLAY_PROMO_SAMPLE_DIR}/list.json
  COMMAND swordplay_make_promo_sample ${SWORDPLAY_PROMO_SAMPLE_DIR}
  DEPENDS swordplay_make_promo_sample
  COMMENT "Writing the sample promo folder"
  VERBATIM)
add_custom_target(swordplay_promo_sample ALL DEPENDS ${SWORDPLAY_PROMO_SAMPLE_DIR}/list.json)
add_dependencies(swordplay swordplay_promo_sample)

# `make fuzz`: builds the libFuzzer targets of fuzz/ with clang (skipped when clang is absent) and
# runs each for a bounded time.
set(SWORDPLAY_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs under `make fuzz`")
add_custom_target(
  fuzz
  COMMAND ${CMAKE_COMMAND} -E env FUZZ_SECONDS=${SWORDPLAY_FUZZ_SECONDS}
          FUZZ_BUILD=${CMAKE_BINARY_DIR}/fuzz ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh
  USES_TERMINAL
  COMMENT "Fuzzing for ${SWORDPLAY_FUZZ_SECONDS} s per target")

# The promo scenarios point the game at a loopback port where nothing listens (connections are
# refused at once), or at no list at all.
foreach(t scenario.promo.offline_backoff.scenario scenario.promo.unreachable.scenario)
  if(TEST ${t})
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "SWORDPLAY_PROMO_LIST_URL=http://127.0.0.1:1/list")
  endif()
endforeach()
if(TEST scenario.promo.no_list.scenario)
  set_tests_properties(scenario.promo.no_list.scenario PROPERTIES ENVIRONMENT "SWORDPLAY_PROMO_LIST_URL=")
endif()
