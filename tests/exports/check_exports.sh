#!/usr/bin/env bash
# check_exports.sh LIBRARY.so LIST: the library defines exactly the names in LIST.
set -eu
lib=$1 list=$2
defined=$(nm -D --defined-only "$lib" | awk '{print $NF}' | sed 's/@.*//' \
          | grep -vxE '_init|_fini|_edata|_end|__bss_start' | sort -u)
wanted=$(grep . "$list" | sort -u)
missing=$(comm -23 <(printf '%s\n' "$wanted") <(printf '%s\n' "$defined") | grep . || true)
extra=$(comm -13 <(printf '%s\n' "$wanted") <(printf '%s\n' "$defined") | grep . || true)
[ -n "$missing" ] && printf 'listed but not exported:\n%s\n' "$missing"
[ -n "$extra" ] && printf 'exported but not listed:\n%s\n' "$extra"
[ -z "$missing" ] && [ -z "$extra" ]
