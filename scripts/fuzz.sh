#!/usr/bin/env bash
# Builds every fuzz/*.cpp with clang's libFuzzer and AddressSanitizer and runs each for a bounded
# time. Skips (exit 0) when clang++ is not installed; exits 1 when a target crashes.
#
# A target lists what it needs in comment lines of its own source (inside "// clang-format off"
# so that long seed lines stay whole):
#   // fuzz-sources: engine/png_image.cpp game/promo/*.cpp   (repo paths or patterns; default
#                                                            engine/*.cpp)
#   // fuzz-libs: libpng libcurl                              (pkg-config names)
#   // fuzz-seed: <base64>                                    (one seed input per line)
#
# Environment: FUZZ_SECONDS (default 60) per target, FUZZ_BUILD (default build-fuzz), CXX_FUZZ
# (default clang++), FUZZ_TARGETS (names to run, default all).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-$root/build-fuzz}
cxx=${CXX_FUZZ:-clang++}

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz: $cxx not found; skipping the fuzz targets (install clang to run them)"
  exit 0
fi

shopt -s nullglob
targets=("$root"/fuzz/*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in fuzz/"
  exit 0
fi

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -I"$root" -Wall -Wextra)
mkdir -p "$build/obj"

# Compiles a repo source into an instrumented object; prints the object path. Each source is
# compiled once per run and per set of flags (targets share objects), never taken from an earlier
# run, so no stale object can hide a change in a header.
declare -A compiled=()
compile() {
  local src=$1 key obj
  key="$src|$extra_cflags"
  obj="$build/obj/${1//\//_}.$(printf '%s' "$extra_cflags" | cksum | cut -d' ' -f1).o"
  if [ -z "${compiled[$key]:-}" ]; then
    # shellcheck disable=SC2086
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link,address $extra_cflags -c "$root/$src" -o "$obj" >&2
    compiled[$key]=1
  fi
  echo "$obj"
}

directive() {  # directive FILE NAME: the words of every "// fuzz-NAME:" line
  sed -n "s|^// fuzz-$2:[[:space:]]*||p" "$1" | tr '\n' ' '
}

# A name in FUZZ_TARGETS that matches no target is a mistake, not an empty run that passes.
for wanted in ${FUZZ_TARGETS:-}; do
  if [ ! -f "$root/fuzz/$wanted.cpp" ]; then
    echo "fuzz: no target named $wanted (the targets are the names of fuzz/*.cpp)" >&2
    exit 2
  fi
done

status=0
total_crashes=0
for target in "${targets[@]}"; do
  name=$(basename "$target" .cpp)
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  sources=$(directive "$target" sources)
  [ -z "${sources// /}" ] && sources="engine/*.cpp"
  # shellcheck disable=SC2086
  sources=$(cd "$root" && printf '%s\n' $sources | sort -u | tr '\n' ' ')  # patterns expand here
  libs=$(directive "$target" libs)
  extra_cflags=""
  extra_ldflags=""
  if [ -n "${libs// /}" ]; then
    # shellcheck disable=SC2086
    extra_cflags=$(pkg-config --cflags $libs)
    # shellcheck disable=SC2086
    extra_ldflags=$(pkg-config --libs $libs)
  fi

  echo "fuzz: building $name"
  objects=()
  for src in $sources; do
    objects+=("$(compile "$src")")
  done
  binary="$build/$name"
  # shellcheck disable=SC2086
  "$cxx" "${flags[@]}" -fsanitize=fuzzer,address $extra_cflags "$target" "${objects[@]}" \
    $extra_ldflags -lpthread -o "$binary"

  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  i=0
  while read -r seed; do
    [ -z "$seed" ] && continue
    echo "$seed" | base64 -d >"$corpus/seed-$i" 2>/dev/null || rm -f "$corpus/seed-$i"
    i=$((i + 1))
  done < <(sed -n 's|^// fuzz-seed:[[:space:]]*||p' "$target")

  log="$build/$name.log"
  echo "fuzz: running $name for ${seconds}s"
  set +e
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log" | tail -1)
  crashes=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)
  if [ "$rc" -ne 0 ] && [ "$crashes" -eq 0 ]; then crashes=1; fi
  echo "fuzz: $name: runs ${runs:-unknown}, crashes $crashes, corpus $(find "$corpus" -type f | wc -l) inputs"
  if [ "$crashes" -ne 0 ]; then
    echo "fuzz: $name failed; log $log, inputs in $artifacts"
    tail -30 "$log"
    status=1
    total_crashes=$((total_crashes + crashes))
  fi
done
echo "fuzz: done, $total_crashes crash(es)"
exit $status
