#!/bin/bash
# Starts or stops the one Xvfb that the tests needing a real screen share.
#   xvfb.sh start DIR   start Xvfb on a free display, write its number to DIR/display
#   xvfb.sh stop DIR    stop the Xvfb that 'start' left in DIR
set -u
cmd=$1 dir=$2
case $cmd in
start)
  mkdir -p "$dir"
  if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
    kill "$(cat "$dir/pid")" 2>/dev/null; sleep 0.2
  fi
  exec 3> "$dir/displayfd"
  # -noreset: the server keeps its settings (auto-repeat off) when its last client leaves.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp -ac >"$dir/log" 2>&1 &
  echo $! > "$dir/pid"
  exec 3>&-
  for _ in $(seq 1 100); do
    if [ -s "$dir/displayfd" ]; then
      echo ":$(tr -d '\n' < "$dir/displayfd")" > "$dir/display"
      # Exact key tests need no X auto-repeat.
      DISPLAY=$(cat "$dir/display") xset r off 2>/dev/null || true
      echo "Xvfb on $(cat "$dir/display")"
      exit 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start:"; cat "$dir/log"; exit 1 ;;
stop)
  if [ -f "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null
    rm -f "$dir/pid" "$dir/display" "$dir/displayfd"
  fi
  exit 0 ;;
esac
echo "usage: xvfb.sh start|stop DIR"; exit 2
