#!/usr/bin/env bash
# The game against bare SDL drawing the same loading screen, side by side on this machine, headless
# at 1080 x 1920. Each short figure is the median of several runs; the long run is made once.
#
#   bench/compare.sh [--build DIR] [--runs N] [--long-seconds S]
#
# Prints a table: frame cost at the loading screen, first-frame time from launch, start + one frame
# + quit (--quit-after 0), and peak memory after 10 s and after S seconds (600) of game time.
set -euo pipefail

build="$(cd "$(dirname "$0")/.." && pwd)/build"
runs=5
long=600
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --long-seconds) long="$2"; shift 2 ;;
        *) echo "usage: $0 [--build DIR] [--runs N] [--long-seconds S]" >&2; exit 2 ;;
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

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The number after "key": in a JSON text (the first one; our outputs keep keys unique enough).
field() { grep -o "\"$1\": *{\?\"\?[a-z]*\"\?:\? *-\?[0-9.]*" | head -1 | grep -o -- '-\?[0-9.]*$'; }
sub() { grep -o "\"$1\": *{[^}]*}" | field "$2"; }
run_game() { "$game" --headless --data-dir "$work/data" "$@" >/dev/null 2>&1; }

declare -A series
add() { series[$1]+="$2"$'\n'; }

for ((i = 0; i < runs; ++i)); do
    # Frame cost while the loading screen shows (every frame drawn, the GPU waited for inside it).
    run_game --quit-after 2 --stats "$work/frame.json"
    add game_frame "$(sub wallMs median < "$work/frame.json")"
    add bare_frame "$("$bare" --frames 120 | sub wallMs median)"

    # First frame with the loading screen's pictures, from launch.
    t0=$(now); run_game --quit-after 0.5 --stats "$work/first.json"
    add game_first "$(awk -v a="$(sub firstPicture atUnixSeconds < "$work/first.json")" -v b="$t0" 'BEGIN { print (a - b) * 1000 }')"
    t0=$(now); out=$("$bare" --frames 1)
    add bare_first "$(awk -v a="$(field firstFrameAtUnixSeconds <<< "$out")" -v b="$t0" 'BEGIN { print (a - b) * 1000 }')"

    # Start, one frame, quit.
    t0=$(now); run_game --quit-after 0; t1=$(now)
    add game_quit "$(awk -v a="$t1" -v b="$t0" 'BEGIN { print (a - b) * 1000 }')"
    t0=$(now); "$bare" --frames 1 >/dev/null; t1=$(now)
    add bare_quit "$(awk -v a="$t1" -v b="$t0" 'BEGIN { print (a - b) * 1000 }')"
done

# Memory: one long run each, drawing every frame; the game's samples give both points of its run.
run_game --quit-after "$long" --stats "$work/long.json"
game_mem_10=$(grep -o '{"seconds": 10.000, "peakRssBytes": [0-9]*' "$work/long.json" | grep -o '[0-9]*$')
game_mem_long=$(field peakRssBytes < "$work/long.json")
bare_mem_10=$("$bare" --frames 600 | field peakRssBytes)
bare_mem_long=$("$bare" --frames $((long * 60)) | field peakRssBytes)

m() { printf '%s' "${series[$1]}" | median; }
row() { awk -v n="$1" -v g="$2" -v b="$3" -v u="$4" 'BEGIN { printf "| %-34s | %10.2f %-2s | %10.2f %-2s | %5.2fx |\n", n, g, u, b, u, g / b }'; }
load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "headless 1080 x 1920, $(nproc) cores, load average $load; medians of $runs runs"
echo "| figure                             |          game |      bare SDL | ratio |"
echo "|------------------------------------|---------------|---------------|-------|"
row "frame cost at the loading screen" "$(m game_frame)" "$(m bare_frame)" ms
row "first frame from launch" "$(m game_first)" "$(m bare_first)" ms
row "--quit-after 0 / start+frame+quit" "$(m game_quit)" "$(m bare_quit)" ms
row "peak memory after 10 s" "$(awk -v v="$game_mem_10" 'BEGIN { print v / 1048576 }')" \
    "$(awk -v v="$bare_mem_10" 'BEGIN { print v / 1048576 }')" MB
row "peak memory after $long s" "$(awk -v v="$game_mem_long" 'BEGIN { print v / 1048576 }')" \
    "$(awk -v v="$bare_mem_long" 'BEGIN { print v / 1048576 }')" MB
