#!/bin/bash
# Configures the tree at $1 in scratch folders below $2 with packages hidden, and checks what
# CMake says: one error naming exactly what is missing, and both ways on.
set -u
src=$1 scratch=$2
failures=0
fail() { echo "FAIL ($case): $*"; failures=$((failures + 1)); }

# configure NAME ARGS...: configures into a fresh folder; output in $out, exit code in $code.
configure() {
  case=$1
  shift
  rm -rf "$scratch/$case"
  out=$(cmake -S "$src" -B "$scratch/$case" "$@" 2>&1)
  code=$?
}
has() { grep -qF -- "$1" <<<"$out" || fail "no \"$1\" in:"$'\n'"$out"; }
lacks() { ! grep -qF -- "$1" <<<"$out" || fail "\"$1\" in:"$'\n'"$out"; }
one_error() {
  local n
  n=$(grep -c "CMake Error" <<<"$out")
  [ "$n" = 1 ] || fail "$n errors instead of one:"$'\n'"$out"
}

configure no-gtest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
[ "$code" != 0 ] || fail "the configure went through"
one_error
has "GoogleTest (Debian: libgtest-dev)"
has "the tests (VELVIK_TESTS)"
has "bash scripts/install-deps.sh"
has "bash scripts/install-deps.sh --framework"
has "-B $scratch/$case -DVELVIK_TESTS=OFF"
lacks "Benchmark"
lacks "VELVIK_BENCH=OFF"

configure no-gtest-no-benchmark -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
[ "$code" != 0 ] || fail "the configure went through"
one_error
has "GoogleTest (Debian: libgtest-dev)"
has "Google Benchmark (Debian: libbenchmark-dev)"
has "-DVELVIK_TESTS=OFF -DVELVIK_BENCH=OFF"

# The way on it names goes through with the same packages hidden.
configure without-tests -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DVELVIK_TESTS=OFF -DVELVIK_BENCH=OFF
[ "$code" = 0 ] || fail "the configure without tests and benchmarks failed:"$'\n'"$out"
lacks "CMake Error"

rm -rf "$scratch"
[ "$failures" = 0 ] && echo "configure requirements: all cases pass"
exit $((failures > 0))
