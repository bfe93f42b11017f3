#!/usr/bin/env bash
# Fails when the browser build's script defines any SDL, image, mixer or font function itself:
# emscripten's JavaScript stand-in for SDL took the place of the real library.
set -euo pipefail
js="$1"
if stand_ins="$(grep -oE 'function _(SDL|IMG|Mix|TTF)_[A-Za-z0-9_]+\(' "$js" | sort -u)" &&
  [ -n "$stand_ins" ]; then
  echo "check_linked: $js takes these from emscripten's stand-ins, not the real libraries:" >&2
  echo "$stand_ins" >&2
  exit 1
fi
echo "check_linked: SDL, image, mixer and font all come from the real libraries"
