#!/usr/bin/env bash
# Serves the browser build in OUT on 127.0.0.1 (port $PORT, or a free one) and prints the
# address; runs until stopped. Sends the build's brotli and gzip copies to browsers that take
# them (Content-Encoding, Vary), the wasm as application/wasm (tools/web/lib/serve.js).
set -euo pipefail
if [ $# -ne 1 ] || [ ! -f "$1/cakeshop.js" ]; then
  echo "usage: tools/web/serve.sh OUT (a folder tools/web/build.sh built)" >&2
  exit 2
fi
command -v node >/dev/null || { echo "serve.sh: needs node (apt-get install nodejs)" >&2; exit 2; }
exec node "$(dirname "${BASH_SOURCE[0]}")/lib/serve.js" "$1"
