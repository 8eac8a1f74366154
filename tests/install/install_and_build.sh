#!/bin/bash
# Installs the built tree into a fresh prefix and builds the installed example against it
# as a program of its own would be built: once with find_package(Velvik), once with
# pkg-config. Nothing of the source or build tree is on any path but the prefix.
#   install_and_build.sh <build dir> <work dir>
set -euo pipefail
build=$1 work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
examples=$prefix/share/doc/velvik/examples

echo "== find_package(Velvik)"
cmake -S "$examples" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake-build"

echo "== pkg-config velvik"
mkdir -p "$work/pkg-config-build"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# shellcheck disable=SC2046  # the flags are meant to be split
g++ "$examples/image_buttons.cpp" $(pkg-config --cflags --libs velvik) -o "$work/pkg-config-build/velvik-buttons"
echo "installed in $prefix; both builds done"
