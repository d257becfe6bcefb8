#!/usr/bin/env bash
# Installs what is missing, builds Tonewell and starts it on its built-in synthesizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target tonewell
exec build/release/app/tonewell "$@"
