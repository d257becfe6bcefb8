#!/usr/bin/env bash
# Times Tonewell's start-up as a user sees it, beside two peers: all are started on a virtual
# display with a JACK server on a dummy device, and the benchmark reads from the X server when
# each window is painted and when Tonewell's start-up has ended, and from the JACK server when
# a key pressed on the window is first heard. The peers are a bare Qt window built with the
# benchmark and Debian's vmpk on its FluidSynth backend, installed here when it is missing; it
# is only ever started and timed. Any arguments go to the benchmark; run it pinned to a few
# cores (taskset -c 8-11 scripts/bench-startup.sh) on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! dpkg-query -W -f='${Status}' vmpk 2>/dev/null | grep -q 'install ok installed'; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends vmpk
fi
cmake --preset bench
cmake --build --preset bench --target bench_startup_window
exec tests/integration/fresh-dev-shm.sh build/bench/bench/bench_startup_window "$@"
