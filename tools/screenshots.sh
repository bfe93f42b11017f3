#!/usr/bin/env bash
# Takes a picture of each of the game's seven scenes with the driver's screenshot op, into
# docs/screenshots/<Scene>.png, from a fresh store; the main menu twice, with the privacy notice
# of the first start (MainMenuNotice.png) and, once it is read, the menu itself (MainMenu.png).
# Scenes that do not load are skipped.
# Needs no display.   Usage: tools/screenshots.sh [path/to/cakeshop]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/cakeshop}
out=$root/docs/screenshots
scenes=(MainMenu SelectionScene CustomerOrder CakeMaking ToppingScene PackingScene ServingScene)
steps=4          # step ops per scene, so motions settle
frames=30        # frames per step

if [[ ! -x $bin ]]; then
  echo "screenshots: no game at $bin (build it, or give its path)" >&2
  exit 1
fi
mkdir -p "$out"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The driver answers one line per line; a coprocess lets us skip a scene whose load failed.
coproc DRIVER { "$bin" --drive 2>"$log"; }
ask() {
  echo "$1" >&"${DRIVER[1]}"
  IFS= read -r -t 60 answer <&"${DRIVER[0]}" || { echo "screenshots: the game stopped:" >&2; cat "$log" >&2; exit 1; }
}

settle() {
  for ((i = 0; i < steps; i++)); do ask "{\"op\":\"step\",\"frames\":$frames}"; done
}
shoot() {
  ask "{\"op\":\"screenshot\",\"path\":\"$out/$1.png\"}"
  if [[ $answer == *'"ok":true'* ]]; then
    echo "wrote docs/screenshots/$1.png"
  else
    echo "no picture of $1: $answer"
    return 1
  fi
}

taken=0
for scene in "${scenes[@]}"; do
  ask "{\"op\":\"load\",\"scene\":\"$scene\"}"
  if [[ $answer != *'"ok":true'* ]]; then
    echo "skipped $scene: $answer"
    continue
  fi
  settle
  if [[ $scene == MainMenu ]]; then
    shoot MainMenuNotice
    ask '{"op":"tap","name":"PrivacyOkBtn"}'
    settle
  fi
  shoot "$scene" && taken=$((taken + 1))
done
ask '{"op":"quit"}'
wait "$DRIVER_PID" 2>/dev/null
echo "$taken of ${#scenes[@]} scenes"
