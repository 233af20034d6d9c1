#!/usr/bin/env bash
# Dependencies between the game's folders point one way (docs/architecture.md, "Layers"). Each rule
# names a folder and the folders it may not include from; a quoted include of one of them fails the
# test run with the file, the line and the rule it breaks.
set -uo pipefail
root="$1"
game="shared|core|sdk|stations|screens|progression|startup|tools|app"
rules=(
  "engine:$game"
  "shared:core|sdk|stations|screens|progression|startup|tools|app"
  "core:sdk|stations|screens|progression|startup|tools|app"
  "sdk:core|stations|screens|progression|startup|tools|app"
  "stations:screens|progression|startup|tools|app"
  "screens:progression|startup|tools|app"
)
failed=0
for rule in "${rules[@]}"; do
  folder="${rule%%:*}"
  banned="${rule#*:}"
  [ -d "$root/$folder" ] || continue
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($banned)/" --include='*.cpp' --include='*.h' \
    "$root/$folder" | sed "s#^$root/##")
  if [ -n "$hits" ]; then
    echo "$folder/ may not include from ${banned//|/, }:"
    echo "$hits"
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "every include points down the layers"
