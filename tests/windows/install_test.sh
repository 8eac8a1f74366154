#!/bin/bash
# The Windows build installed as a Windows program's developer uses it: `cmake --install`
# into a fresh prefix, the layout checked, then a program of one's own built against it
# with find_package(Velvik) (the mingw-w64 toolchain) and with pkg-config, and programs
# written for Windows in C with Velvik::windows and velvik-windows, and programs declared
# DPI-aware by the manifest (Velvik::dpi_aware_per_monitor, velvik-dpi-aware), all run under
# Wine.
#   install_test.sh <Windows build dir> <work dir> <source dir>
set -euo pipefail
build=$1 work=$2 source=$3
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

echo "== the layout"
[ "$(ls "$prefix/include")" = velvik ] || { echo "include/ holds: $(ls "$prefix/include")" >&2; exit 1; }
for f in include/velvik/velvik.h include/velvik/platform/win32.h lib/libvelvik.a lib/pkgconfig/velvik.pc lib/pkgconfig/velvik-windows.pc \
         lib/cmake/Velvik/VelvikConfig.cmake bin/velvik-demo.exe bin/muro01.bmp bin/water4.bmp bin/CloudsParticles4.tga \
         bin/metal_shovelrust-01_df_.tga bin/rete00_1.tga share/doc/velvik/copyright share/doc/velvik/guide/guide.md \
         share/doc/velvik/guide/README.md share/doc/velvik/examples/CMakeLists.txt; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

echo "== find_package(Velvik) with the mingw-w64 toolchain"
cmake -S "$source/tests/install/program" -B "$work/cmake-build" --toolchain "$source/cmake/mingw-w64.cmake" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$work/cmake-build"

echo "== pkg-config velvik, -std=c++23"
cflags=$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags velvik)
libs=$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --libs velvik)
# One include directory, include/: a program's own "types.h" is never taken for one of
# the framework's.
read -r -a dirs <<<"$cflags"
if [ "${#dirs[@]}" != 1 ] || [ "$(cd "${dirs[0]#-I}" 2>/dev/null && pwd -P)" != "$(cd "$prefix/include" && pwd -P)" ]; then
  echo "pkg-config --cflags gives: $cflags" >&2; exit 1
fi
mkdir -p "$work/pkg-config-build"
# shellcheck disable=SC2086  # the flags are meant to be split
x86_64-w64-mingw32-g++-posix -std=c++23 "$source/tests/install/program/main.cpp" $cflags $libs -static \
  -o "$work/pkg-config-build/program.exe"

echo "== declared DPI-aware by the manifest: velvik-dpi-aware, Velvik::dpi_aware_per_monitor"
mkdir -p "$work/aware"
aware_flags=$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags --libs velvik velvik-dpi-aware)
# shellcheck disable=SC2086
x86_64-w64-mingw32-g++-posix -std=c++20 "$source/tests/install/aware/main.cpp" $aware_flags -static \
  -o "$work/aware/system.exe"
cmake -S "$source/tests/install/aware" -B "$work/aware/cmake-build" --toolchain "$source/cmake/mingw-w64.cmake" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$work/aware/cmake-build"
# The manifest is in each program, with the setting asked for (Wine has every program aware
# anyway: that it runs aware shows nothing).
for run in "system.exe:<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>" \
           "cmake-build/aware.exe:>PerMonitorV2, PerMonitor</dpiAwareness>"; do
  grep -aqF "${run#*:}" "$work/aware/${run%%:*}" || { echo "${run%%:*} holds no manifest saying ${run#*:}" >&2; exit 1; }
done

echo "== the programs under Wine"
for p in "$work/cmake-build/program.exe" "$work/pkg-config-build/program.exe" "$work/aware/system.exe" \
         "$work/aware/cmake-build/aware.exe"; do
  (cd "$work" && "$source/scripts/wine-run.sh" "$p") || { echo "$p failed" >&2; exit 1; }
done

echo "== programs written for Windows: Velvik::windows and velvik-windows are the system's own"
# The system's windows.h and mingw-w64's WinMain entry: nothing of the layer's installed.
found=$(cd "$prefix" && find . -iname windows.h)
[ -z "$found" ] || { echo "a windows.h is installed: $found" >&2; exit 1; }
cmake -S "$source/tests/install/windows_program" -B "$work/windows-cmake-build" --toolchain "$source/cmake/mingw-w64.cmake" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$work/windows-cmake-build"
cflags=$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags velvik-windows)
libs=$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --libs velvik-windows)
# shellcheck disable=SC2086  # the flags are meant to be split
x86_64-w64-mingw32-gcc-posix -Wall -Wextra -Werror -mwindows "$source/tests/win32_programs/winmain_report.c" $cflags $libs \
  -o "$work/windows-cmake-build/winmain_report_pkg.exe"
# Started from a console, mingw-w64's entry passes SW_SHOWDEFAULT.
expected='command line: [one "two words" "" a\"b]
show: 10
previous instance: none
instance: the module'
for p in "$work/windows-cmake-build/winmain_report.exe" "$work/windows-cmake-build/winmain_report_pkg.exe"; do
  status=0
  out=$(cd "$work" && "$source/scripts/wine-run.sh" "$p" one "two words" "" 'a"b') || status=$?
  out=$(tr -d '\r' <<<"$out")
  if [ "$status" != 42 ] || [ "$out" != "$expected" ]; then
    echo "$p ended with $status, printed: $out" >&2; exit 1
  fi
done
out=$(cd "$work" && "$source/scripts/wine-run.sh" "$work/windows-cmake-build/headers_check.exe") ||
  { echo "headers_check.exe failed: $out" >&2; exit 1; }
echo "installed in $prefix; all programs built and ran"
