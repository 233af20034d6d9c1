#!/usr/bin/env bash
# Sets everything up, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target pinaveli
exec ./build/app/pinaveli "$@"
