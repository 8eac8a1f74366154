#!/bin/bash
# Makes the Debian package of the build (cpack -G DEB) and checks it with lintian: no error
# and no warning. Its files: the libraries in the multiarch folder, nothing in a generic
# include folder (the Win32 headers in the layer's own); its dependencies: no font package.
#   lint_package.sh <build dir> <work dir>
# Exits 77 (skipped) for a build not configured for /usr, of which no package is made.
set -euo pipefail
build=$1 work=$2
if ! grep -qx 'CMAKE_INSTALL_PREFIX:PATH=/usr' "$build/CMakeCache.txt"; then
  echo "the build is not configured with -DCMAKE_INSTALL_PREFIX=/usr: no package to check"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/velvik_*.deb)
echo "== $(basename "$deb")"
dpkg-deb -f "$deb" Maintainer Depends

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in "./usr/lib/$multiarch/libvelvik.a" "./usr/lib/$multiarch/pkgconfig/velvik.pc" \
         "./usr/lib/$multiarch/libvelvik_winmain.a" "./usr/lib/$multiarch/pkgconfig/velvik-windows.pc" \
         ./usr/include/velvik/platform/win32.h ./usr/include/velvik/platform/windows/windows.h \
         ./usr/include/velvik/platform/windows/GL/wglext.h ./usr/share/velvik/lsan.supp; do
  grep -qx "$f" <<<"$files" || { echo "the package lacks $f" >&2; exit 1; }
done
# The one windows.h is the layer's, in its own folder: in a generic include folder it would
# tell other software's configure checks they are on Windows.
if grep -i '/windows\.h$' <<<"$files" | grep -vx ./usr/include/velvik/platform/windows/windows.h; then
  echo "the package installs another windows.h" >&2
  exit 1
fi
if grep -E '^\./usr/include/[^/]+/$' <<<"$files" | grep -vx './usr/include/velvik/'; then
  echo "the package installs beside include/velvik" >&2
  exit 1
fi
if dpkg-deb -f "$deb" Depends | grep -q fonts; then
  echo "the package depends on a font package" >&2
  exit 1
fi

echo "== lintian"
# Errors and warnings fail; informational and pedantic tags are shown too.
lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "lintian: no error, no warning"
