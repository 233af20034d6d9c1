#!/usr/bin/env bash
# Each screen and station of a headless run against bare SDL drawing exactly the same pictures.
#
#   bench/sections.sh [--build DIR] [--frames N] -- GAME-FLAGS...
#   e.g. bench/sections.sh -- --autoplay 1 --seed 7
#
# Runs the game at 1080 x 1920 with the given flags plus --stats (every frame drawn, the GPU waited
# for inside each frame), and again with --draw-trace, which records frames spread over every
# section (a screen or station the game names); give a --seed so both runs play the same frames. Each section's recorded frames are then replayed in turn, N frames in
# all (200), by bare_sdl_reference: the same SDL calls on the same pictures, with none of our code
# in between.
# Prints per section: frames, the game's median frame (wall, and CPU of the main thread), the bare
# replay's median, and their ratio.
set -euo pipefail

build="$(cd "$(dirname "$0")/.." && pwd)/build"
frames=200
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        --) shift; break ;;
        *) echo "usage: $0 [--build DIR] [--frames N] -- GAME-FLAGS..." >&2; exit 2 ;;
    esac
done
game="$build/app/pinaveli"
bare="$build/bench/bare_sdl_reference"
for program in "$game" "$bare"; do
    [[ -x "$program" ]] || { echo "$program is missing: build the default preset first" >&2; exit 1; }
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Two runs of the same seed play the same frames: one is timed, the other records, so the recording
# (which reads pictures back and writes them out as it first meets them) costs the timed run nothing.
"$game" --headless --data-dir "$work/data" --stats "$work/stats.json" "$@" \
    >"$work/game.log" 2>&1 || { echo "the game run failed; its log:" >&2; tail -20 "$work/game.log" >&2; exit 1; }
"$game" --headless --data-dir "$work/data-traced" --stats "$work/stats-traced.json" --draw-trace "$work/traces" "$@" \
    >"$work/traced.log" 2>&1 || { echo "the recording run failed; its log:" >&2; tail -20 "$work/traced.log" >&2; exit 1; }

num() { grep -o "\"$1\": {\"median\": [0-9.]*" | grep -o '[0-9.]*$'; }
mean() { grep -o '"mean": [0-9.]*' | head -1 | grep -o '[0-9.]*$'; }
cpuOf() { grep -o '"cpuMs": {[^}]*}' | grep -o "\"$1\": [0-9.]*" | grep -o '[0-9.]*$'; }
# Pixels filled per drawn frame, in screens of the reference size.
screens() { grep -o '"pixelsFilledPerFrame": [0-9.]*' | grep -o '[0-9.]*$' | awk '{ printf "%.2f", $1 / (1080 * 1920) }'; }
# Medians and their ratio, then means and theirs: a screen with two kinds of moment (a plain and a
# marble finished hand) has an unsteady median, and the mean weighs every frame.
printf '%-24s %6s %9s %8s %9s %6s %9s %9s %6s %8s %8s %7s\n' section frames game-med game-cpu bare-med ratio game-mean \
    bare-mean ratio cpu-p99 cpu-max screens
grep -o '{"name": "[^"]*", "frames": [0-9]*.*}' "$work/stats.json" | while read -r line; do
    name=$(sed 's/{"name": "\([^"]*\)".*/\1/' <<<"$line")
    count=$(grep -o '"frames": [0-9]*' <<<"$line" | grep -o '[0-9]*$')
    wall=$(num wallMs <<<"$line")
    cpu=$(num cpuMs <<<"$line")
    gameMean=$(mean <<<"$line")
    cpuP99=$(cpuOf p99 <<<"$line")
    cpuMax=$(cpuOf max <<<"$line")
    filled=$(screens <<<"$line")
    folder="$work/traces/$(tr -c 'A-Za-z0-9\n' '_' <<<"$name")"
    if [[ -f "$folder/frame.trace" ]]; then
        replay=$("$bare" --trace "$folder" --frames "$frames")
        bareWall=$(num wallMs <<<"$replay")
        bareMean=$(mean <<<"$replay")
        ratio=$(awk -v g="$wall" -v b="$bareWall" 'BEGIN { printf "%.2f", (b > 0 ? g / b : 0) }')
        meanRatio=$(awk -v g="$gameMean" -v b="$bareMean" 'BEGIN { printf "%.2f", (b > 0 ? g / b : 0) }')
    else
        bareWall="-" bareMean="-" ratio="-" meanRatio="-"  # too short to have been recorded
    fi
    printf '%-24s %6s %9s %8s %9s %6s %9s %9s %6s %8s %8s %7s\n' "$name" "$count" "$wall" "$cpu" "$bareWall" "$ratio" \
        "$gameMean" "$bareMean" "$meanRatio" "$cpuP99" "$cpuMax" "$filled"
done
