#!/bin/bash
# Makes the Debian package (cpack -G DEB) from a build of this machine and checks it as a
# newcomer would use it, on a brand-new Debian system of the same release: `dpkg -i` and
# `apt-get -f install`, then every library the demo needs is present, the example builds
# against the package with find_package(Velvik) and with pkg-config, a C++23 program too,
# and velvik-demo runs headless from an unrelated folder.
#   scripts/check-package.sh [build dir]   (default: build-package, configured here)
# Needs root and ../shared/tools/fresh-debian.sh (mmdebstrap, a chroot).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$repo/build-package}
fresh=$repo/../shared/tools/fresh-debian.sh
[ -f "$fresh" ] || { echo "check-package: $fresh not found" >&2; exit 2; }

# The release this machine runs is the one the package is made for.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")

# The package is made from a build configured for /usr (an existing build folder is set so).
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELVIK_TESTS=OFF -DVELVIK_BENCH=OFF >/dev/null
fi
cmake -S "$repo" -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && rm -f velvik_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/velvik_*.deb)
echo "check-package: $(basename "$deb") for Debian $suite"
dpkg-deb -f "$deb" Depends

# fresh-debian.sh runs a command in a clone of a repository: one made here holds the
# package and the checks to run beside it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/check"
cp "$deb" "$repo/scripts/headless-demo.sh" "$repo/scripts/private-xvfb.sh" "$repo/scripts/package-checks.sh" \
   "$repo/tests/install/program/main.cpp" "$work/check/"
git -C "$work/check" init -q
git -C "$work/check" add -A
git -C "$work/check" -c user.name=check -c user.email=check@localhost commit -qm "package check"
bash "$fresh" -C "$work/check" -s "$suite" bash package-checks.sh
