#!/usr/bin/env bash
# Runs a Windows program under Wine with no display and no prompt: wine-run.sh PREFIX PROGRAM
# [ARGUMENTS]. The Wine prefix is made on the first run (the first of several at once makes it,
# the others wait) without the .NET and browser add-ons, which Wine would offer to download.
set -euo pipefail
prefix=$1
shift
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      wineboot -i >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
