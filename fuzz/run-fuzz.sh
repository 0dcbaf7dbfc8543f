#!/usr/bin/env bash
# Builds the save loader's fuzz target with clang and runs it for SECONDS (default 60) on the seed
# saves and the kept regression cases, then prints the executions reached.
#   fuzz/run-fuzz.sh SECONDS [BUILD_DIR]
# A finding (crash, sanitizer report, leak, time-out) stops the run with exit 1; the input is
# saved under BUILD_DIR/findings. Copy it into tests/game/core/save-regressions/ (named
# damaged-*.es3 or loaded-*.es3 by what the fixed loader does with it) to keep it in the suite.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build/fuzz}
case "$seconds" in ''|*[!0-9]*) echo "run-fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac
if ! command -v clang++ >/dev/null; then
  echo "run-fuzz.sh: clang++ is missing; run scripts/setup.sh" >&2
  exit 1
fi

mkdir -p "$build"
if ! { cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$build" -j "${JOBS:-2}"; } >"$build/build.log" 2>&1; then
  cat "$build/build.log" >&2
  echo "run-fuzz.sh: the fuzz target did not build" >&2
  exit 1
fi

# New inputs go to the work corpus; the seeds and the regression cases are only read.
mkdir -p "$build/corpus" "$build/findings"
log="$build/last-run.log"
status=0
"$build/save_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$root/fuzz/save.dict" -artifact_prefix="$build/findings/" \
  "$build/corpus" "$root/tests/game/core/saves" "$root/tests/game/core/save-regressions" >"$log" 2>&1 || status=$?

runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1 | awk '{print $2}')
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log" >&2
  echo "run-fuzz.sh: FINDING after ${runs:-?} executions; input saved under $build/findings/" >&2
  exit 1
fi
echo "Save loader fuzzed for ${seconds} s: ${runs:-0} executions, no finding (corpus $(ls "$build/corpus" | wc -l) inputs)"
