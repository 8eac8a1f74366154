#!/bin/bash
# Builds the demo and runs it.
#   With a display: runs the demo there (it asks whether to go full screen).
#   Without one: runs it in a private Xvfb, answers No to the question (an 800 x 600
#   window), lets it run a few seconds, saves a screenshot, ends it and prints the
#   screenshot's path.
# Environment: BUILD_DIR (default: build/ in the repository), SHOT (screenshot path,
# default: $BUILD_DIR/velvik-demo-screenshot.png), RUN_SECONDS (default 3).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
shot=${SHOT:-$build/velvik-demo-screenshot.png}
seconds=${RUN_SECONDS:-3}

# Debian packages for building and for the headless run; installed only when missing.
# xfonts-base: SDL's message box under X11 draws with the X server's core fonts.
packages=(build-essential cmake pkg-config libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev
          libgl1-mesa-dri libegl-mesa0 libfreetype-dev libfontconfig-dev fonts-dejavu-core libpixman-1-dev
          xvfb x11-utils x11-xserver-utils xdotool imagemagick xfonts-base)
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

cmake -S "$repo" -B "$build" -DVELVIK_TESTS=OFF -DVELVIK_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target velvik-demo >/dev/null
demo_dir=$build/demo

if [ -n "${DISPLAY:-}" ] && xset q >/dev/null 2>&1; then
  cd "$demo_dir" && exec ./velvik-demo
fi

# Headless: a private Xvfb, found a free display through -displayfd.
tmp=$(mktemp -d)
xvfb_pid='' demo_pid=''
cleanup() {
  [ -n "$demo_pid" ] && kill -- "-$demo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
exec 3>"$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/displayfd" ] && break; sleep 0.1; done
[ -s "$tmp/displayfd" ] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$tmp/displayfd")"
xset r off

# The demo in its own process group, so that the message box's helper goes with it.
cd "$demo_dir"
setsid env SDL_VIDEODRIVER=x11 ./velvik-demo >"$tmp/demo.log" 2>&1 &
demo_pid=$!

# The question: SDL's box is found among the root's children by its title.
find_titled() { xwininfo -root -children 2>/dev/null | grep -F "\"$1\"" | awk '{ print $1; exit }' || true; }
box=''
for _ in $(seq 100); do box=$(find_titled 'Video!'); [ -n "$box" ] && break; sleep 0.1; done
[ -n "$box" ] || { echo "the start-up question did not appear" >&2; cat "$tmp/demo.log" >&2; exit 1; }
# Escape answers No (an 800 x 600 window); repeated until the box has gone, since it may
# take a moment to listen.
for _ in $(seq 20); do
  xdotool key --window "$box" Escape 2>/dev/null
  sleep 0.3
  [ -z "$(find_titled 'Video!')" ] && break
done

title='Esempio su come usare il generatore di particelle'
win=''
for _ in $(seq 100); do win=$(find_titled "$title"); [ -n "$win" ] && break; sleep 0.1; done
[ -n "$win" ] || { echo "the demo window did not appear" >&2; cat "$tmp/demo.log" >&2; exit 1; }

sleep "$seconds"
mkdir -p "$(dirname "$shot")"
import -window root -crop 800x600+0+0 +repage "$shot"

# End it as a user would: Escape with the pointer over the window.
xdotool mousemove 400 300 key Escape 2>/dev/null
for _ in $(seq 50); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$demo_pid" 2>/dev/null; then
  kill -- "-$demo_pid" 2>/dev/null || true
else
  wait "$demo_pid" || { echo "the demo ended with an error" >&2; cat "$tmp/demo.log" >&2; exit 1; }
fi
demo_pid=''
echo "$shot"
