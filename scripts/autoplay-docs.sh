#!/usr/bin/env bash
# Autoplays five days of a fresh install headless and lays its screenshots out as one contact sheet:
# docs/autoplay-5-days.json (the summary) and docs/screens/autoplay-5-days.png. Prints the wall time
# and the peak memory of the run. Needs a default build (cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"sdk": {"ads": {"autoFinish": "watched"}}}\n' > "$work/settings.json"
start=$(date +%s.%N)
build/app/pinaveli --headless --data-dir "$work/data" --seed 5 --settings "$work/settings.json" --autoplay 5 \
    --screenshot-dir "$work/shots" > "$work/summary.json" 2> "$work/run.log"
end=$(date +%s.%N)
cp "$work/summary.json" docs/autoplay-5-days.json
build/tools/bot/contact_sheet "$work/shots" docs/screens/autoplay-5-days.png --columns 16 --thumb-width 72
awk -v a="$start" -v b="$end" 'BEGIN { printf "wall: %.1f s\n", b - a }'
grep "autoplay: parlour" "$work/run.log" || true
cat docs/autoplay-5-days.json
