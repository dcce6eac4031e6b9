#!/usr/bin/env bash
# The Debian packages the web build and its tests need, installed only when some are missing:
# emscripten (the compiler), dpkg-dev (unpacks the source packages the wasm libraries are built
# from), chromium (the headless browser of the page test), and the header-only libraries.
set -eu
packages=(emscripten dpkg-dev chromium nlohmann-json3-dev libglm-dev libcli11-dev
  fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
echo "web install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
