#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it in a window. Arguments go to
# the game (see the README's command line), e.g. ./play.sh --touch
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
JOBS="${JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS"
exec ./build/release/app/tillwick "$@"
