#!/usr/bin/env bash
# Runs a test program with the library built for one processor level, or skips it (exit 77)
# where the processor lacks that level. A program over libvum.so is started through the dynamic
# loader with the glibc-hwcaps subdirectories it may search limited to that level's (none for the
# baseline), and fails unless the libvum it loaded is that level's build.
#   run_at_level.sh <level> <directory of libvum.so> <program> [arguments...]
set -euo pipefail
level=$1 directory=$2
shift 2
program=$1
loader=$(readelf -l "$program" | sed -n 's/.*program interpreter: \(.*\)]$/\1/p')

# The loader lists the levels it knows, "(supported, searched)" where the processor has them;
# the baseline is not listed.
levels=$("$loader" --help)
if grep -Eq "^ +$level( |$)" <<<"$levels" && ! grep -q "^ *$level (supported" <<<"$levels"; then
    echo "skipped: this processor lacks $level"
    exit 77
fi
if ! readelf -d "$program" | grep -q 'NEEDED.*\[libvum\.so'; then
    exec "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expected=$directory/libvum.so.1
[ -d "$directory/glibc-hwcaps/$level" ] && expected=$directory/glibc-hwcaps/$level/libvum.so.1
status=0
LD_DEBUG=libs LD_DEBUG_OUTPUT=$work/loader "$loader" --glibc-hwcaps-mask "$level" "$@" || status=$?
loaded=$(sed -n 's/.*calling init: \(.*libvum\.so.*\)$/\1/p' "$work"/loader.* | sort -u)
if [ "$(readlink -f "$loaded")" != "$(readlink -f "$expected")" ]; then
    echo "FAIL: loaded ${loaded:-no libvum}, not $expected"
    exit 1
fi
echo "ran with $loaded"
exit $status
