#!/bin/bash
# The demo's frame time on both builds in one run, both on Mesa's llvmpipe in one private
# Xvfb: the Linux build over our layer, and the Windows build under Wine (a fresh prefix in
# a temporary folder). Measures and prints; asserts nothing.
#   bench/wine_frame_bench.sh [frames]     (builds: build/ and build-windows/)
set -euo pipefail
frames=${1:-300}
# shellcheck source=bench/two_builds.sh
. "$(dirname "${BASH_SOURCE[0]}")/two_builds.sh"

echo "$frames frames, 800 x 600, llvmpipe in Xvfb"
printf 'Linux build (our layer):    '
(cd "$linux/demo" && SDL_VIDEODRIVER=x11 "$linux/bench/frame_time" "$frames")
use_wine_prefix
printf 'Windows build (Wine %s): ' "$(wine --version 2>/dev/null | sed 's/^wine-//')"
(cd "$windows/demo" && "$repo/scripts/wine-run.sh" "$windows/bench/windows/frame_time.exe" "$frames" 2>/dev/null | tr -d '\r')
