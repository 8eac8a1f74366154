#!/bin/bash
# A fresh Wine prefix for one test run, made in a temporary folder.
#   scripts/wine-prefix.sh start FILE   makes it and writes its path into FILE
#   scripts/wine-prefix.sh stop FILE    ends its wineserver and removes it
set -euo pipefail
action=$1 file=$2
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEARCH=win64
case $action in
  start)
    if [ -s "$file" ]; then WINEPREFIX=$(cat "$file") wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$(cat "$file")")"; fi
    mkdir -p "$(dirname "$file")"
    tmp=$(mktemp -d)
    export WINEPREFIX=$tmp/prefix
    # No display is needed to make the prefix.
    env -u DISPLAY wineboot -i >"$tmp/wineboot.log" 2>&1 || { cat "$tmp/wineboot.log" >&2; exit 1; }
    # The prefix's services started without a display: end them, so that the first program
    # run starts them again on the tests' display.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    echo "$WINEPREFIX" >"$file"
    ;;
  stop)
    if [ -s "$file" ]; then
      prefix=$(cat "$file")
      WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
      WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
      rm -rf "$(dirname "$prefix")"
      rm -f "$file"
    fi
    ;;
esac
