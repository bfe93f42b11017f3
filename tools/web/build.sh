#!/usr/bin/env bash
# Builds the game for the browser into the folder OUT: cakeshop.js, cakeshop.wasm,
# cakeshop.data (the content, preloaded) and the page's files (tools/web/page/). Installs the
# toolchain and builds the libraries first when they are not there yet (tools/web/deps.sh).
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: tools/web/build.sh OUT" >&2
  exit 2
fi
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${CAKE_WEB_BUILD:-$root/build-web}"
jobs="${CAKE_JOBS:-$(nproc)}"

prefix="$("$here/deps.sh" | tail -1)"
# Debian's emscripten looks for its node modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs
start=$(date +%s)
mkdir -p "$build"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKE_WERROR=ON \
  -DCAKE_WEB_DEPS="$prefix" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
# The content the page ships (Ogg sounds, the font cut to the game's glyphs): made before the
# code's link while the link preloads it.
/usr/bin/python3 "$here/webcontent.py" "$root/content" "$build/web-content"
cmake --build "$build" -j"$jobs" --target cakeshop
echo "web: game built in $(( $(date +%s) - start )) s" >&2

mkdir -p "$out"
cp "$build/cakeshop.js" "$build/cakeshop.wasm" "$build/cakeshop.data" "$out/"
cp -R "$here/page/." "$out/"
# The offline cache is named by the build's bytes: a new build fills a new cache.
python3 "$here/stamp.py" "$out"
for f in "$out"/cakeshop.*; do
  printf 'web: %-16s %9d bytes, %9d gzip\n' "$(basename "$f")" "$(stat -c %s "$f")" \
    "$(gzip -9c "$f" | wc -c)" >&2
done
echo "web: built into $out" >&2
