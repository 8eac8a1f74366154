#!/bin/bash
# Starts or stops the one Xvfb that the tests needing a real screen share.
#   xvfb.sh start DIR   start Xvfb on a free display, write its number to DIR/display
#   xvfb.sh stop DIR    stop the Xvfb that 'start' left in DIR
set -u
cmd=$1 dir=$2
# shellcheck source=scripts/private-xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"
case $cmd in
start)
  mkdir -p "$dir"
  if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
    kill "$(cat "$dir/pid")" 2>/dev/null; sleep 0.2
  fi
  start_private_xvfb "$dir" || exit 1
  echo "$xvfb_pid" > "$dir/pid"
  echo "$DISPLAY" > "$dir/display"
  # Exact key tests need no X auto-repeat; -noreset keeps that when the last client leaves.
  xset r off 2>/dev/null || true
  echo "Xvfb on $DISPLAY"
  exit 0 ;;
stop)
  if [ -f "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null
    rm -f "$dir/pid" "$dir/display" "$dir/displayfd"
  fi
  exit 0 ;;
esac
echo "usage: xvfb.sh start|stop DIR"; exit 2
