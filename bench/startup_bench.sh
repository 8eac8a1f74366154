#!/bin/bash
# The demo's start-up as a user sees it, on both builds, on an Xvfb of its own with no window
# manager: from the start to the question's box on the screen, from the answer to the first
# frame of the scene, and the memory (PSS) of the program while the box waits. The Linux
# build over our layer; the Windows build under Wine (a fresh prefix), with Wine's server
# already running (warm) and started anew for each run (cold), the three run by run in
# turn; then each Linux figure as a ratio to Wine's. Everything it writes (the programs'
# logs, the results) goes into OUTDIR, which must be empty or new (default: a new temporary
# folder, named at the end).
# Measures and prints; asserts nothing.
#   bench/startup_bench.sh [runs [OUTDIR]]     (builds: build/ and build-windows/)
set -euo pipefail
runs=${1:-5}
out=${2:-$(mktemp -d /tmp/velvik-startup.XXXXXX)}
mkdir -p "$out"
if [ -n "$(ls -A "$out")" ]; then echo "startup_bench.sh: $out is not empty" >&2; exit 2; fi
out=$(cd "$out" && pwd)
# shellcheck source=bench/two_builds.sh
. "$(dirname "${BASH_SOURCE[0]}")/two_builds.sh"
xset r off

# The program runs in a folder of the output with its own copy of the images (its log goes
# there too), never in the build.
images() {
  mkdir -p "$2"
  cp "$1"/*.bmp "$1"/*.tga "$2"/
}
bench=$linux/bench/startup_bench
results=$out/results.txt

# The median of each figure over a file of the benchmark's one-run lines, in the same form.
# Fields: start to box N ms, answer to scene N ms, memory at the box N MiB PSS (...)
medians() {
  awk '{ box[NR] = $4; scene[NR] = $9; memory[NR] = $15 }
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return a[int(n / 2) + 1]
    }
    END { printf "start to box %6.0f ms, answer to scene %6.0f ms, memory at the box %6.1f MiB PSS (medians of %d)\n",
          median(box, NR), median(scene, NR), median(memory, NR), NR }' "$1"
}

{
  echo "velvik-demo start-up, 800 x 600, llvmpipe in Xvfb, medians of $runs runs, the builds alternated"
  images "$linux/demo" "$out/linux"
  wine_too=
  if [ -f "$windows/demo/velvik-demo.exe" ]; then
    wine_too=1
    use_wine_prefix
    images "$windows/demo" "$out/windows"
    exe=("$repo/scripts/wine-run.sh" "$windows/demo/velvik-demo.exe")
    # Wine's first start in the prefix (the prefix's first use on this display) is not counted.
    "$bench" 1 wine "$out/windows" -- "${exe[@]}" >/dev/null
  fi
  # Run by run, each build in turn, so that whatever else the machine does weighs on all
  # of them alike.
  for ((r = 1; r <= runs; ++r)); do
    "$bench" 1 linux "$out/linux" -- "$linux/demo/velvik-demo" >>"$out/linux-runs.txt"
    if [ -n "$wine_too" ]; then
      # Cold: Wine's server and services started anew by the program.
      "$bench" 1 wine "$out/windows" --before "wineserver -k; wineserver -w" -- "${exe[@]}" >>"$out/wine-cold-runs.txt"
      # Warm: a server that stays, with the services a first run (not counted) started.
      wineserver -w
      wineserver -p
      "$bench" 1 wine "$out/windows" -- "${exe[@]}" >/dev/null
      "$bench" 1 wine "$out/windows" -- "${exe[@]}" >>"$out/wine-warm-runs.txt"
    fi
  done
  printf '%-28s' "Linux build (our layer):"
  medians "$out/linux-runs.txt" | tee "$out/linux.txt"
  if [ -n "$wine_too" ]; then
    wineserver -k || true
    printf '%-28s' "Windows build, warm Wine:"
    medians "$out/wine-warm-runs.txt" | tee "$out/wine-warm.txt"
    printf '%-28s' "Windows build, cold Wine:"
    medians "$out/wine-cold-runs.txt" | tee "$out/wine-cold.txt"
    # Each Linux median over Wine's.
    ratio() {
      awk -v a="$(cat "$out/linux.txt")" -v b="$(cat "$1")" 'BEGIN {
        n = split(a, x, /[ ,]+/); split(b, y, /[ ,]+/)
        printf "%.2fx start to box, %.2fx answer to scene, %.2fx memory at the box\n", x[4] / y[4], x[9] / y[9], x[15] / y[15]
      }'
    }
    printf '%-28s' "Linux / warm Wine:"
    ratio "$out/wine-warm.txt"
    printf '%-28s' "Linux / cold Wine:"
    ratio "$out/wine-cold.txt"
    echo "(Wine $(wine --version 2>/dev/null | sed 's/^wine-//'); its server and services are not in its memory figure)"
  else
    echo "no Windows build in $windows: only the Linux build measured"
  fi
} | tee "$results"
echo "results and logs: $out"
