#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target (or those named) for
# SECONDS seconds (default 20) from its committed seeds, with its dictionary.
# New inputs go to build/fuzz/corpus/NAME, findings to build/fuzz/findings/:
# the script fails if any target found one.
#   scripts/fuzz.sh [SECONDS [NAME...]]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=${*:-format_write format_read input_fields list_input namelist_input unformatted_records
  ombra_format ombra_input_fields ombra_list_input ombra_namelist_input ombra_unformatted}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
# clang's build exports exactly the names gcc's does.
for lib in vexil ombra; do
  tests/exports/check_exports.sh build/fuzz/lib$lib.so build/fuzz/$lib.exports
done
# The sanitizer run time is a shared library loaded after libstdc++.
export ASAN_OPTIONS=${ASAN_OPTIONS:-verify_asan_link_order=0:handle_abort=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TMPDIR=${TMPDIR:-/tmp}
failed=""
for name in $targets; do
  corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  log=build/fuzz/$name.log
  if build/fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -dict=fuzz/"$name".dict -artifact_prefix="$findings"/ \
       "$corpus" fuzz/corpus/"$name" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), $(grep -c . <(ls "$corpus")) inputs"
  else
    echo "fuzz $name: FINDING (see $log and $findings)"
    grep -E 'ERROR|runtime error|SUMMARY' "$log" | head -5
    failed="$failed $name"
  fi
done
[ -z "$failed" ] || { echo "fuzz findings in:$failed" >&2; exit 1; }
