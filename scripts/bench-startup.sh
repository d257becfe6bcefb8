#!/usr/bin/env bash
# Times Tonewell's start-up as a user sees it, beside a reference program: both are started
# on a virtual display with a JACK server on a dummy device, and the benchmark reads from the
# X server when each window is painted and when Tonewell's start-up has ended. The reference
# is Debian's vmpk, installed here when it is missing; it is only ever started and timed.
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
exec build/bench/bench/bench_startup_window "$@"
