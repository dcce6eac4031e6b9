#!/usr/bin/env bash
# The game step natively, in node and in headless chromium: the same fixed work in each, level
# 10's arena in the live world with its eight enemies chasing the player, timed inside the
# program after a warm-up, best of several rounds. Natively it is the benchmark LiveChase/8
# (bench/live_chase_bench.cpp); in the web builds app/web/bench_main.cpp steps it the same way.
# Prints each build's time a frame and the ratios to native, with the machine's load.
# Usage: scripts/web/bench.sh [NATIVE_BUILD_DIR] [WEB_BUILD_DIR] [RUNS]
set -eu
cd "$(dirname "$0")/../.."
native_build=$(realpath "${1:-build}")
WEB_BUILD=${2:-build-web}
runs=${3:-3}
source scripts/web/env.sh
jobs=${JOBS:-4}

cmake --build "$native_build" --target swordplay swordplay_bench -j "$jobs" >/dev/null
n=$("$native_build/bench/swordplay_bench" --benchmark_filter='^LiveChase/8$' \
  --benchmark_repetitions="$((runs + 2))" --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /^"LiveChase\/8"$/ { t = $4 + 0; if (!b || t < b) b = t } END { printf "%.2f", b }')
echo "native   $n us a frame (LiveChase/8, best of $((runs + 2)))"

cmake --build "$WEB_BUILD/cmake" --target swordplay-bench -j "$jobs" >/dev/null
cp "$WEB_BUILD"/cmake/swordplay-bench.{js,wasm} "$WEB_BUILD/"
ratio() { awk -v a="$1" -v b="$n" 'BEGIN { printf "%.2f", a / b }'; }
w=999999
for _ in $(seq "$runs"); do
  t=$(node "$WEB_BUILD/swordplay-bench.js" | sed -n 's/.*: \([0-9.]*\) us a frame.*/\1/p')
  w=$(awk -v a="$t" -v b="$w" 'BEGIN { print (a < b ? a : b) }')
done
echo "node     $w us a frame ($(ratio "$w")x native)"

puppeteer=$WEB_BUILD/npm/node_modules/puppeteer-core
if [ -d "$puppeteer" ] && command -v chromium >/dev/null; then
  line=$(node scripts/web/bench_page.mjs "$native_build/swordplay" "$WEB_BUILD" "$puppeteer" "$runs")
  c=$(echo "$line" | sed -n 's/.*: \([0-9.]*\) us a frame.*/\1/p')
  echo "chromium $c us a frame ($(ratio "$c")x native)"
else
  echo "chromium: not measured (no chromium, or no puppeteer-core: scripts/web/install-test-deps.sh)"
fi
echo "load: $(uptime | sed 's/.*load average/load average/')"
