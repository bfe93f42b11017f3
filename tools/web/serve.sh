#!/usr/bin/env bash
# Serves the browser build in OUT on 127.0.0.1 (port $PORT, or a free one) and prints the
# address; runs until stopped.
set -euo pipefail
if [ $# -ne 1 ] || [ ! -f "$1/cakeshop.js" ]; then
  echo "usage: tools/web/serve.sh OUT (a folder tools/web/build.sh built)" >&2
  exit 2
fi
port="${PORT:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}"
echo "http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory "$1" "$port"
