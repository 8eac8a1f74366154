#!/bin/bash
# What showing a program that is not DPI-aware stretched costs, on llvmpipe in a private
# 1600 x 1200 Xvfb: the demo's frame time (800 x 600, windowed) at 96 dpi, drawn straight
# into its window; at 200% (Xft.dpi 192), where its 800 x 600 picture is drawn into a
# framebuffer object and presented stretched over the window's 1600 x 1200 pixels; and at
# 150% (1200 x 900). Beside them, the demo declared DPI-aware at 200% and full screen, drawn
# straight into 1600 x 1200 pixels: its buffer swap is the one the stretched window's
# presentation makes after the stretch. frame_time gives each frame and its presentation
# alone (the buffer swap after the drawing has finished, with the stretch where there is
# one). Measures and prints; asserts nothing.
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
start_private_xvfb "$tmp" -screen 0 1600x1200x24

run() {
  local dpi=$1
  shift
  if [ "$dpi" = 96 ]; then xrdb -remove; else echo "Xft.dpi: $dpi" | xrdb -override; fi
  (cd "$linux/demo" && SDL_VIDEODRIVER=x11 "$linux/bench/frame_time" "$frames" "$@")
}

echo "$frames frames of the demo, llvmpipe in a 1600 x 1200 Xvfb"
printf '96 dpi, 800 x 600:                        '
run 96
printf '200%%, 800 x 600 stretched to 1600 x 1200: '
run 192
printf '150%%, 800 x 600 stretched to 1200 x 900:  '
run 144
printf '200%%, aware, full screen 1600 x 1200:     '
run 192 --aware --fullscreen
