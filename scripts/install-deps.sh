#!/usr/bin/env bash
# Installs the Debian packages Tonewell needs to build, run and test.
# Only what is missing is installed; a machine that has everything is left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-dev
  qt6-base-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools libgl-dev
  librtmidi-dev libfluidsynth-dev libasound2-dev
  liblilv-dev swh-lv2 ladspa-sdk
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  fluid-soundfont-gm fluid-soundfont-gs
  fonts-ipafont-gothic
  jackd2 libjack-jackd2-dev
  pipewire pipewire-bin pipewire-jack wireplumber dbus
  xvfb xauth imagemagick desktop-file-utils
  libxtst-dev libxcb-xkb-dev openbox
  python3
  g++-mingw-w64-x86-64-posix wine wine64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
# jackd2 asks about real-time priority; answer for it so the install never waits for input.
echo "jackd2 jackd/tweak_rt_limits boolean false" | "${as_root[@]}" debconf-set-selections
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
