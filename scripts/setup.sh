#!/usr/bin/env bash
# Installs what the build needs on a Debian machine, when it is missing.
set -eu
packages="g++-multilib cmake googletest gfortran-multilib hershey-fonts-data librsvg2-bin imagemagick"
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
