#!/bin/bash
# Installs the built tree into a fresh prefix and builds programs against it as programs of
# their own would be built: the installed example with find_package(Velvik) and with the
# README's `g++ -std=c++20 ... $(pkg-config --cflags --libs velvik)`; programs written for
# Windows, in C and C++ of every standard, with pkg-config velvik-windows and
# find_package's Velvik::windows; then, with the prefix moved elsewhere, a C++23 program
# with `g++ -std=c++23 ...` and with find_package, and programs declared DPI-aware by the
# manifest's stand-ins (velvik-dpi-aware, Velvik::dpi_aware_per_monitor), run headless.
# Nothing of the source or build tree is on any path but the prefix.
#   install_and_build.sh <build dir> <work dir> <libdir> <folder of program/>
set -euo pipefail
build=$1 work=$2 libdir=$3 programs=$4
rm -rf "$work"
mkdir -p "$work/elsewhere"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
examples=$prefix/share/doc/velvik/examples

echo "== the layout"
# Everything of Velvik's under include/velvik, nothing at a generic top level.
[ "$(ls "$prefix/include")" = velvik ] || { echo "include/ holds: $(ls "$prefix/include")" >&2; exit 1; }
for f in include/velvik/velvik.h include/velvik/platform/win32.h "$libdir/libvelvik.a" \
         "$libdir/libvelvik_platform.a" "$libdir/libvelvik_winmain.a" "$libdir/pkgconfig/velvik.pc" \
         "$libdir/pkgconfig/velvik-windows.pc" "$libdir/cmake/Velvik/VelvikConfig.cmake" \
         "$libdir/velvik/dpi-aware.o" "$libdir/velvik/dpi-aware-per-monitor.o" "$libdir/pkgconfig/velvik-dpi-aware.pc" \
         "$libdir/pkgconfig/velvik-dpi-aware-per-monitor.pc" \
         share/velvik/lsan.supp share/man/man6/velvik-demo.6.gz share/doc/velvik/copyright; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

echo "== find_package(Velvik): the example"
cmake -S "$examples" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake-build"

