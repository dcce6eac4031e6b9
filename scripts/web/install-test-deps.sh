#!/usr/bin/env bash
# The page test's browser driver: npm's puppeteer-core, at a version whose engines field takes
# this machine's node (20), into build-web/npm/. It drives Debian's chromium; it never downloads a
# browser of its own.
set -eu
cd "$(dirname "$0")/../.."
dir=${WEB_BUILD:-build-web}/npm
version=24.9.0
if [ -f "$dir/node_modules/puppeteer-core/package.json" ] &&
  grep -q "\"version\": \"$version\"" "$dir/node_modules/puppeteer-core/package.json"; then
  exit 0
fi
mkdir -p "$dir"
[ -f "$dir/package.json" ] || echo '{"private": true}' >"$dir/package.json"
npm install --prefix "$dir" --no-audit --no-fund --save-exact "puppeteer-core@$version"
