#!/usr/bin/env bash
# Sets everything up, builds and runs every test. With --sanitize: the same under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize
bash scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# LeakSanitizer's exit-time check stops every thread; now and then its tracer itself crashes while
# a driver thread is exiting ("Tracer caught signal 11"), failing a test that passed. A real leak or
# fault fails every time, so under the sanitizers a failed test gets one more try.
repeat=()
[ "$preset" = sanitize ] && repeat=(--repeat until-pass:2)
ctest --preset "$preset" -j "$(nproc)" "${repeat[@]}"
