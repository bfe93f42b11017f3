#!/usr/bin/env bash
# Fails when the browser build's script defines any SDL, image, mixer or font function itself:
# emscripten's JavaScript stand-in for SDL took the place of the real library. Given the two
# halves of a split build's code too (tools/web/split.sh), fails when the deferred half needs
# anything the first half does not give it: all of its code then comes from the real libraries
# through the first half.
#
#     tools/web/check_linked.sh cakeshop.js [cakeshop.wasm cakeshop.deferred.wasm]
set -euo pipefail
js="$1"
if stand_ins="$(grep -oE 'function _(SDL|IMG|Mix|TTF)_[A-Za-z0-9_]+\(' "$js" | sort -u)" &&
  [ -n "$stand_ins" ]; then
  echo "check_linked: $js takes these from emscripten's stand-ins, not the real libraries:" >&2
  echo "$stand_ins" >&2
  exit 1
fi
if [ $# -eq 3 ]; then
  node -e '
    const fs = require("fs");
    const [primary, deferred] = process.argv.slice(1).map((f) =>
      new WebAssembly.Module(fs.readFileSync(f)));
    const given = new Set(WebAssembly.Module.exports(primary).map((e) => e.name));
    const missing = WebAssembly.Module.imports(deferred)
        .filter((i) => i.module !== "primary" || !given.has(i.name));
    if (missing.length) {
      console.error("check_linked: the deferred code needs what the first half does not give: " +
        missing.map((i) => i.module + "." + i.name).join(", "));
      process.exit(1);
    }' "$2" "$3"
  echo "check_linked: the deferred code takes all it needs from the first half"
fi
echo "check_linked: SDL, image, mixer and font all come from the real libraries"
