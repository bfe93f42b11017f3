#!/usr/bin/env bash
# Says which build the figures come from: its folder and build type, with a warning when it is
# not a Release build (the figures that count are taken on one).
#   tools/build_type.sh BUILD_DIR
set -euo pipefail
build=${1:?build folder}
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
echo "measuring the ${type:-unknown} build in $build"
if [[ $type != Release ]]; then
  echo "(not a Release build: these figures are not the ones to quote)"
fi
