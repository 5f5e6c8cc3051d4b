#!/usr/bin/env bash
# Builds the coverage preset, runs every test and writes the coverage of
# the libraries' sources: build/coverage/report/index.html (line by line, with
# each branch) and, on standard output, the branches of FILES (default: the
# format walk, NAMELIST input and OPEN) that no test takes.
#   scripts/coverage.sh [FILE...]
set -eu
cd "$(dirname "$0")/.."
files=${*:-vexil/edit/format_walk.cpp vexil/edit/namelist_input.cpp vexil/io/open.cpp}
scripts/setup.sh
cmake --preset coverage >/dev/null
cmake --build --preset coverage -j"$(nproc)"
find build/coverage -name '*.gcda' -delete
ctest --preset coverage -j"$(nproc)" >build/coverage/ctest.log 2>&1 || { tail -20 build/coverage/ctest.log; exit 1; }
mkdir -p build/coverage/report
# The preset builds with clang, whose counters llvm-cov reads; only the
# libraries' own sources, without the branches the compiler adds for exceptions.
common=(--root . --object-directory build/coverage --gcov-executable "llvm-cov gcov" --exclude-throw-branches)
library=(--filter 'vexil/' --filter 'ombra/' --filter 'host/')
gcovr "${common[@]}" "${library[@]}" --html-details build/coverage/report/index.html --print-summary
echo
echo "Untested branches (line numbers under Missing):"
filters=()
for f in $files; do filters+=(--filter "$f"); done
gcovr "${common[@]}" "${filters[@]}" --branches
