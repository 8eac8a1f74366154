#!/bin/bash
# Run by check-package.sh inside a brand-new Debian system, in a folder that holds the
# package (velvik_*.deb), headless-demo.sh, private-xvfb.sh and a C++23 program (main.cpp).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
here=$(pwd)
apt-get update -qq

echo "== dpkg -i, then apt-get -f install"
dpkg -i velvik_*.deb >/dev/null 2>&1 || true   # its dependencies are not there yet
apt-get -f install -y -qq >/dev/null
dpkg-query -W -f='${Status}\n' velvik | grep -qx 'install ok installed'
if ldd /usr/libexec/velvik/velvik-demo | grep 'not found'; then
  echo "the demo misses libraries" >&2
  exit 1
fi

echo "== a program of one's own, with find_package(Velvik) and with pkg-config"
apt-get install -y -qq --no-install-recommends g++ cmake make >/dev/null
examples=/usr/share/doc/velvik/examples
cmake -S "$examples" -B /tmp/with-cmake >/dev/null
cmake --build /tmp/with-cmake >/dev/null
# shellcheck disable=SC2046  # the flags are meant to be split
g++ -std=c++20 "$examples/image_buttons.cpp" $(pkg-config --cflags --libs velvik) -o /tmp/with-pkg-config
# shellcheck disable=SC2046
g++ -std=c++23 main.cpp $(pkg-config --cflags --libs velvik) -o /tmp/cxx23
ls -l /tmp/with-cmake/velvik-buttons /tmp/with-pkg-config /tmp/cxx23

echo "== velvik-demo, headless, from an unrelated folder"
apt-get install -y -qq --no-install-recommends xvfb x11-utils x11-xserver-utils xdotool imagemagick >/dev/null
mkdir -p /tmp/elsewhere
RUN_SECONDS=4 bash "$here/headless-demo.sh" /tmp/elsewhere /tmp/demo.png velvik-demo
# The scene with its textures: tens of thousands of colours (about 90000 here; without
# its images the demo shows about 4000).
colours=$(convert /tmp/demo.png -format '%k' info:)
echo "the demo's frame has $colours colours"
[ "$colours" -gt 20000 ]

echo "== the C++23 program, headless"
DISPLAY= SDL_VIDEODRIVER=offscreen /tmp/cxx23
echo "package checks passed"
