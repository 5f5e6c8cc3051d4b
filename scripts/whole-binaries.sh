#!/usr/bin/env bash
# Runs every test binary of a built preset (default release) as one process,
# in shuffled order and twice: state one test leaves behind in the run time
# must not change another's result.  ctest runs each case in its own process
# and cannot see that.
#   scripts/whole-binaries.sh [PRESET]
set -eu
cd "$(dirname "$0")/.."
preset=${1:-release}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:handle_abort=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in vexil_tests ombra_tests vexil_internal_tests ombra_internal_tests; do
  bin=build/$preset/tests/$t
  [ -x "$bin" ] || continue
  log=build/$preset/$t.whole.log
  if timeout 900 "$bin" --gtest_shuffle --gtest_repeat=2 >"$log" 2>&1; then
    echo "$preset $t whole, shuffled, twice: $(grep -c '^\[       OK' "$log") cases passed"
  else
    echo "$preset $t whole, shuffled, twice: FAILED ($(grep -m1 -o 'seed of [0-9]*' "$log"))"
    grep '^\[  FAILED' "$log" | sort -u | head -20
    status=1
  fi
done
exit $status
