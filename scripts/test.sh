#!/bin/bash
# Builds the project and runs every test.
#   scripts/test.sh              the normal build (build/), and the Windows build
#                                (build-windows/, mingw-w64) tested under Wine
#   scripts/test.sh --sanitize   the same tests built by clang with AddressSanitizer and UBSan
#                                (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
# Tests and benchmarks on, whatever an earlier configure of the folder chose (the demo
# script builds the same folder without them). Configured for /usr, the build's Debian
# package is the real one (libraries in the multiarch folder), which a test checks with
# lintian; the install tests install into prefixes of their own.
flags=(-DVELVIK_TESTS=ON -DVELVIK_BENCH=ON -DCMAKE_INSTALL_PREFIX=/usr)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  # The end-to-end tests (e2e_*) are not built there: they judge the running demo by what it
  # shows within seconds, which a sanitized demo is too slow for.
  # clang, as for the fuzzers: it compiles the sanitized tests in two thirds of g++'s time.
  flags=(-DVELVIK_TESTS=ON -DVELVIK_SANITIZE=ON -DVELVIK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
# In CI every warning fails the build.
werror=()
if [ "${CI:-}" = true ]; then werror=(-DVELVIK_WERROR=ON); fi
windows=
if [ "$build" = build ]; then
  # The Windows build: its own tests run under Wine (its CTest), and the Linux build's
  # tests drive its demo and compare it with ours.
  windows=build-windows
  cmake -S . -B "$windows" --toolchain cmake/mingw-w64.cmake "${werror[@]}" >/dev/null
  cmake --build "$windows" -j"$(nproc)"
  flags+=(-DVELVIK_WINDOWS_BUILD="$windows")
fi
cmake -S . -B "$build" "${flags[@]}" "${werror[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j2 || status=$?
if [ -n "$windows" ]; then
  ctest --test-dir "$windows" --output-on-failure --no-tests=error -j2 || status=$?
fi
exit "$status"
