#!/usr/bin/env bash
# Installs what the build needs on a Debian machine, when it is missing.  The
# one list of the project's packages: compilers (gcc and clang, 32-bit),
# GoogleTest, the GNU Fortran reference, clang's sanitizer and fuzzer run time,
# llvm-cov and gcovr for coverage, pkg-config for the install check, the
# Hershey glyph data and the SVG renderer and image comparison of the picture test.
set -eu
packages="g++-multilib cmake googletest gfortran-multilib clang libclang-rt-14-dev llvm gcovr pkgconf hershey-fonts-data librsvg2-bin imagemagick"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages:$missing (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq $missing >/dev/null
