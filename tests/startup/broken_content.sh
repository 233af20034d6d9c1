#!/bin/sh
# broken_content.sh PINAVELI CONTENT WORK MODE: runs the game headless on a copy of CONTENT whose
# templates are damaged by MODE, through a settings file naming the copy; it must refuse to start
# (exit 1) with a message naming the damaged file, rather than idle on the loading scene.
#   broken-scene:   Scenes/Game.json is not JSON
#   missing-screen: UI/LoadingScreen.json, which the game scene nests, is gone
pinaveli="$1"
content=$(cd "$2" && pwd)
work="$3"
mode="$4"
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work/content"
for item in Resources StreamingAssets settings.json sdk-settings.json; do
    ln -s "$content/$item" "$work/content/$item"
done
cp -R "$content/Templates" "$work/content/Templates"
case "$mode" in
    broken-scene)
        printf '{\n  "name": "Game",\n  "children": [\n' > "$work/content/Templates/Scenes/Game.json"
        damaged="Templates/Scenes/Game.json" ;;
    missing-screen)
        rm "$work/content/Templates/UI/LoadingScreen.json"
        damaged="Templates/UI/LoadingScreen.json" ;;
    *) echo "broken_content.sh: unknown mode $mode" >&2; exit 2 ;;
esac
printf '{"contentDir": "content"}\n' > "$work/settings.json"
output=$("$pinaveli" --headless --quit-after 3 --seed 1 --data-dir "$work/data" --settings "$work/settings.json" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then
    echo "broken_content.sh: exit status $status, expected 1" >&2
    exit 1
fi
if ! printf '%s' "$output" | grep -F "the game cannot start" | grep -qF "$damaged"; then
    echo "broken_content.sh: no error says the game cannot start because of $damaged" >&2
    exit 1
fi
