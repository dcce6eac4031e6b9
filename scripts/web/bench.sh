#!/usr/bin/env bash
# The game step natively and in the web build (node): the same live level-10 script, best of
# three runs each, less each program's start-up (its --help). Prints both and the ratio.
# Usage: scripts/web/bench.sh [NATIVE_BINARY] [NODE_SCRIPT]
set -eu
cd "$(dirname "$0")/../.."
native=${1:-build/swordplay}
nodejs=${2:-build-web/swordplay-node.js}
script=bench/web/level10_live.scenario
best() {  # COMMAND...: the shortest of three wall times, in seconds
  local b=999
  for _ in 1 2 3; do
    local s e
    s=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    e=$(date +%s.%N)
    b=$(echo "$b $s $e" | awk '{t = $3 - $2; print (t < $1 ? t : $1)}')
  done
  echo "$b"
}
n=$(best "$native" run "$script")
n0=$(best "$native" --help)
w=$(best node "$nodejs" run "$script")
w0=$(best node "$nodejs" --help)
awk -v n="$n" -v n0="$n0" -v w="$w" -v w0="$w0" 'BEGIN {
  a = n - n0; b = w - w0;
  printf "level 10 live, 36000 steps: native %.3f s (%.1f us a step), node %.3f s (%.1f us a step): %.2fx\n",
    a, a / 36000 * 1e6, b, b / 36000 * 1e6, b / a }'
