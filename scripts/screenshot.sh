#!/usr/bin/env bash
# Starts Tonewell on a virtual X display and saves a screenshot of the whole screen.
# Usage: scripts/screenshot.sh [program] [output.png]
set -euo pipefail
program=${1:-build/release/app/tonewell}
output=${2:-tonewell-screenshot.png}
command -v xvfb-run >/dev/null && command -v import >/dev/null || scripts/install-deps.sh

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  sleep "${SCREENSHOT_DELAY:-4}"
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' _ "$program" "$output"
echo "$output"
