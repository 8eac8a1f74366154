#!/bin/bash
# Installs the Debian packages Velvik needs (Debian 12 and 13). Safe to run again.
#   scripts/install-deps.sh              everything for the demo and the tests: the Windows
#                                        build and Wine, the sanitizers, lintian...
#   scripts/install-deps.sh --framework  only what building the framework and a program on
#                                        it needs, and running that program
#   --download-only (with either)        fetch the packages into apt's cache, install nothing
set -euo pipefail
set_=full download=
for arg in "$@"; do
  case $arg in
    --framework) set_=framework ;;
    --download-only) download=--download-only ;;
    *) echo "usage: install-deps.sh [--framework] [--download-only]" >&2; exit 2 ;;
  esac
done
# Building the framework and programs on it: the compiler, CMake, pkg-config (pkgconf) and
# the libraries' headers; running them: an OpenGL driver and a font.
framework=(
  build-essential cmake pkgconf
  libsdl2-dev libgl-dev libglu1-mesa-dev libfreetype-dev libfontconfig-dev libpixman-1-dev libx11-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
)
case $set_ in
  framework) packages=("${framework[@]}") ;;
  full)
    packages=(
      "${framework[@]}" libgl1-mesa-dev clang fonts-dejavu-extra
      libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
      # Headers the guide says coexist with the framework's (tests/docs/header_order).
      libncurses-dev libjpeg-dev
      libxtst-dev libxss-dev xvfb xdotool x11-utils x11-xserver-utils x11-xkb-utils imagemagick
      # Desktops as users have them: window managers (GNOME's mutter and KDE's kwin on X11
      # among them), a panel, the session bus xfwm4, mutter and kwin need, and weston with
      # XWayland; the window decorations SDL draws on Wayland; sway (headless, its output
      # read with grim) and the kiosk compositor cage.
      xfwm4 openbox metacity i3-wm mutter kwin-x11 tint2 dbus weston xwayland libdecor-0-plugin-1-cairo
      sway grim cage
      # Two monitors: Xorg with the dummy video driver (Xvfb has one output).
      xserver-xorg-core xserver-xorg-video-dummy
      # dbus-launch, which a program on a display without a session bus must not start.
      dbus-x11
      # cpack -G DEB finds the demo's library dependencies with file and dpkg-shlibdeps;
      # lintian checks the package.
      file dpkg-dev lintian
    )
    # The Windows build and its tests under Wine: mingw-w64, Wine and GoogleTest's sources.
    packages+=(g++-mingw-w64-x86-64-posix wine wine64 googletest)
    ;;
esac
# installed PACKAGE...: whether every one is installed. A second run with nothing to add
# touches neither apt's lists nor its locks, so it can run beside another apt (a CI stage
# beside a fresh system sharing this machine's package archive).
installed() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "$@" 2>/dev/null) || return 1
  ! grep -qv '^ii' <<<"$status"
}
# The sanitizer and libFuzzer runtime of the release's clang (the version its clang package
# depends on): libclang-rt-14-dev on Debian 12, libclang-rt-19-dev on Debian 13.
clang_runtime() {
  local major
  major=$(dpkg-query -W -f='${Depends}\n' clang 2>/dev/null | sed -n 's/^clang-\([0-9][0-9]*\) .*/\1/p')
  [ -n "$major" ] || major=$(apt-cache depends clang | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n1)
  [ -n "$major" ] || { echo "install-deps.sh: cannot tell the version of clang" >&2; return 1; }
  echo "libclang-rt-$major-dev"
}
if [ -z "$download" ] && installed "${packages[@]}" &&
  { [ "$set_" != full ] || installed "$(clang_runtime)"; }; then
  exit 0
fi
SUDO=
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $download "${packages[@]}" >/dev/null
if [ "$set_" = full ]; then
  runtime=$(clang_runtime)
  $SUDO apt-get install -y -qq --no-install-recommends $download "$runtime" >/dev/null
fi
