#!/bin/bash
# Runs a program of the Windows build under Wine; the Windows build's CMake emulator.
#   scripts/wine-run.sh PROGRAM.exe [ARGS...]
# The Wine prefix is WINEPREFIX when set, else the one named in the file
# $VELVIK_WINEPREFIX_FILE (made for a test run by scripts/wine-prefix.sh); without either
# a fresh prefix is made in a temporary folder and removed afterwards. The display is
# DISPLAY, or the shared test Xvfb named in $VELVIK_XVFB_DISPLAY_FILE. With
# VELVIK_WINE_RESTART=1 the prefix's wineserver and services (its desktop among them, which
# keep the display and screen they started on) are ended first, so that they start again on
# this display.
set -u
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
if [ -n "${VELVIK_XVFB_DISPLAY_FILE:-}" ] && [ -s "$VELVIK_XVFB_DISPLAY_FILE" ]; then
  export DISPLAY=$(cat "$VELVIK_XVFB_DISPLAY_FILE")
fi
if [ -z "${WINEPREFIX:-}" ] && [ -n "${VELVIK_WINEPREFIX_FILE:-}" ] && [ -s "$VELVIK_WINEPREFIX_FILE" ]; then
  export WINEPREFIX=$(cat "$VELVIK_WINEPREFIX_FILE")
fi
if [ -n "${WINEPREFIX:-}" ] && [ "${VELVIK_WINE_RESTART:-}" = 1 ]; then
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
fi
if [ -z "${WINEPREFIX:-}" ]; then
  tmp=$(mktemp -d)
  export WINEPREFIX=$tmp/prefix
  bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" make "$WINEPREFIX" || { rm -rf "$tmp"; exit 1; }
  wine "$@"
  rc=$?
  wineserver -k 2>/dev/null
  rm -rf "$tmp"
  exit $rc
fi
exec wine "$@"
