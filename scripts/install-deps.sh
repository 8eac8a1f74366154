#!/bin/bash
# Installs the Debian packages the build, the demo and the tests need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra libpixman-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  libx11-dev libxtst-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick
)
# The Windows build and its tests under Wine: mingw-w64, Wine, GoogleTest's sources, and
# the X core fonts the message boxes need.
packages+=(g++-mingw-w64-x86-64-posix wine wine64 googletest xfonts-base)
SUDO=
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
