#!/usr/bin/env bash
# Opens the game's window for two seconds on a virtual display, saves a screenshot and checks
# that it shows a picture. Skips (exit 0, saying why) when there is no display to be had or the
# binary has no window.
#   bash scripts/window-smoke.sh BINARY [extra arguments for the binary]
set -uo pipefail
BIN="${1:-build/debug/app/tillwick}"
shift || true
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

if [ ! -x "$BIN" ]; then
  echo "window smoke: skipped (no binary $BIN)"
  exit 0
fi
# A binary that does not link SDL2 has no window to look at yet.
if ! ldd "$BIN" 2>/dev/null | grep -q libSDL2; then
  echo "window smoke: skipped ($BIN has no window)"
  exit 0
fi

RUN=()
OFFSCREEN=0
if command -v xvfb-run >/dev/null 2>&1 && xvfb-run -a true >/dev/null 2>&1; then
  RUN=(xvfb-run -a -s "-screen 0 1280x720x24")
elif [ -n "${DISPLAY:-}" ]; then
  RUN=()
else
  # No X server: SDL's offscreen driver (EGL) may still give a GL context.
  OFFSCREEN=1
  export SDL_VIDEODRIVER=offscreen
fi

OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
SHOT="$OUT/window-smoke.png"
# The GL driver and D-Bus keep allocations until exit; they are not the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
"${RUN[@]}" "$BIN" --scene "Main Scene" --seconds 2 --screenshot "$SHOT" "$@" >"$OUT/log.txt" 2>&1
rc=$?
if [ $rc -ne 0 ] && [ $OFFSCREEN = 1 ] && grep -q "Window: \(no video\|cannot create\|no OpenGL\)" "$OUT/log.txt"; then
  echo "window smoke: skipped (no display)"
  exit 0
fi
if [ $rc -ne 0 ]; then
  cat "$OUT/log.txt"
  echo "window smoke: FAILED ($BIN exited with $rc)"
  exit 1
fi
if [ ! -s "$SHOT" ]; then
  cat "$OUT/log.txt"
  echo "window smoke: FAILED (no screenshot written)"
  exit 1
fi
if ! python3 "$ROOT/tests/render/check_png.py" "$SHOT"; then
  echo "window smoke: FAILED (the screenshot shows nothing)"
  exit 1
fi
if [ -n "${TW_SMOKE_KEEP:-}" ]; then cp "$SHOT" "$TW_SMOKE_KEEP"; fi

# The tests that draw real frames skip under plain ctest (no display); run them here with one.
TESTS_DIR="$(dirname "$BIN")/../tests/render"
for t in tw_render_gl_tests tw_game_screen_tests; do
  [ -x "$TESTS_DIR/$t" ] || continue
  if ! (cd "$ROOT" && "${RUN[@]}" "$TESTS_DIR/$t" >"$OUT/$t.txt" 2>&1); then
    cat "$OUT/$t.txt"
    echo "window smoke: FAILED ($t)"
    exit 1
  fi
  grep -E "^\[  (PASSED|SKIPPED) " "$OUT/$t.txt"
done
echo "window smoke: passed"
