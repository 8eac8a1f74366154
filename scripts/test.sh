#!/bin/bash
# Builds the project and runs every test.
#   scripts/test.sh              the normal build (build/)
#   scripts/test.sh --sanitize   the same tests built with AddressSanitizer and UBSan (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
# Tests and benchmarks on, whatever an earlier configure of the folder chose (the demo
# script builds the same folder without them).
flags=(-DVELVIK_TESTS=ON -DVELVIK_BENCH=ON)
skip=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DVELVIK_TESTS=ON -DVELVIK_SANITIZE=ON -DVELVIK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  # The end-to-end tests judge the running demo by what it shows within seconds; a
  # sanitized demo is too slow for that. Everything they exercise runs sanitized in the
  # other tests.
  skip=(-E '^e2e_')
fi
# In CI every warning fails the build.
if [ "${CI:-}" = true ]; then flags+=(-DVELVIK_WERROR=ON); fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j2 "${skip[@]}"
