#!/usr/bin/env bash
# The window benchmark, side by side with bare SDL2 (the floor), under Xvfb:
#   - start to the first presented frame of cakeshop against bare_sdl_floor, cold (no pictures
#     kept from an earlier start, so all are rasterised) and warm (read from the raster cache),
#     also on one processor core (as a phone's browser runs the game), where rasterising cannot
#     hide behind SDL opening the window;
#   - one frame of the busiest scene (the topping scene when there is one, everything shown)
#     against bare SDL2 drawing the same textures at the same places;
#   - peak resident memory of the windowed game through a scripted session of every scene.
# Usage: tools/bench_window.sh [build-dir]   (default: build/, the README's Release build, which
# gives the figures that count)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [[ -z ${CAKE_BENCH_IN_XVFB:-} ]]; then
  exec env CAKE_BENCH_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build"
fi

for exe in cakeshop cake_window_bench bare_sdl_floor; do
  [[ -x $build/$exe ]] || { echo "bench_window: build $exe first (cmake --build $build)" >&2; exit 1; }
done
[[ -n ${CAKE_FIGURES:-} ]] || "$root/tools/build_type.sh" "$build"
# No sound card here: the dummy device still loads and mixes every clip, as a real one would.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
runs=11

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Milliseconds to the first presented frame, counted from just before the program starts.
first_frame() {
  CAKE_START_NS=$(date +%s%N) CAKE_EXIT_AFTER_FIRST_FRAME=1 "$@" >"$tmp/out" 2>&1 || true
  local ms
  ms=$(sed -n 's/.*first frame presented after \([0-9.]*\) ms.*/\1/p' "$tmp/out")
  if [[ -z $ms ]]; then
    echo "bench_window: $* showed no frame:" >&2
    cat "$tmp/out" >&2
    exit 1
  fi
  echo "$ms"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
value() { sed -n "s/^$1 //p" "$tmp/draw.txt"; }

# Start: the programs take turns so all see the same machine. The warm cache is filled first.
first_frame "$build/cakeshop" --prefs "$tmp/start.db" --raster-cache "$tmp/warm" >/dev/null
# The start figures of one setting, as "cold warm floor": "$@" runs before each program.
starts() {
  local tag=$1
  shift
  for ((i = 0; i < runs; i++)); do
    first_frame "$@" "$build/bare_sdl_floor" >>"$tmp/floor_$tag"
    rm -rf "$tmp/cold"
    first_frame "$@" "$build/cakeshop" --prefs "$tmp/start.db" --raster-cache "$tmp/cold" \
      >>"$tmp/cold_$tag"
    first_frame "$@" "$build/cakeshop" --prefs "$tmp/start.db" --raster-cache "$tmp/warm" \
      >>"$tmp/warm_$tag"
  done
  echo "$(median <"$tmp/cold_$tag") $(median <"$tmp/warm_$tag") $(median <"$tmp/floor_$tag")"
}
read -r start_cold start_warm start_floor < <(starts all env)
one_core=()
if command -v taskset >/dev/null; then
  read -r -a one_core < <(starts one taskset -c 0)
fi

# Drawing one frame.
"$build/cake_window_bench" --content "$root/content" >"$tmp/draw.txt" ||
  { echo "bench_window: cake_window_bench failed" >&2; exit 1; }
draw_game=$(value draw_game_ms)
draw_floor=$(value draw_floor_ms)

# Memory: every scene there is, loaded in the game's order, settled, tapped about, in the window.
script=$tmp/session.jsonl
for scene in MainMenu SelectionScene CustomerOrder CakeMaking ToppingScene PackingScene ServingScene; do
  [[ -f $root/content/scenes/$scene.json ]] || continue
  echo "{\"op\":\"load\",\"scene\":\"$scene\"}"
  for x in 300 750 1200; do
    for y in 250 500 750; do
      echo "{\"op\":\"step\",\"frames\":20}"
      echo "{\"op\":\"touch\",\"phase\":\"down\",\"at\":[$x,$y],\"space\":\"screen\"}"
      echo "{\"op\":\"touch\",\"phase\":\"up\",\"at\":[$x,$y],\"space\":\"screen\"}"
    done
  done
done >"$script"
echo '{"op":"quit"}' >>"$script"
CAKE_WINDOW_SCRIPT=$script CAKE_REPORT_MEMORY=1 "$build/cakeshop" --prefs "$tmp/session.db" \
  >/dev/null 2>"$tmp/session.log" || true
kb_game=$(sed -n 's/.*peak memory VmHWM:[[:space:]]*\([0-9]*\) kB.*/\1/p' "$tmp/session.log")
kb_floor=$("$build/bare_sdl_floor" 2>&1 | sed -n 's/.*peak memory VmHWM:[[:space:]]*\([0-9]*\) kB.*/\1/p')
mb() { awk -v k="$1" 'BEGIN {if (k > 0) printf "%.1f", k / 1024; else print "-"}'; }

echo
echo "$(sed -n 's/^scene //p' "$tmp/draw.txt"), $(value draw_items) items; renderer $(value renderer)"
printf '%-38s %10s %10s %7s  %s\n' "measure" "game" "floor" "ratio" "target"
printf '%-38s %10s %10s %7s  %s\n' "start to first frame, cold (ms, median)" \
  "$start_cold" "$start_floor" "$(ratio "$start_cold" "$start_floor")" "within 1.5x"
printf '%-38s %10s %10s %7s  %s\n' "start to first frame, warm (ms, median)" \
  "$start_warm" "$start_floor" "$(ratio "$start_warm" "$start_floor")" "within 1.2x"
if ((${#one_core[@]} == 3)); then
  printf '%-38s %10s %10s %7s  %s\n' "  the same on one core, cold (ms)" \
    "${one_core[0]}" "${one_core[2]}" "$(ratio "${one_core[0]}" "${one_core[2]}")" "-"
  printf '%-38s %10s %10s %7s  %s\n' "  the same on one core, warm (ms)" \
    "${one_core[1]}" "${one_core[2]}" "$(ratio "${one_core[1]}" "${one_core[2]}")" "-"
fi
printf '%-38s %10s %10s %7s  %s\n' "draw one frame (ms)" \
  "$draw_game" "$draw_floor" "$(ratio "$draw_game" "$draw_floor")" "within 1.2x"
printf '%-38s %10s %10s %7s  %s\n' "peak memory, scripted session (MB)" \
  "$(mb "$kb_game")" "$(mb "$kb_floor")" "-" "under 64 MB"
echo "(of the game's frame, building the draw list and resolving it: $(value draw_prepare_ms) ms)"
echo "(start: median of $runs runs each; warm reads the pictures kept by an earlier start)"
