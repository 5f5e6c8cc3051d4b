#!/usr/bin/env bash
# Builds the libraries and runs the demonstration program.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target demo
build/release/examples/demo
cmake --build --preset release -j"$(nproc)" --target hershey_demo
build/release/examples/hershey_demo build/release/examples
