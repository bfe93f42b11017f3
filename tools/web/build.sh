#!/usr/bin/env bash
# Builds the game for the browser into the folder OUT: cakeshop.js, cakeshop.wasm (the code the
# main menu's first frame runs) and cakeshop.deferred.wasm (the rest: tools/web/split.sh), the
# content in packs (content-*.pack, content-index.js) and the page's files (tools/web/page/), each
# compressible file with its .gz and .br copies beside it. Installs the toolchain and builds the
# libraries first when they are not there yet (tools/web/deps.sh).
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
# CAKE_WEB_SPLIT=0 keeps the code in one piece (tools/web/split.sh).
split="${CAKE_WEB_SPLIT:-1}"
case "$split" in 0) split_opt=OFF ;; 1) split_opt=ON ;; *)
  echo "CAKE_WEB_SPLIT must be 0 or 1, not $split" >&2; exit 2 ;;
esac

prefix="$("$here/deps.sh" | tail -1)"
# Debian's emscripten looks for its node modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs
start=$(date +%s)
mkdir -p "$build"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKE_WERROR=ON \
  -DCAKE_WEB_DEPS="$prefix" -DCAKE_WEB_SPLIT="$split_opt" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
# The content the page ships (Ogg sounds, the font cut to the game's glyphs), which the
# loader's steps below pack.
/usr/bin/python3 "$here/webcontent.py" "$root/content" "$build/web-content"
cmake --build "$build" -j"$jobs" --target cakeshop
echo "web: game built in $(( $(date +%s) - start )) s" >&2

mkdir -p "$out"
# ---- the content's packs, the stamp and the compressed copies (loader) ----
# brotli makes the copies a host sends to browsers that ask for them; terser (node-terser)
# shortens the script's local names.
apt_install() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "web: installing $*" >&2
  $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "$@" >&2 || {
    $sudo apt-get update -qq &&
      $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "$@" >&2; }
}
command -v brotli >/dev/null || apt_install brotli
[ -d /usr/share/nodejs/terser ] || apt_install node-terser
# What an earlier build left: its preloaded content and its compressed copies.
rm -f "$out/cakeshop.data" "$out/cakeshop.deferred.wasm"
find "$out" \( -name '*.gz' -o -name '*.br' \) -delete
cp "$build/cakeshop.js" "$build/cakeshop.wasm" "$out/"
node "$here/minify.js" "$out/cakeshop.js"
cp -R "$here/page/." "$out/"
python3 "$here/pack.py" "$build/web-content" "$out"
if [ "$split" = 1 ]; then
  # The site plays the instrumented code once, then takes the two halves; the index counts them.
  "$here/split.sh" "$build" "$out"
  python3 "$here/pack.py" "$build/web-content" "$out" 2>/dev/null
fi
# The offline cache is named by the build's bytes: a new build fills a new cache.
python3 "$here/stamp.py" "$out"
find "$out" -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' -o -name '*.wasm' \
  -o -name '*.pack' -o -name '*.webmanifest' -o -name '*.json' -o -name '*.svg' \) -print0 |
  xargs -0 -n 1 -P "$jobs" sh -c 'gzip -9 -n -k -f "$0" && brotli -q 11 -k -f "$0"'
for f in "$out"/cakeshop.* "$out"/content-*.pack; do
  case "$f" in *.gz|*.br) continue ;; esac
  printf 'web: %-34s %9d bytes, %9d gzip, %9d br\n' "$(basename "$f")" "$(stat -c %s "$f")" \
    "$(stat -c %s "$f.gz")" "$(stat -c %s "$f.br")" >&2
done
# ---- end of the loader's steps ----
echo "web: built into $out" >&2
