#!/bin/bash
# What showing a program that is not DPI-aware stretched costs: the demo's frame time (800 x
# 600, windowed) in a private 2560 x 1600 Xvfb at 96 dpi, where it is drawn straight into
# its window, and at 200% (Xft.dpi 192) and 150%, where its 800 x 600 picture is drawn into
# a framebuffer object and presented stretched over 1600 x 1200 and 1200 x 900 pixels. For
# each, frame_time gives the whole frame and the presentation alone (the buffer swap after
# the drawing has finished: at 200% and 150% the stretch, and the swap of the bigger window).
# Beside them, the demo at 200% declared aware (frame_time --aware), drawn straight into
# an 800 x 600 window as at 96 dpi. Measures and prints; asserts nothing.
#   bench/dpi_frame_bench.sh [frames]     (build: build/, or LINUX_BUILD)
set -euo pipefail
frames=${1:-300}
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
linux=${LINUX_BUILD:-$repo/build}
# shellcheck source=scripts/private-xvfb.sh
. "$repo/scripts/private-xvfb.sh"
tmp=$(mktemp -d)
xvfb_pid=''
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_private_xvfb "$tmp" -screen 0 2560x1600x24

run() {
  local dpi=$1
  shift
  if [ "$dpi" = 96 ]; then xrdb -remove; else echo "Xft.dpi: $dpi" | xrdb -override; fi
  (cd "$linux/demo" && SDL_VIDEODRIVER=x11 "$linux/bench/frame_time" "$frames" "$@")
}

echo "$frames frames of the demo, 800 x 600, llvmpipe in a 2560 x 1600 Xvfb"
printf '96 dpi:                 '
run 96
printf '200%%, shown stretched:  '
run 192
printf '150%%, shown stretched:  '
run 144
printf '200%%, declared aware:   '
run 192 --aware
