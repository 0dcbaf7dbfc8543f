#!/usr/bin/env bash
# Windowed smoke test: replaced by the window's own check once the window is built.
echo "window smoke: skipped (the window is not built yet)"
