# Sourced by the benchmarks that measure both builds in one run, in one private Xvfb: sets
# `repo`, `linux` and `windows` (the builds: build/ and build-windows/, or LINUX_BUILD and
# WINDOWS_BUILD) and `tmp`, and starts the Xvfb. `use_wine_prefix` makes a fresh Wine prefix
# in `tmp` and exports WINEPREFIX. All of it goes when the script exits.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
linux=${LINUX_BUILD:-$repo/build} windows=${WINDOWS_BUILD:-$repo/build-windows}
# shellcheck source=scripts/private-xvfb.sh
. "$repo/scripts/private-xvfb.sh"

tmp=$(mktemp -d)
xvfb_pid=''
cleanup() {
  "$repo/scripts/wine-prefix.sh" stop "$tmp/wineprefix" || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_private_xvfb "$tmp"

use_wine_prefix() {
  "$repo/scripts/wine-prefix.sh" start "$tmp/wineprefix"
  WINEPREFIX=$(cat "$tmp/wineprefix")
  export WINEPREFIX
}
