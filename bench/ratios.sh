#!/bin/bash
# Times each formatted benchmark and the 16-byte unformatted one beside its
# floor (bench/floor: the same bytes by plain means) and beside the same
# program under gfortran -m32 -O2, and prints run time / floor and run
# time / gfortran from the median wall time of RUNS runs each, taken in turn.
# Usage: bench/ratios.sh [BENCH_BUILD_DIR [RUNS]]   (default build/bench/bench, 5)
set -euo pipefail
bin=$(cd "${1:-build/bench/bench}" && pwd)
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Milliseconds of wall time of one run of the command.
run_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# The run time and the floor must make the same bytes.
"$bin/bench_write_formatted" v.dat && "$bin/floor_write_formatted" f.dat && cmp -s v.dat f.dat ||
  { echo "formatted WRITE: the floor's bytes differ" >&2; exit 1; }
"$bin/bench_write_list" v.dat && "$bin/floor_write_list" f.dat && cmp -s v.dat f.dat ||
  { echo "list-directed WRITE: the floor's bytes differ" >&2; exit 1; }
rm -f v.dat f.dat
"$bin/bench_input_records" write

row() {
  local name=$1 vexil=$2 floor=$3 gf=$4 v=() f=() g=()
  for ((i = 0; i < runs; ++i)); do
    v+=("$(run_ms $vexil)")
    f+=("$(run_ms $floor)")
    if [[ -x ${gf%% *} ]]; then g+=("$(run_ms $gf)"); fi
  done
  local mv mf mg=""
  mv=$(printf '%s\n' "${v[@]}" | median)
  mf=$(printf '%s\n' "${f[@]}" | median)
  [[ ${#g[@]} -gt 0 ]] && mg=$(printf '%s\n' "${g[@]}" | median)
  awk -v n="$name" -v v="$mv" -v f="$mf" -v g="$mg" 'BEGIN {
    printf "%-28s %8d %8d %8s %8.2f %8s\n", n, v, f, (g == "" ? "-" : g), v / (f > 0 ? f : 1),
           (g == "" || g == 0 ? "-" : sprintf("%.2f", v / g)) }'
}

printf "%-28s %8s %8s %8s %8s %8s\n" "10^6 records" "vexil" "floor" "gfortran" "v/floor" "v/gf"
printf "%-28s %8s %8s %8s\n" "" "ms" "ms" "ms"
row "formatted WRITE" "$bin/bench_write_formatted" "$bin/floor_write_formatted" "$bin/gf_write_formatted"
row "list-directed WRITE" "$bin/bench_write_list" "$bin/floor_write_list" "$bin/gf_write_list"
row "formatted READ" "$bin/bench_input_records formatted" "$bin/floor_input_records" \
  "$bin/gf_input_records formatted"
row "unformatted 16-byte records" "$bin/bench_unformatted_io small u.dat" "$bin/floor_unformatted_io u.dat" \
  "$bin/gf_unformatted_io small u.dat"
