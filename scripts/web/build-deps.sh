#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, libpng, SDL2, freetype, SDL2_ttf) for
# WebAssembly from Debian's source packages. Emscripten's own "ports" download their sources from
# elsewhere; these come through apt, with a private apt configuration in the build folder that
# adds the source lines (the system's apt sources are left as they are). The result is kept in
# $WEB_BUILD/deps/<versions>/ and reused while the source versions stay the same.
# Prints the install folder on the last line of stdout.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
jobs=${JOBS:-$(nproc)}
packages=(zlib libpng1.6 libsdl2 freetype libsdl2-ttf)
# glibc's single-precision trigonometry (scripts/web/glibc-float/): the browser build computes
# what the native build computes. Only its source is downloaded; a few files are compiled.

apt_dir="$WEB_BUILD/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# The same archives as the system's, as source lines, signed by Debian's keyring.
suites=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$apt_dir/sources/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suites-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root)
if [ -z "$(ls "$apt_dir/lists" 2>/dev/null | grep -v partial)" ] ||
  [ -n "$(find "$apt_dir/lists" -maxdepth 0 -mtime +1)" ]; then
  apt-get "${apt_opts[@]}" update -qq >&2
fi

# The key: every source version, so a new Debian upload rebuilds and an unchanged one does not.
versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | awk '/^Version:/ {print $2}' | sort -V | tail -1)
  [ -n "$v" ] || { echo "build-deps: no source package $p" >&2; exit 1; }
  versions+="$p=$v "
done
v=$(apt-cache "${apt_opts[@]}" showsrc glibc | awk '/^Version:/ {print $2}' | sort -V | tail -1)
versions+="glibc=$v "
float_dir="$here/glibc-float"
versions+="glibc-float=$(cat "$float_dir"/wrappers.c "$float_dir"/shim/*.h | sha256sum | cut -c1-12) "
key=$(echo "$versions" | sha256sum | cut -c1-16)
prefix="$WEB_BUILD/deps/$key"
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi
echo "build-deps: building $versions into $prefix" >&2
src="$WEB_BUILD/deps/src-$key"
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"
(cd "$src" && apt-get "${apt_opts[@]}" source -qq "${packages[@]}" >&2)
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_build() {  # SOURCE_DIR NAME [cmake options...]
  local source=$1 name=$2
  shift 2
  emcmake cmake -S "$source" -B "$src/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$src/build-$name" -j "$jobs" >&2
  cmake --install "$src/build-$name" >&2
}

# zlib's own configure script (Debian's zlib source leaves out the files its CMake build lists).
(cd "$(dir_of zlib)" && emconfigure ./configure --static --prefix="$prefix" >&2 &&
  emmake make -j "$jobs" libz.a >&2 && emmake make install >&2)
cmake_build "$(dir_of libpng1.6)" png -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_build "$(dir_of libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF
cmake_build "$(dir_of freetype)" freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_build "$(dir_of libsdl2-ttf)" sdl2ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# glibc's float functions: the files of sysdeps/ieee754/flt-32 that sinf, cosf, sincosf, tanf,
# atanf, atan2f and acosf are made of, compiled as glibc compiles them (no fused multiply-add on
# wasm, as on an x86-64 without it).
(cd "$src" && apt-get "${apt_opts[@]}" source --download-only -qq glibc >&2)
flt=glibc-*/sysdeps/ieee754/flt-32
files=(s_sinf.c s_cosf.c s_sincosf.c s_sincosf.h s_sincosf_data.c sincosf_poly.h math_config.h
  e_acosf.c e_atan2f.c s_atanf.c s_tanf.c k_tanf.c)
mkdir -p "$src/glibc-float"
tar -xf "$src"/glibc_*.orig.tar.xz -C "$src/glibc-float" --wildcards \
  $(for f in "${files[@]}"; do printf '%s ' "$flt/$f"; done)
fdir=$(echo "$src"/glibc-float/$flt)
flags=(-O2 -fno-builtin -I"$float_dir/shim" -I"$fdir")
objs=()
for f in s_sinf:-DSINF=sinf s_cosf:-DCOSF=cosf s_sincosf:-DSINCOSF=sincosf s_sincosf_data: \
  e_acosf: e_atan2f: s_atanf: s_tanf: k_tanf:; do
  name=${f%%:*} define=${f#*:}
  emcc "${flags[@]}" $define -c "$fdir/$name.c" -o "$src/glibc-float/$name.o" >&2
  objs+=("$src/glibc-float/$name.o")
done
emcc "${flags[@]}" -c "$float_dir/wrappers.c" -o "$src/glibc-float/wrappers.o" >&2
objs+=("$src/glibc-float/wrappers.o")
emar rcs "$prefix/lib/libglibc_float.a" "${objs[@]}"

echo "$versions" >"$prefix/versions"
touch "$prefix/.done"
rm -rf "$src"
echo "$prefix"
