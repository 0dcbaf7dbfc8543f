#!/usr/bin/env bash
# Installs what is missing, builds the debug build (sanitizers on) and runs the whole test suite,
# then the window smoke step on a virtual display. JOBS=N limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
JOBS="${JOBS:-$(nproc)}"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$JOBS"
ctest --preset debug -j "$JOBS"
bash scripts/window-smoke.sh build/debug/app/tillwick
