#!/usr/bin/env bash
# How much of one core the windowed game uses, under Xvfb with the software renderer:
#   - on the main menu once its title has settled (nothing moves: the screen is still);
#   - in the cake-making scene of the tutorial (the hint arrow bobs, the clock runs).
# Each build folder given gets a row (default: the Release build tools/figures.sh makes).
# Usage: tools/cpu_share.sh [build-dir ...]   (SECONDS_MEASURED=N to measure longer than 10 s)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z ${CAKE_BENCH_IN_XVFB:-} ]]; then
  exec env CAKE_BENCH_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi
builds=("$@")
[[ ${#builds[@]} -gt 0 ]] || builds=("$root/build-release")
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
measured=${SECONDS_MEASURED:-10}
tmp=$(mktemp -d)
game=
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
ticks=$(getconf CLK_TCK)

# The main menu with its notice read; the title's intro and breaths take 8.4 s.
printf '%s\n' '{"op":"setprefs","prefs":{"Privacy":1}}' '{"op":"load","scene":"MainMenu"}' \
  >"$tmp/MainMenu.jsonl"
# The tutorial's first customer, then on to cake making (its Next button shows after about 2 s).
printf '%s\n' '{"op":"setprefs","prefs":{"Privacy":1}}' '{"op":"load","scene":"CustomerOrder"}' \
  '{"op":"step","frames":150}' '{"op":"tap","handler":"CustomerOrder.NextScene"}' \
  >"$tmp/CakeMaking.jsonl"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Percent of one core over the measured seconds, after warm seconds of settling.
share() {
  local exe=$1 scene=$2 warm=$3
  rm -f "$tmp/p.db"*
  CAKE_WINDOW_SCRIPT=$tmp/$scene.jsonl "$exe" --prefs "$tmp/p.db" >/dev/null 2>&1 &
  game=$!
  sleep "$warm"
  local before after
  before=$(cpu_ticks "$game")
  sleep "$measured"
  after=$(cpu_ticks "$game")
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
  awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$measured" \
    'BEGIN {printf "%.1f", (b - a) / t / s * 100}'
}

printf '%-44s %14s %14s\n' "build (CPU, % of one core)" "still MainMenu" "CakeMaking"
for build in "${builds[@]}"; do
  exe=$build/cakeshop
  [[ -x $exe ]] || { echo "cpu_share: build $exe first" >&2; exit 1; }
  printf '%-44s %14s %14s\n' "$build" "$(share "$exe" MainMenu 10)" "$(share "$exe" CakeMaking 4)"
done
