#!/bin/bash
# A fresh Wine prefix for one test run, made in a temporary folder.
#   scripts/wine-prefix.sh start FILE   makes it and writes its path into FILE
#   scripts/wine-prefix.sh stop FILE    ends its wineserver and removes it
#   scripts/wine-prefix.sh make DIR     makes a prefix in DIR (which must not exist yet)
# A first Wine start on a busy or brand-new machine can fail for reasons of its own
# (wineboot has been seen to give up with "ShellExecuteEx failed: Internal error"), so
# making a prefix is tried up to three times, each try from nothing, and counts only once a
# program runs in it; when every try failed, what each one printed is shown.
set -uo pipefail
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEARCH=win64

# make_prefix DIR: makes a working prefix in DIR; on failure says what each try saw.
make_prefix() {
  local prefix=$1 log try start rc seen=""
  log=$(mktemp)
  for try in 1 2 3; do
    rm -rf "$prefix"
    start=$SECONDS
    # No display is needed to make the prefix. wineboot returns once the prefix is made;
    # `wineserver -w` waits for what it started to end, and a console program run in the
    # prefix shows it works.
    (
      export WINEPREFIX=$prefix
      env -u DISPLAY timeout 240 wineboot -i &&
        timeout 120 wineserver -w &&
        [ -s "$prefix/system.reg" ] &&
        [ "$(env -u DISPLAY timeout 120 wine cmd.exe /c echo velvik-ready 2>/dev/null | tr -d '\r')" = velvik-ready ]
    ) >"$log" 2>&1
    rc=$?
    # The prefix's services started without a display: end them, so that the first program
    # run starts them again on the tests' display.
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
    WINEPREFIX=$prefix timeout 60 wineserver -w 2>/dev/null
    if [ "$rc" = 0 ]; then
      [ "$try" = 1 ] || echo "wine-prefix: made on try $try, after: $seen" >&2
      rm -f "$log"
      return 0
    fi
    seen+=$'\n'"try $try failed after $((SECONDS - start)) s (status $rc):"$'\n'"$(tail -n 20 "$log")"
    sleep $((try * 5))
  done
  rm -f "$log"
  rm -rf "$prefix"
  echo "wine-prefix: no working Wine prefix in $prefix after 3 tries:$seen" >&2
  return 1
}

action=${1:-} file=${2:-}
case $action in
  make)
    make_prefix "$file"
    ;;
  start)
    if [ -s "$file" ]; then WINEPREFIX=$(cat "$file") wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$(cat "$file")")"; fi
    mkdir -p "$(dirname "$file")"
    tmp=$(mktemp -d)
    make_prefix "$tmp/prefix" || { rm -rf "$tmp"; exit 1; }
    echo "$tmp/prefix" >"$file"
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
  *)
    echo "usage: wine-prefix.sh start|stop FILE, or make DIR" >&2
    exit 2
    ;;
esac