echo "== pkg-config velvik, -std=c++20: the example"
mkdir -p "$work/pkg-config-build"
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
cflags=$(pkg-config --cflags velvik)
case " $cflags " in *" -std="*) echo "pkg-config gives a standard: $cflags" >&2; exit 1 ;; esac
# One include directory, include/: a program's own "types.h" is never taken for one of
# the framework's.
# (The libraries it requires add their own folders.)
prefix_real=$(cd "$prefix" && pwd -P)
read -r -a flags <<<"$cflags"
ours=()
for f in "${flags[@]}"; do
  case $f in -I*) d=$(cd "${f#-I}" 2>/dev/null && pwd -P) || d=${f#-I}
                  case $d/ in "$prefix_real"/*) ours+=("$d") ;; esac ;; esac
done
if [ "${ours[*]}" != "$prefix_real/include" ]; then
  echo "pkg-config --cflags gives: $cflags" >&2; exit 1
fi
# shellcheck disable=SC2046  # the flags are meant to be split
g++ -std=c++20 "$examples/image_buttons.cpp" $(pkg-config --cflags --libs velvik) -o "$work/pkg-config-build/velvik-buttons"

echo "== programs written for Windows: the layer's Win32 headers, in a folder of their own"
# No windows.h but the layer's own, in its folder under include/velvik: one in a generic
# include folder would tell other software's configure checks they are on Windows.
win32=$prefix/include/velvik/platform/windows
for f in windows.h mmsystem.h tchar.h commctrl.h GL/wglext.h; do
  [ -f "$win32/$f" ] || { echo "not installed: $win32/$f" >&2; exit 1; }
done
found=$(cd "$prefix" && find . -iname windows.h | sort)
[ "$found" = ./include/velvik/platform/windows/windows.h ] || { echo "windows.h installed as: $found" >&2; exit 1; }
read -r -a flags <<<"$(pkg-config --cflags velvik-windows)"
ours=()
for f in "${flags[@]}"; do
  case $f in -I*) d=$(cd "${f#-I}" 2>/dev/null && pwd -P) || d=${f#-I}
                  case $d/ in "$prefix_real"/*) ours+=("$d") ;; esac ;; esac
done
if [ "${ours[*]}" != "$prefix_real/include/velvik/platform/windows" ]; then
  echo "pkg-config --cflags velvik-windows gives: ${flags[*]}" >&2; exit 1
fi
# The headers' check in C (the default standard, C99) and C++ (11, 14, 17, 20, the default),
# warning-free; each keeps its own main beside its WinMain and ends with 0 when every check
# holds.
sources=$programs/../win32_programs
mkdir -p "$work/windows"
n=0
for compile in "gcc" "gcc -std=c99" "g++" "g++ -std=c++11" "g++ -std=c++14" "g++ -std=c++17" "g++ -std=c++20"; do
  n=$((n + 1))
  source=$sources/headers_check.c
  case $compile in g++*) source=$sources/headers_check.cpp ;; esac
  # shellcheck disable=SC2046,SC2086  # the flags are meant to be split
  $compile -Wall -Wextra -Wpedantic -Werror "$source" $(pkg-config --cflags --libs velvik-windows) -o "$work/windows/check$n"
  out=$(cd "$work/elsewhere" && DISPLAY= SDL_VIDEODRIVER=offscreen "$work/windows/check$n") ||
    { echo "$compile: the headers' check failed: $out" >&2; exit 1; }
  [ "$out" = "main ran" ] || { echo "$compile: the headers' check printed: $out" >&2; exit 1; }
done
# A WinMain program in C, with pkg-config and with find_package: its command line as
# Windows quotes it, SW_SHOWNORMAL, and its result the program's exit code.
# shellcheck disable=SC2046
gcc -Wall -Wextra -Werror "$sources/winmain_report.c" $(pkg-config --cflags --libs velvik-windows) -o "$work/windows/winmain_report"
cmake -S "$programs/windows_program" -B "$work/windows/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/windows/cmake-build"
expected='command line: [one "two words" "" a\"b]
show: 1
previous instance: none
instance: the module'
for p in "$work/windows/winmain_report" "$work/windows/cmake-build/winmain_report"; do
  status=0
  out=$(cd "$work/elsewhere" && "$p" one "two words" "" 'a"b') || status=$?
  if [ "$status" != 42 ] || [ "$out" != "$expected" ]; then
    echo "$p ended with $status, printed: $out" >&2; exit 1
  fi
done
out=$(cd "$work/elsewhere" && DISPLAY= SDL_VIDEODRIVER=offscreen "$work/windows/cmake-build/headers_check") ||
  { echo "headers_check (find_package) failed: $out" >&2; exit 1; }

echo "== the prefix moved: a C++23 program with pkg-config and with find_package"
moved=$work/moved
mv "$prefix" "$moved"
trap 'mv "$moved" "$prefix"' EXIT
export PKG_CONFIG_PATH=$moved/$libdir/pkgconfig
mkdir -p "$work/cxx23"
# shellcheck disable=SC2046
g++ -std=c++23 "$programs/program/main.cpp" $(pkg-config --cflags --libs velvik) -o "$work/cxx23/with-pkg-config"
cmake -S "$programs/program" -B "$work/cxx23/cmake-build" -DCMAKE_PREFIX_PATH="$moved" >/dev/null
cmake --build "$work/cxx23/cmake-build"
for p in "$work/cxx23/with-pkg-config" "$work/cxx23/cmake-build/program"; do
  (cd "$work/elsewhere" && DISPLAY= SDL_VIDEODRIVER=offscreen "$p") || { echo "$p failed" >&2; exit 1; }
done

echo "== declared DPI-aware by what it links: velvik-dpi-aware, Velvik::dpi_aware_per_monitor"
mkdir -p "$work/aware"
# shellcheck disable=SC2046
g++ -std=c++20 "$programs/aware/main.cpp" $(pkg-config --cflags --libs velvik velvik-dpi-aware) -o "$work/aware/system"
cmake -S "$programs/aware" -B "$work/aware/cmake-build" -DCMAKE_PREFIX_PATH="$moved" >/dev/null
cmake --build "$work/aware/cmake-build"
for run in "system:awareness 1" "cmake-build/aware:awareness 2"; do
  said=$(cd "$work/elsewhere" && DISPLAY= SDL_VIDEODRIVER=offscreen "$work/aware/${run%%:*}") ||
    { echo "${run%%:*} is not DPI-aware: $said" >&2; exit 1; }
  [ "$said" = "${run#*:}" ] || { echo "${run%%:*} says \"$said\", not \"${run#*:}\"" >&2; exit 1; }
done
echo "installed in $prefix; all builds done"
