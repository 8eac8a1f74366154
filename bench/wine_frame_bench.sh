#!/bin/bash
# The demo's frame time on both builds in one run, both on Mesa's llvmpipe in one private
# Xvfb: the Linux build over our layer, and the Windows build under Wine (a fresh prefix in
# a temporary folder); shown, then minimized under a window manager (openbox), where a
# frame should cost next to nothing. Measures and prints; asserts nothing.
#   bench/wine_frame_bench.sh [frames]     (builds: build/ and build-windows/)
set -euo pipefail
frames=${1:-300}
# shellcheck source=bench/two_builds.sh
. "$(dirname "${BASH_SOURCE[0]}")/two_builds.sh"

linux_run() { (cd "$linux/demo" && SDL_VIDEODRIVER=x11 "$linux/bench/frame_time" "$frames" "$@"); }
wine_run() {
  (cd "$windows/demo" && "$repo/scripts/wine-run.sh" "$windows/bench/windows/frame_time.exe" "$frames" "$@" 2>/dev/null |
    tr -d '\r')
}

echo "$frames frames, 800 x 600, llvmpipe in Xvfb"
use_wine_prefix
wine_version=$(wine --version 2>/dev/null | sed 's/^wine-//')
printf 'Linux build (our layer):    '
linux_run
printf 'Windows build (Wine %s): ' "$wine_version"
wine_run

if command -v openbox >/dev/null; then
  openbox >"$tmp/openbox.log" 2>&1 &
  openbox_pid=$!
  trap 'kill $openbox_pid 2>/dev/null || true; cleanup' EXIT
  # Managing once it says so on the root window.
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  printf 'Linux build, minimized:     '
  linux_run --minimized
  printf 'Windows build, minimized:   '
  wine_run --minimized
else
  echo "openbox is not installed: the minimized frames are not measured"
fi
