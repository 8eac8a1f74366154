#!/bin/bash
# Takes the Velvik tree into a parent project (subproject/CMakeLists.txt): with
# FetchContent, configured; with add_subdirectory, configured, built and installed (only
# the parent's program may install), and the programs run (headless).
#   check.sh <Velvik source tree> <work dir>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$1" && pwd) work=$2
rm -rf "$work" && mkdir -p "$work"

echo "== FetchContent"
cmake -S "$here" -B "$work/fetch" -DVELVIK_SOURCE_DIR="$source_dir" -DVELVIK_VIA=FetchContent >/dev/null

echo "== add_subdirectory"
cmake -S "$here" -B "$work/build" -DVELVIK_SOURCE_DIR="$source_dir" >/dev/null
cmake --build "$work/build" -j2
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
installed=$(cd "$work/prefix" && find . -type f | sort)
if [ "$installed" != "./bin/program" ]; then
  echo "the parent's install holds more than its program:" >&2
  echo "$installed" >&2
  exit 1
fi
(cd "$work" && DISPLAY= SDL_VIDEODRIVER=offscreen "$work/prefix/bin/program")
status=0
out=$(cd "$work" && "$work/build/winmain_report" "a b") || status=$?
if [ "$status" != 42 ] || ! grep -qxF 'command line: ["a b"]' <<<"$out"; then
  echo "winmain_report ended with $status, printed: $out" >&2
  exit 1
fi
echo "the parent project built and ran its programs on Velvik::velvik and Velvik::windows"
