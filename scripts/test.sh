#!/usr/bin/env bash
# Builds and runs every test, in a Release build and in a sanitizer build:
# ctest (each case in its own process), then each test binary whole.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in ${PRESETS:-release asan}; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
  scripts/whole-binaries.sh "$preset"
done
