#!/usr/bin/env bash
# Installs the build into an empty prefix and uses it as an outside project would: the exported
# symbols are exactly the functions of vum.h, the installed programs start, a C program finds
# the library through find_package(Vum) and through pkg-config, and, when the Python module is
# built, Python imports it from the prefix and it uses the prefix's libvum.
#   install_test.sh <build dir> <example source dir> <libdir relative to the prefix>
#                   [<python> <site-packages relative to the prefix>]
set -euo pipefail
build=$1 example=$2 libdir=$3 python=${4:-} pythondir=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
library=$prefix/$libdir/libvum.so
[ -L "$library" ] || fail "no libvum.so link in $prefix/$libdir"

exported=$(nm -D --defined-only "$library" | awk '{print $3}' | sed 's/@.*//' | sort -u)
declared=$(grep -oE '\bVUM[A-Za-z]+\(' "$prefix/include/vum/vum.h" | tr -d '(' | sort -u)
[ "$exported" = "$declared" ] || fail "exported symbols differ from vum.h:
$(diff <(echo "$declared") <(echo "$exported"))"

"$prefix/bin/vum-impedance" --help > /dev/null || fail "installed vum-impedance does not start"

# A 50 cm tube of radius 0.75 cm with an open end peaks where it is a quarter wavelength long:
# c / 4(L + 0.61 r) = 170 Hz lossless at 20 °C; the boundary layer lowers it by 1-2 %.
check_resonance() # <program>
{
    local output
    output=$("$1") || fail "$1 failed"
    echo "$output"
    echo "$output" | awk '/^first resonance:/ { f = $3 } END { exit !(f >= 160 && f <= 171) }' ||
        fail "unexpected first resonance: $output"
}

cmake -S "$example" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log" ||
    { cat "$work/configure.log"; fail "find_package(Vum) failed"; }
cmake --build "$work/with-cmake" > "$work/build.log" || { cat "$work/build.log"; fail "build failed"; }
check_resonance "$work/with-cmake/first_resonance"

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
[ "$(pkg-config --modversion vum)" = "$(grep -oE 'VUM_VERSION_STRING "[^"]+"' \
    "$prefix/include/vum/version.h" | cut -d'"' -f2)" ] || fail "pkg-config version differs"
# shellcheck disable=SC2046
cc -o "$work/with-pkg-config" "$example/first_resonance.c" $(pkg-config --cflags --libs vum) -lm
LD_LIBRARY_PATH=$prefix/$libdir check_resonance "$work/with-pkg-config"

if [ -n "$python" ]; then
    module=$(PYTHONPATH=$prefix/$pythondir "$python" -c 'import vum, vum._vum; print(vum._vum.__file__)') ||
        fail "vum does not import from $prefix/$pythondir"
    case $module in "$prefix"/*) ;; *) fail "vum was imported from $module, not from the prefix" ;; esac
    for typed in __init__.py __init__.pyi _vum.pyi py.typed; do
        [ -f "$prefix/$pythondir/vum/$typed" ] || fail "vum/$typed is not installed"
    done
    # The prefix's libvum, or its build for a higher processor level beside it.
    loaded=$(readlink -f "$(ldd "$module" | awk '/libvum/ { print $3 }')")
    installed=$(readlink -f "$prefix/$libdir")
    case $loaded in
    "$installed"/libvum.so.* | "$installed"/glibc-hwcaps/*/libvum.so.*) ;;
    *) fail "the installed module loads $loaded, not the prefix's libvum" ;;
    esac
    PYTHONPATH=$prefix/$pythondir "$python" -c '
import sys, vum
result = vum.read_instrument(sys.argv[1], fmin=100, fmax=400).impedance()
assert len(result) == 151, len(result)
print("from Python:", len(result), "points")' \
        "$example/../flute-like.ins" || fail "the installed module does not calculate"
fi
