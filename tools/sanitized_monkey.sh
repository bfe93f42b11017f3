#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder and runs
# the monkey on it; any sanitizer report fails the run.
#   tools/sanitized_monkey.sh BUILD_DIR [EVENTS] [SEED]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"
events="${2:-20000}"
seed="${3:-7}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAKE_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target cakeshop >/dev/null
log="$build/monkey-game.log"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=66"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
python3 "$here/tools/monkey.py" "$build/cakeshop" --events "$events" --seed "$seed" --game-log "$log" || status=$?
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"; then
  echo "sanitizer report:"
  grep -E -A30 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" | head -80
  exit 1
fi
exit $status
