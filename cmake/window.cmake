# The window front-end (app/window/, `swordplay play`): built only where SDL2 and SDL2_ttf are
# found through pkg-config; without them `swordplay play` says it is not part of the build.
option(SWORDPLAY_WITH_WINDOW "Build the window front-end when SDL2 and SDL2_ttf are found" ON)
if(SWORDPLAY_WITH_WINDOW)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_TTF IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(GLESV2 IMPORTED_TARGET glesv2)
endif()

if(SWORDPLAY_WITH_WINDOW AND SDL2_FOUND AND SDL2_TTF_FOUND AND GLESV2_FOUND)
  # The window draws with OpenGL ES 3.0 (app/window/gl/), its 2D painter when no context is had.
  file(GLOB WINDOW_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/window/*.cpp
       ${CMAKE_SOURCE_DIR}/app/window/gl/*.cpp)
  add_library(swordplay_window STATIC ${WINDOW_SRC})
  target_link_libraries(swordplay_window PUBLIC swordplay_app PkgConfig::SDL2 PkgConfig::SDL2_TTF
                                                PkgConfig::GLESV2)
  target_link_libraries(swordplay PRIVATE swordplay_window)
  target_compile_definitions(swordplay PRIVATE SWORDPLAY_WINDOW=1)

  # The window's tests open windows: they run under a virtual X server (xvfb-run), as one test so
  # that one server serves them all.
  file(GLOB WINDOW_TEST_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/window/*.cpp)
  find_program(XVFB_RUN xvfb-run)
  if(WINDOW_TEST_SRC)
    add_executable(test_window ${WINDOW_TEST_SRC})
    target_link_libraries(test_window PRIVATE swordplay_window GTest::gtest GTest::gmock
                                              GTest::gtest_main)
    target_compile_definitions(test_window PRIVATE SWORDPLAY_BINARY="$<TARGET_FILE:swordplay>"
                                                   SWORDPLAY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(test_window swordplay)
    if(XVFB_RUN)
      add_test(NAME window COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                                   $<TARGET_FILE:test_window>)
      # The software renderer: the same pixels on every machine, and no graphics driver in the
      # process for the sanitizers to report on. The test is the suite's longest (some 10 s, far
      # more under the sanitizers): its cost makes `ctest -j` start it first rather than last.
      set_tests_properties(
        window PROPERTIES TIMEOUT 600 COST 100 ENVIRONMENT
        "SDL_RENDER_DRIVER=software;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/window/lsan.supp")
    else()
      message(STATUS "xvfb-run not found: the window's tests are left out")
    endif()
  endif()

  if(TARGET swordplay_bench)
    file(GLOB WINDOW_BENCH_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/window/*.cpp)
    if(WINDOW_BENCH_SRC)
      add_executable(swordplay_window_bench ${WINDOW_BENCH_SRC})
      target_link_libraries(swordplay_window_bench PRIVATE swordplay_window
                                                           benchmark::benchmark_main)
      set_target_properties(swordplay_window_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                              ${CMAKE_BINARY_DIR}/bench)
    endif()
  endif()
else()
  message(STATUS "SDL2, SDL2_ttf or GLESv2 not found: `swordplay play` is left out of this build")
endif()
