#!/bin/bash
# Runs a demo command in a private Xvfb as a user would: answers No to its start-up question
# (an 800 x 600 window), lets it run a few seconds, saves a screenshot of the window, ends it
# with Escape and checks that it exited cleanly.
#   headless-demo.sh <working dir> <screenshot path> <command...>
# Environment: RUN_SECONDS (default 3). Needs Xvfb, xwininfo, xdotool, xset and ImageMagick.
set -euo pipefail
dir=$1 shot=$2
shift 2
seconds=${RUN_SECONDS:-3}
# shellcheck source=scripts/private-xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/private-xvfb.sh"

tmp=$(mktemp -d)
xvfb_pid='' demo_pid=''
cleanup() {
  [ -n "$demo_pid" ] && kill -- "-$demo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_private_xvfb "$tmp"
xset r off

# The demo in its own process group, so that nothing of it stays behind.
(cd "$dir" && exec setsid env SDL_VIDEODRIVER=x11 "$@") >"$tmp/demo.log" 2>&1 &
demo_pid=$!

# The question: the box is found among the root's children by its title. It takes the
# keyboard focus when it appears; N (its No button's mnemonic) answers No. The key is
# repeated until the box has gone, since it may take a moment to listen. The waits are
# generous: a busy machine starts the demo slowly.
find_titled() { xwininfo -root -children 2>/dev/null | grep -F "\"$1\"" | awk '{ print $1; exit }' || true; }
box=''
for _ in $(seq 600); do box=$(find_titled 'Video!'); [ -n "$box" ] && break; sleep 0.1; done
[ -n "$box" ] || { echo "the start-up question did not appear" >&2; cat "$tmp/demo.log" >&2; exit 1; }
for _ in $(seq 100); do
  sleep 0.3
  xdotool key n 2>/dev/null
  [ -z "$(find_titled 'Video!')" ] && break
done

title='Esempio su come usare il generatore di particelle'
win=''
for _ in $(seq 600); do win=$(find_titled "$title"); [ -n "$win" ] && break; sleep 0.1; done
[ -n "$win" ] || { echo "the demo window did not appear" >&2; cat "$tmp/demo.log" >&2; exit 1; }

sleep "$seconds"
mkdir -p "$(dirname "$shot")"
import -window root -crop 800x600+0+0 +repage "$shot"

# End it as a user would: Escape with the pointer over the window.
xdotool mousemove 400 300 key Escape 2>/dev/null
for _ in $(seq 300); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$demo_pid" 2>/dev/null; then
  echo "the demo did not end on Escape" >&2
  exit 1
fi
wait "$demo_pid" || { echo "the demo ended with an error" >&2; cat "$tmp/demo.log" >&2; exit 1; }
demo_pid=''
