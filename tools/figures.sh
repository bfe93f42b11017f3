#!/usr/bin/env bash
# The figures, measured on this machine in one run, side by side:
#   - one frame of game logic in each scene, headless (median and 99th percentile, µs), and
#     the scene change time;
#   - the bot's run through every level (wall time, game time played per wall second);
#   - start to first frame, drawing and peak memory of the windowed game against bare SDL2
#     (tools/bench_window.sh, under Xvfb);
#   - the share of a core the windowed game uses on a still screen and in play
#     (tools/cpu_share.sh, under Xvfb);
#   - the size of the installed game (binary plus content).
# Usage: tools/figures.sh [build-dir]   (default: build/, the README's Release build; a folder
# that is not configured yet is configured as Release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
build=$(cd "$build" && pwd)
cmake --build "$build" -j"$(nproc)" --target cakeshop cake_scene_times cake_window_bench bare_sdl_floor >/dev/null
"$root/tools/build_type.sh" "$build"

echo "== game logic per frame and scene change (headless)"
"$build/cake_scene_times" "$root/content" 1200

echo
echo "== the bot's run through every level"
python3 "$root/tools/bot.py" "$build/cakeshop" | tail -n 1

echo
echo "== the windowed game against bare SDL2"
CAKE_FIGURES=1 "$root/tools/bench_window.sh" "$build"

echo
echo "== CPU share of one core in the window (tools/cpu_share.sh, under Xvfb)"
"$root/tools/cpu_share.sh" "$build"

echo
echo "== installed size"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
strip "$prefix/bin/cakeshop" 2>/dev/null || true
bin=$(du -sb "$prefix/bin" | cut -f1)
content=$(du -sb "$prefix/share/cakeshop" | cut -f1)
awk -v b="$bin" -v c="$content" 'BEGIN {
  printf "binary %.2f MB, content %.2f MB, total %.2f MB (target under 10 MB)\n", b / 1e6, c / 1e6, (b + c) / 1e6 }'

# ---- the browser build ----
# The same figures for the browser build, when one exists: tools/web/build.sh OUT, then
# CAKE_WEB_DIR=OUT tools/figures.sh.
if [[ -n ${CAKE_WEB_DIR:-} && -f $CAKE_WEB_DIR/cakeshop.wasm ]]; then
  echo
  (cd "$root/tools/web" && { [[ -d node_modules/puppeteer-core ]] || npm ci --no-audit --no-fund >/dev/null; })
  node "$root/tools/web/figures.js" "$CAKE_WEB_DIR"
fi
# ---- end of the browser build ----
