#!/usr/bin/env bash
# `make web`: the browser build and the node build of the command line, into build-web/.
set -eu
cd "$(dirname "$0")/../.."
source scripts/web/env.sh
jobs=${JOBS:-$(nproc)}
deps=$(scripts/web/build-deps.sh | tail -1)
emcmake cmake -S . -B "$WEB_BUILD/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSWORDPLAY_WEB_DEPS="$deps" >/dev/null
cmake --build "$WEB_BUILD/cmake" -j "$jobs"
for f in "$WEB_BUILD"/cmake/swordplay-node.{js,wasm} "$WEB_BUILD"/cmake/swordplay.{js,wasm,data}; do
  [ -f "$f" ] && cp "$f" "$WEB_BUILD/"
done
if [ -f "$WEB_BUILD/cmake/swordplay.js" ]; then cp web/index.html "$WEB_BUILD/index.html"; fi
echo "web: $WEB_BUILD/index.html and $WEB_BUILD/swordplay-node.js"
