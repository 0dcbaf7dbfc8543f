#!/usr/bin/env bash
# Runs every benchmark executable of a build folder.
set -euo pipefail
dir="${1:-build/release}"
found=0
for b in $(find "$dir/bench" -maxdepth 3 -type f -name 'bench_*' -perm -u+x 2>/dev/null | sort); do
  found=1
  echo "== $b"
  "$b" --benchmark_min_time=0.05
done
[ "$found" = 1 ] || echo "no benchmarks built in $dir"
