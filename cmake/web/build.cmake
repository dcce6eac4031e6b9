# The browser build (Emscripten): configured by scripts/web/build.sh with the libraries that
# scripts/web/build-deps.sh compiled from Debian's sources (SWORDPLAY_WEB_DEPS). Two programs:
#   swordplay.html/.js/.wasm/.data   the game in a page (the window, WebGL 2, IndexedDB store)
#   swordplay-node.js/.wasm          the command line for node, real files (NODERAWFS)
# Neither has libcurl nor the icon server: web requests go through the browser's fetch.

set(SWORDPLAY_WEB_DEPS "" CACHE PATH "Folder with the wasm builds of SDL2, SDL2_ttf, freetype, libpng, zlib")
if(NOT SWORDPLAY_WEB_DEPS)
  message(FATAL_ERROR "SWORDPLAY_WEB_DEPS is not set: build with `make web`")
endif()
set(DEPS ${SWORDPLAY_WEB_DEPS})

# The game throws and catches (the command line's parser, JSON reading): the engine's own
# WebAssembly exceptions, which both node and the browser run. libc++ 13 has only the older
# coroutine header, and says so on every coroutine; that notice is not ours to fix.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# The game's own code optimised as one at the link: the game step runs about a sixth faster
# (scripts/web/bench.sh), the module is smaller, and every trace stays the same. WebAssembly's
# SIMD (-msimd128) would gain a few per cent more but keeps the page from loading in browsers
# without it (older phones' Safari among them): left off.
add_compile_options(-flto)
add_link_options(-flto)

# Header-only libraries: Debian's own headers.
add_library(web_headers INTERFACE)
foreach(h nlohmann glm CLI)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing: scripts/install-deps.sh installs it")
  endif()
endforeach()
# Only these folders of /usr/include, so no other system header shadows the wasm libc's.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-headers)
foreach(h nlohmann glm CLI)
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/host-headers/${h})
    file(CREATE_LINK /usr/include/${h} ${CMAKE_BINARY_DIR}/host-headers/${h} SYMBOLIC)
  endif()
endforeach()
target_include_directories(web_headers SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-headers)

add_library(web_png INTERFACE)
target_include_directories(web_png SYSTEM INTERFACE ${DEPS}/include)
target_link_libraries(web_png INTERFACE ${DEPS}/lib/libpng16.a ${DEPS}/lib/libz.a)

file(GLOB ENGINE_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(FILTER ENGINE_SRC EXCLUDE REGEX ".*/engine/web_client\\.cpp$")
add_library(swordplay_engine STATIC ${ENGINE_SRC})
target_include_directories(swordplay_engine PUBLIC ${CMAKE_SOURCE_DIR})
# glibc's float trigonometry ahead of the C library's (scripts/web/glibc-float/).
target_link_libraries(swordplay_engine PUBLIC web_headers web_png ${DEPS}/lib/libglibc_float.a)

file(GLOB PLATFORM_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
add_library(swordplay_platform STATIC ${PLATFORM_SRC})
target_link_libraries(swordplay_platform PUBLIC swordplay_engine)
file(GLOB_RECURSE GAME_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
add_library(swordplay_game STATIC ${GAME_SRC})
target_link_libraries(swordplay_game PUBLIC swordplay_platform)
file(GLOB SCENES_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.cpp)
add_library(swordplay_scenes STATIC ${SCENES_SRC})
target_link_libraries(swordplay_scenes PUBLIC swordplay_game)
file(GLOB APP_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/audio/*.cpp
     ${CMAKE_SOURCE_DIR}/app/render/*.cpp)
list(FILTER APP_SRC EXCLUDE REGEX ".*/app/(main|promo_server|bounded_server|serve_web)\\.cpp$")
list(APPEND APP_SRC ${CMAKE_SOURCE_DIR}/app/web/promo_server_web.cpp
     ${CMAKE_SOURCE_DIR}/app/web/serve_web_web.cpp)
add_library(swordplay_app STATIC ${APP_SRC})
target_link_libraries(swordplay_app PUBLIC swordplay_scenes)

set(WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node,web)

# The command line for node: `node swordplay-node.js run SCRIPT --trace FILE`, real files.
add_executable(swordplay-node ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(swordplay-node PRIVATE swordplay_app)
target_link_options(swordplay-node PRIVATE ${WEB_LINK} -sNODERAWFS=1
                    "--pre-js=${CMAKE_SOURCE_DIR}/web/node_pre.js")
set_target_properties(swordplay-node PROPERTIES SUFFIX ".js" LINK_DEPENDS
                      ${CMAKE_SOURCE_DIR}/web/node_pre.js)

# The game in a page: the window front-end on SDL2 (built from Debian's source), WebGL 2.
add_library(web_sdl INTERFACE)
target_include_directories(web_sdl SYSTEM INTERFACE ${DEPS}/include/SDL2 ${DEPS}/include)
target_link_libraries(web_sdl INTERFACE ${DEPS}/lib/libSDL2_ttf.a ${DEPS}/lib/libfreetype.a
                                        ${DEPS}/lib/libSDL2.a ${DEPS}/lib/libpng16.a ${DEPS}/lib/libz.a)
file(GLOB WINDOW_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/window/*.cpp
     ${CMAKE_SOURCE_DIR}/app/window/gl/*.cpp)
add_library(swordplay_window STATIC ${WINDOW_SRC})
target_link_libraries(swordplay_window PUBLIC swordplay_app web_sdl)

set(SWORDPLAY_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_executable(swordplay ${CMAKE_SOURCE_DIR}/app/web/browser_main.cpp)
target_link_libraries(swordplay PRIVATE swordplay_window)
target_link_options(
  swordplay PRIVATE ${WEB_LINK} -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  "--js-library=${CMAKE_SOURCE_DIR}/web/sdl_runtime.js"
  -sEXPORTED_FUNCTIONS=_main,_swordplay_state,_swordplay_rect -sEXPORTED_RUNTIME_METHODS=ccall
  # The font at the path the window looks for it, packed into swordplay.data.
  "--preload-file=${SWORDPLAY_WEB_FONT}@${SWORDPLAY_WEB_FONT}"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/page_pre.js")
set_target_properties(swordplay PROPERTIES SUFFIX ".js" LINK_DEPENDS
                      "${CMAKE_SOURCE_DIR}/web/page_pre.js;${CMAKE_SOURCE_DIR}/web/sdl_runtime.js")

# The game step's measurement in node and in a browser (scripts/web/bench.sh): level 10's chase,
# timed inside the program, as the native benchmark LiveChase/8 runs it. Not part of `make web`:
# bench.sh builds it.
add_executable(swordplay-bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/app/web/bench_main.cpp)
target_link_libraries(swordplay-bench PRIVATE swordplay_app)
target_link_options(swordplay-bench PRIVATE ${WEB_LINK} "--pre-js=${CMAKE_SOURCE_DIR}/web/bench_pre.js")
set_target_properties(swordplay-bench PROPERTIES SUFFIX ".js" LINK_DEPENDS
                      ${CMAKE_SOURCE_DIR}/web/bench_pre.js)
