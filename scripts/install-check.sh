#!/usr/bin/env bash
# Installs a built tree (default build/release) into a staging prefix and builds
# examples/demo.c against the installed run time twice, through the CMake
# package and through pkg-config; both programs must run to their STOP.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name libvexil.so -print -quit)")
echo "installed: $(cd "$prefix" && find . -name 'lib*.so*' -o -name '*.pc' -o -name 'vexilConfig.cmake' | sort | tr '\n' ' ')"

run_demo() {  # run_demo PROGRAM: runs in its own directory (it writes files there)
  mkdir -p "$work/run" && (cd "$work/run" && LD_LIBRARY_PATH="$libdir" "$1") >"$work/out" 2>&1
  grep -q "STOP: demo finished" "$work/out" || { cat "$work/out"; echo "demo failed: $1" >&2; exit 1; }
}

# A 32-bit project, as every caller of these libraries is.
cmake -S examples/installed -B "$work/cmake" -DCMAKE_C_FLAGS=-m32 -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
run_demo "$work/cmake/demo"
echo "find_package(vexil): demo ran"

export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
cc examples/demo.c -o "$work/demo_pc" $(pkg-config --cflags --libs vexil)
run_demo "$work/demo_pc"
echo "pkg-config vexil: demo ran"

# The Debian package holds the same tree under /usr.
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vexil-runtime_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/lib32/libvexil.so.1 ./usr/lib32/libombra.so.1 ./usr/include/vexil/vexil/frame.h \
         ./usr/lib/cmake/vexil/vexilConfig.cmake ./usr/lib32/pkgconfig/vexil.pc; do
  grep -q " $f" <<<"$contents" || { echo "$deb lacks $f" >&2; exit 1; }
done
echo "cpack: $(basename "$deb")"
