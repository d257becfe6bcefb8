#!/usr/bin/env bash
# Installs what is missing, builds Tonewell with warnings as errors and runs every test; then
# builds the core alone, without Qt and the drivers, and runs its tests, so that the core
# keeps needing nothing but a compiler and GoogleTest; then runs every test again under the
# address and undefined-behaviour sanitizers; then builds the core and the Windows MIDI driver
# for Windows and runs their tests under Wine; then each fuzz target for half a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
cmake --preset core
cmake --build --preset core
ctest --preset core
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
cmake --preset windows
cmake --build --preset windows
ctest --preset windows
scripts/fuzz.sh 30
