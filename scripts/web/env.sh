# Sourced by the web build scripts: Debian's emscripten, with what it needs on this system.
#   WEB_BUILD  the build folder (default build-web)
# Debian's emscripten runs its JavaScript tools with node and finds their modules (acorn, ...)
# among Debian's node modules; its own cache is frozen, so the build keeps a writable one whose
# files link to the system's prebuilt libraries.
WEB_BUILD=${WEB_BUILD:-build-web}
mkdir -p "$WEB_BUILD"
WEB_BUILD=$(cd "$WEB_BUILD" && pwd)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE="$WEB_BUILD/em-cache"
export EM_FROZEN_CACHE=0
if [ ! -d "$EM_CACHE/sysroot" ]; then
  rm -rf "$EM_CACHE"
  cp -as /usr/share/emscripten/cache "$EM_CACHE"
  rm -f "$EM_CACHE/cache.lock"
fi
