#!/usr/bin/env bash
# Makes tests/fixtures/web/old-progress.db with the desktop's own store, as the page's earlier
# builds kept it (the same SQLite table): the game's keys and, so that its table spans several
# pages, three hundred more. The values go to old-progress.db.json for the test that reads them.
#   tools/web/make_old_store.sh build-test/cakeshop
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../../tests/fixtures/web"
mkdir -p "$out"
rm -f "$out/old-progress.db"*
python3 - "$game" "$out" <<'PY'
import json, subprocess, sys
game, out = sys.argv[1], sys.argv[2]
values = {"level": 6, "ActiveLevel": 5, "CakeShapLock": 2, "CakeColorLock": 3, "CakeCreamLock": 3,
          "ToppingLock": 3, "TopLock": 2, "Demo": 1, "coin": 900, "ConsentSet": 0, "Privacy": 1}
values.update({"extra%03d" % i: (i * 7919) % 100000 - 50000 for i in range(300)})
values["big"] = 2147483647
values["small"] = -2147483648
lines = json.dumps({"op": "setprefs", "prefs": values}) + "\n" + json.dumps({"op": "quit"}) + "\n"
subprocess.run([game, "--drive", "--prefs", out + "/old-progress.db"], input=lines, text=True,
               check=True, stdout=subprocess.DEVNULL)
with open(out + "/old-progress.db.json", "w") as f:
    json.dump(values, f, indent=0, sort_keys=True)
    f.write("\n")
PY
ls -l "$out"
