#!/bin/bash
# Installs the Debian packages the build, the demo and the tests need (Debian 12 and 13).
# Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang
  libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra libpixman-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  libx11-dev libxtst-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick
  # SDL's message box under X11 draws with the server's core fonts.
  xfonts-base
  # cpack -G DEB finds the demo's library dependencies with file and dpkg-shlibdeps.
  file dpkg-dev
)
# The Windows build and its tests under Wine: mingw-w64, Wine and GoogleTest's sources.
packages+=(g++-mingw-w64-x86-64-posix wine wine64 googletest)
SUDO=
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
# The sanitizer and libFuzzer runtime of the clang just installed: libclang-rt-14-dev on
# Debian 12, libclang-rt-19-dev on Debian 13.
clang_major=$(clang -dumpversion | cut -d. -f1)
$SUDO apt-get install -y -qq --no-install-recommends "libclang-rt-$clang_major-dev" >/dev/null
