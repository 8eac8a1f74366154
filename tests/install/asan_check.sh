#!/bin/bash
# Programs built with AddressSanitizer against the installed framework (pkg-config), run in
# the shared Xvfb with the installed LeakSanitizer suppressions: the example ends cleanly
# after its frames, and a program that loses a block of its own gets that one leak
# reported, and no other.
#   asan_check.sh <work dir of install_and_build.sh> <libdir> <folder of leak_program.cpp>
set -euo pipefail
work=$1 libdir=$2 sources=$3
prefix=$work/prefix
supp=$prefix/share/velvik/lsan.supp
out=$work/asan
rm -rf "$out" && mkdir -p "$out"
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
[ "$(pkg-config --variable=lsan_suppressions velvik)" -ef "$supp" ]
flags=(-std=c++20 -g -O1 -fsanitize=address -fno-omit-frame-pointer)
# shellcheck disable=SC2046  # the flags are meant to be split
g++ "${flags[@]}" "$prefix/share/doc/velvik/examples/image_buttons.cpp" $(pkg-config --cflags --libs velvik) -o "$out/buttons"
# shellcheck disable=SC2046
g++ "${flags[@]}" "$sources/leak_program.cpp" $(pkg-config --cflags --libs velvik) -o "$out/leak"

DISPLAY=$(cat "$VELVIK_XVFB_DISPLAY_FILE")
export DISPLAY SDL_VIDEODRIVER=x11
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$supp"

echo "== the example, 60 frames"
if ! (cd "$out" && ./buttons 60) >"$out/buttons.log" 2>&1; then
  cat "$out/buttons.log"
  echo "the example did not end cleanly under AddressSanitizer with $supp" >&2
  exit 1
fi
grep -A30 'Suppressions used' "$out/buttons.log" || echo "(no leak needed suppressing)"

echo "== a program that loses one block of its own"
status=0
(cd "$out" && ./leak) >"$out/leak.log" 2>&1 || status=$?
leaks=$(grep -c -E '^(Direct|Indirect) leak of' "$out/leak.log" || true)
if [ "$status" = 0 ] || [ "$leaks" != 1 ] || ! grep -A8 '^Direct leak of 4096 byte' "$out/leak.log" | grep -q LeakOnPurpose; then
  cat "$out/leak.log"
  echo "expected exactly the planted leak (exit $status, $leaks leaks reported)" >&2
  exit 1
fi
echo "the planted leak alone was reported"
