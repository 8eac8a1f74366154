#!/bin/bash
# What a user of the library does, on a machine with only the framework's own dependencies
# (`install-deps.sh --framework`: no GoogleTest, no Google Benchmark): takes the tree into a
# project of their own with add_subdirectory (and FetchContent), and installs it as the
# README says and builds and runs a program against the installed tree with pkg-config.
# For a brand-new Debian system (CI runs it in one through ../shared/tools/fresh-debian.sh):
# where GoogleTest or Google Benchmark is installed it proves nothing and fails (the tests'
# install_subproject takes the same parent project in on a full machine).
#   scripts/check-framework-deps.sh [work dir]   (default: a temporary folder)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$repo/scripts/install-deps.sh" --framework
for p in libgtest-dev libbenchmark-dev; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    echo "check-framework-deps: $p is installed: this machine cannot show that Velvik builds without it" >&2
    exit 1
  fi
done
work=${1:-$(mktemp -d)}
mkdir -p "$work"

echo "== a parent project takes the tree in"
bash "$repo/tests/install/subproject/check.sh" "$repo" "$work/subproject"

echo "== the README's install, and a C++23 program with pkg-config"
cmake -S "$repo" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DVELVIK_TESTS=OFF -DVELVIK_BENCH=OFF >/dev/null
cmake --build "$work/build" -j"$(nproc)" >/dev/null
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
export PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig
# shellcheck disable=SC2046  # the flags are meant to be split
g++ -std=c++23 "$repo/tests/install/program/main.cpp" $(pkg-config --cflags --libs velvik) -o "$work/program"
(cd "$work" && DISPLAY= SDL_VIDEODRIVER=offscreen ./program)
echo "check-framework-deps: passed"
