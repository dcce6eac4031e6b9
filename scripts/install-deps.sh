#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -eu
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libcli11-dev libglm-dev libcurl4-openssl-dev libpng-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core xvfb xauth clang
  libgles-dev libegl-dev libgl1-mesa-dri)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
