#!/bin/sh
# Builds the file-reader fuzzers (TGA, BMP, cursor and icon) with clang (ASan, UBSan,
# libFuzzer) in their own build directory, writes the seed corpora with our writers, and runs
# each target for a bounded time.
#   fuzz/run.sh [seconds per target, default 60] [build dir, default build-fuzz in the repo]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
build=${2:-$root/build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-2}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELVIK_FUZZ=ON -DVELVIK_TESTS=OFF -DVELVIK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_tga fuzz_bmp fuzz_cursor fuzz_seeds

corpus=$build/fuzz-corpus
mkdir -p "$corpus/tga" "$corpus/bmp" "$corpus/cursor" "$build/fuzz-artifacts"
"$build/fuzz/fuzz_seeds" "$corpus/tga" "$corpus/bmp" "$corpus/cursor"

# The TGA target writes each input to a file in $TMPDIR: keep it in memory when possible.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=$(mktemp -d -p /dev/shm velvik-fuzz.XXXXXX); else scratch=$(mktemp -d); fi
trap 'rm -rf "$scratch"' EXIT

status=0
for target in tga bmp cursor; do
  echo "== fuzz_$target for ${seconds}s"
  # New inputs go to a scratch corpus, so the seeds stay as the writers made them. The
  # target's own standard error (the reader's messages) is closed; libFuzzer and the
  # sanitizers still report on theirs.
  work=$build/fuzz-work/$target
  mkdir -p "$work"
  if ! TMPDIR=$scratch "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -malloc_limit_mb=4096 -detect_leaks=1 -print_final_stats=1 -close_fd_mask=2 \
      -artifact_prefix="$build/fuzz-artifacts/${target}-" "$work" "$corpus/$target"; then
    echo "fuzz_$target FAILED: see $build/fuzz-artifacts" >&2
    status=1
  fi
done
exit $status
