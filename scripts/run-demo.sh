#!/bin/bash
# Builds the demo and runs it.
#   With a display: runs the demo there (it asks whether to go full screen).
#   Without one: runs it in a private Xvfb, answers No to the question (an 800 x 600
#   window), lets it run a few seconds, saves a screenshot, ends it and prints the
#   screenshot's path (scripts/headless-demo.sh).
# Environment: BUILD_DIR (default: build/ in the repository), SHOT (screenshot path,
# default: $BUILD_DIR/velvik-demo-screenshot.png), RUN_SECONDS (default 3).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
shot=${SHOT:-$build/velvik-demo-screenshot.png}

# Debian packages for building and for the headless run; installed only when missing.
packages=(build-essential cmake pkg-config libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev
          libgl1-mesa-dri libegl-mesa0 libfreetype-dev libfontconfig-dev fonts-dejavu-core libpixman-1-dev
          xvfb x11-utils x11-xserver-utils xdotool imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# In CI every warning fails the build, as in the test command, which then builds on this
# folder without compiling the framework again.
werror=()
if [ "${CI:-}" = true ]; then werror=(-DVELVIK_WERROR=ON); fi
cmake -S "$repo" -B "$build" -DVELVIK_TESTS=OFF -DVELVIK_BENCH=OFF "${werror[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target velvik-demo >/dev/null
demo_dir=$build/demo

if [ -n "${DISPLAY:-}" ] && xset q >/dev/null 2>&1; then
  cd "$demo_dir" && exec ./velvik-demo
fi

# Headless: in a private Xvfb, answered No, with a screenshot.
bash "$repo/scripts/headless-demo.sh" "$demo_dir" "$shot" ./velvik-demo
echo "$shot"
