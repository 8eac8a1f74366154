#!/bin/bash
# The demo's start-up as a user sees it, on both builds in one run, in one private Xvfb with
# no window manager: from the start to the question on the screen, and from the answer to
# the first frame. The Linux build over our layer, and the Windows build under Wine (a fresh
# prefix in a temporary folder; its first start, which sets Wine up, is not counted).
# Measures and prints; asserts nothing.
#   bench/startup_bench.sh [runs]     (builds: build/ and build-windows/)
set -euo pipefail
runs=${1:-5}
# shellcheck source=bench/two_builds.sh
. "$(dirname "${BASH_SOURCE[0]}")/two_builds.sh"
xset r off

echo "velvik-demo start-up, 800 x 600, llvmpipe in Xvfb"
printf 'Linux build (our layer):   '
"$linux/bench/startup_bench" "$runs" linux "$linux/demo" "$linux/demo/velvik-demo"
if [ -f "$windows/demo/velvik-demo.exe" ]; then
  use_wine_prefix
  # Wine's own start (its services on this display) before the runs that count.
  "$linux/bench/startup_bench" 1 wine "$windows/demo" "$repo/scripts/wine-run.sh" "$windows/demo/velvik-demo.exe" >/dev/null
  printf 'Windows build (Wine %s): ' "$(wine --version 2>/dev/null | sed 's/^wine-//')"
  "$linux/bench/startup_bench" "$runs" wine "$windows/demo" "$repo/scripts/wine-run.sh" "$windows/demo/velvik-demo.exe"
else
  echo "no Windows build in $windows: only the Linux build measured"
fi
