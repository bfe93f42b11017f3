#!/usr/bin/env bash
# Builds the stand-in game into OUT beside the page's files, as tools/web/build.sh lays out a
# real build: for testing the page and the bridge without a WebAssembly build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: make.sh OUT}
mkdir -p "$out"
cp -r "$here/../../../tools/web/page/." "$out/"
cp "$here/cakeshop.js" "$out/"
printf '\0asm\1\0\0\0' >"$out/cakeshop.wasm"
printf 'stub' >"$out/cakeshop.data"
python3 "$here/../../../tools/web/stamp.py" "$out"
