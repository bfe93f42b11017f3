#!/usr/bin/env bash
# Splits the browser build's code in two: cakeshop.wasm with only what the main menu's first
# frame and a player's first taps there run, and cakeshop.deferred.wasm with the rest, which the
# page fetches after the first frame (platform/web/deferred.js). Which functions run is measured,
# not listed: the instrumented build (the link's cakeshop.wasm, -sSPLIT_MODULE) is played in
# headless Chromium by tools/web/split_profile.js, and wasm-split cuts the link's uninstrumented
# cakeshop.wasm.orig by that profile.
#
#     tools/web/split.sh BUILD OUT   (run by tools/web/build.sh; OUT holds the site with the
#                                     instrumented cakeshop.wasm, which is replaced)
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: tools/web/split.sh BUILD OUT" >&2
  exit 2
fi
build="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
orig="$build/cakeshop.wasm.orig"
if [ ! -f "$orig" ]; then
  echo "split: no $orig: link with -DCAKE_WEB_SPLIT=ON" >&2
  exit 1
fi
for tool in wasm-split node; do
  command -v "$tool" >/dev/null || {
    echo "split: no $tool: apt-get install --no-install-recommends binaryen nodejs" >&2
    exit 1
  }
done
(cd "$here" && { [[ -d node_modules/puppeteer-core ]] || npm ci --no-audit --no-fund >/dev/null; })

profile="$build/split.profile"
node "$here/split_profile.js" "$out" "$profile.first" "$profile.again"
wasm-split --merge-profiles "$profile.first" "$profile.again" -o "$profile"
# The primary's new exports get a prefix the link's minified names never use.
wasm-split --enable-mutable-globals --enable-exception-handling --export-prefix=% "$orig" --profile="$profile" \
  -o1 "$out/cakeshop.wasm" -o2 "$out/cakeshop.deferred.wasm"
"$here/check_linked.sh" "$build/cakeshop.js" "$out/cakeshop.wasm" "$out/cakeshop.deferred.wasm"
echo "split: $(stat -c %s "$out/cakeshop.wasm") bytes before the first frame," \
  "$(stat -c %s "$out/cakeshop.deferred.wasm") after it (of $(stat -c %s "$orig"))" >&2
