#!/bin/bash
# What showing a program that is not DPI-aware stretched costs, on llvmpipe in a private
# 1600 x 1200 Xvfb: the demo's frame time (800 x 600, windowed) at 96 dpi, drawn straight
# into its window; at 200% (Xft.dpi 192), where its 800 x 600 picture is drawn into a
# framebuffer object and presented stretched over the window's 1600 x 1200 pixels; and at
# 150% (1200 x 900). Beside them, the demo declared DPI-aware at 200% and full screen, drawn
# straight into 1600 x 1200 pixels: its buffer swap is the one the stretched window's
# presentation makes after the stretch. frame_time gives each frame and its presentation
# alone (the buffer swap after the drawing has finished, with the stretch where there is
# one), and the X server's processor time a frame beside it. Measures and prints; asserts
# nothing.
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

# The X server's processor time so far, in clock ticks (user and system).
server_ticks() { awk '{print $14 + $15}' "/proc/$xvfb_pid/stat"; }

run() {
  local dpi=$1 before
  shift
  if [ "$dpi" = 96 ]; then xrdb -remove; else echo "Xft.dpi: $dpi" | xrdb -override; fi
  before=$(server_ticks)
  (cd "$linux/demo" && SDL_VIDEODRIVER=x11 "$linux/bench/frame_time" "$frames" "$@")
  # What the server spent taking the frames in (on two cores it competes with the drawing).
  awk -v t=$(($(server_ticks) - before)) -v hz="$(getconf CLK_TCK)" -v n="$frames" \
    'BEGIN {printf "    the X server: %.2f ms of processor time a frame\n", t * 1000 / hz / n}'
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
