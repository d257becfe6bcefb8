#!/usr/bin/env bash
# Starts Tonewell on a virtual X display and saves a screenshot of the whole screen.
# A JACK server on a dummy audio device stands in for a sound card, so the built-in
# synthesizer opens as it would on a desktop.
# Usage: scripts/screenshot.sh [program] [output.png]
#   SCREENSHOT_DELAY=seconds   how long the program runs before the shot (4)
#   SCREENSHOT_WINDOW_MANAGER=1  a window manager (openbox) frames the windows, as on a desktop
#   SCREENSHOT_AUDIO=none      no JACK server: the built-in synthesizer finds no audio output
set -euo pipefail
program=${1:-build/release/app/tonewell}
output=${2:-tonewell-screenshot.png}
command -v xvfb-run >/dev/null && command -v import >/dev/null && command -v openbox >/dev/null ||
  scripts/install-deps.sh

server=tonewell-shot-$$
jack=
if [ "${SCREENSHOT_AUDIO:-}" != none ]; then
  jackd -n "$server" --no-realtime -d dummy -r 48000 -p 256 >/dev/null 2>&1 & jack=$!
  trap 'kill "$jack" 2>/dev/null || true' EXIT
  sleep 1
fi

JACK_DEFAULT_SERVER=$server xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  wm=
  if [ -n "${SCREENSHOT_WINDOW_MANAGER:-}" ]; then
    openbox --sm-disable >/dev/null 2>&1 & wm=$!
    sleep 1
  fi
  "$1" & pid=$!
  sleep "${SCREENSHOT_DELAY:-4}"
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [ -z "$wm" ] || kill "$wm"
' _ "$program" "$output"
echo "$output"
