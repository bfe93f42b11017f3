#!/usr/bin/env bash
# Build cost figures: clean configure+build (wall, user, sys) of the test configuration, then the
# rebuild after touching one station's source. Usage: tools/build_figures.sh [SOURCE_DIR] [JOBS]
# Give two source folders side by side (e.g. an export of main and this tree) to compare them
# under the same load.
set -euo pipefail
src="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
jobs="${2:-8}"
dir="$(mktemp -d /tmp/cake-figures.XXXXXX)"
trap 'rm -rf "$dir"' EXIT
station="$src/stations/topping/ToppingScene.cpp"
[[ -f "$station" ]] || station="$src/topping/ToppingScene.cpp"  # the tree before the layers

clean() {
  cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAKE_WERROR=ON >/dev/null &&
    cmake --build "$dir" -j"$jobs" >/dev/null
}
TIMEFORMAT='%R %U %S'
read -r wall user sys < <({ time clean; } 2>&1 | tail -1)
touch "$station"
read -r wall1 _ _ < <({ time cmake --build "$dir" -j"$jobs" >/dev/null; } 2>&1 | tail -1)
printf '%-44s %8s %8s %8s\n' "build of $src (-j$jobs)" wall user sys
printf '%-44s %7.0fs %7.0fs %7.0fs\n' "clean configure+build" "$wall" "$user" "$sys"
printf '%-44s %7.1fs\n' "rebuild after touching $(basename "$station")" "$wall1"
printf '%-44s %s\n' "load average while measured" "$(cut -d' ' -f1-3 /proc/loadavg)"
