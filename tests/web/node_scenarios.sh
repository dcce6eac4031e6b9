#!/usr/bin/env bash
# Every scenario of tests/scenarios, run by the native program and by the node build: the traces
# and exit statuses must be the same, byte for byte. The two promo scenarios whose server cannot
# be reached check the connection failure's own message, which libcurl writes natively and the
# browser build writes itself ("Failed to connect to HOST port N: ..."): for them every line but
# the one carrying that message is compared.
# Usage: node_scenarios.sh NATIVE_BINARY NODE_SCRIPT [JOBS]
set -u
native=$1
nodejs=$2
jobs=${3:-$(nproc)}
cd "$(dirname "$0")/../.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run_one() {  # SCENARIO: writes OUT/<name>.{native,node}.{trace,status}
  local s=$1 rel=${1#tests/scenarios/} extra=""
  local name=${rel//\//.}
  case "$rel" in engine/*) extra="--test-scenes" ;; esac
  local env=()
  case "$rel" in
    promo/offline_backoff.scenario | promo/unreachable.scenario)
      env=(SWORDPLAY_PROMO_LIST_URL=http://127.0.0.1:1/list) ;;
    promo/no_list.scenario) env=(SWORDPLAY_PROMO_LIST_URL=) ;;
  esac
  env "${env[@]}" "$native" run "$s" $extra --trace "$out/$name.native.trace" \
    >"$out/$name.native.out" 2>&1
  echo $? >"$out/$name.native.status"
  env "${env[@]}" node "$nodejs" run "$s" $extra --trace "$out/$name.node.trace" \
    >"$out/$name.node.out" 2>&1
  echo $? >"$out/$name.node.status"
}
export -f run_one
export native nodejs out
find tests/scenarios -name '*.scenario' | sort | xargs -P "$jobs" -I{} bash -c 'run_one {}'

failed=0
count=0
for status in "$out"/*.native.status; do
  name=$(basename "$status" .native.status)
  count=$((count + 1))
  a=$out/$name.native.trace b=$out/$name.node.trace
  case "$name" in
    promo.offline_backoff.scenario | promo.unreachable.scenario)
      # The line with the failure's own message (libcurl's words natively) is left out.
      grep -v 'Failed to connect to' "$a" >"$a.cmp" 2>/dev/null
      grep -v 'Failed to connect to' "$b" >"$b.cmp" 2>/dev/null
      a=$a.cmp b=$b.cmp ;;
  esac
  if ! cmp -s "$status" "$out/$name.node.status"; then
    echo "FAIL $name: exit status native $(cat "$status"), node $(cat "$out/$name.node.status")"
    sed 's/^/  node: /' "$out/$name.node.out" | head -5
    failed=$((failed + 1))
  elif ! cmp -s "$a" "$b"; then
    echo "FAIL $name: the traces differ"
    diff "$a" "$b" | head -10 | sed 's/^/  /'
    failed=$((failed + 1))
  fi
done
echo "node scenarios: $count run, $failed differ"
[ "$failed" -eq 0 ] && [ "$count" -gt 0 ]
