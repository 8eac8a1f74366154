#!/bin/bash
# The demo's frame time on both builds in one run, both on Mesa's llvmpipe in one private
# Xvfb: the Linux build over our layer, and the Windows build under Wine (a fresh prefix in
# a temporary folder). Measures and prints; asserts nothing.
#   bench/wine_frame_bench.sh [frames]     (builds: build/ and build-windows/)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
frames=${1:-300}
linux=${LINUX_BUILD:-$repo/build} windows=${WINDOWS_BUILD:-$repo/build-windows}
# shellcheck source=scripts/private-xvfb.sh
. "$repo/scripts/private-xvfb.sh"

tmp=$(mktemp -d)
xvfb_pid=''
cleanup() {
  "$repo/scripts/wine-prefix.sh" stop "$tmp/wineprefix" || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_private_xvfb "$tmp"

echo "$frames frames, 800 x 600, llvmpipe in Xvfb"
printf 'Linux build (our layer):    '
(cd "$linux/demo" && SDL_VIDEODRIVER=x11 "$linux/bench/frame_time" "$frames")
"$repo/scripts/wine-prefix.sh" start "$tmp/wineprefix"
export WINEPREFIX=$(cat "$tmp/wineprefix")
printf 'Windows build (Wine %s): ' "$(wine --version 2>/dev/null | sed 's/^wine-//')"
(cd "$windows/demo" && "$repo/scripts/wine-run.sh" "$windows/bench/windows/frame_time.exe" "$frames" 2>/dev/null | tr -d '\r')
