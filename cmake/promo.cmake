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
