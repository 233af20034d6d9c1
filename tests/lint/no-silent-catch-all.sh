#!/usr/bin/env bash
# A catch (...) in the game says what it swallowed: through Swallow (shared/util/Swallow.h), a log
# line, or by passing the failure on. One that only returns, or holds nothing but a comment, hides a
# fault for good; where nothing can throw, the try goes instead. Swallow's own reporter is the one
# place allowed to stay quiet (it is what reports).
set -uo pipefail
root="$1"
failed=0
for folder in shared core sdk stations screens progression startup tools app; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r file; do
    case "$file" in */shared/util/Swallow.*) continue ;; esac
    hits=$(awk '
      function report() {
        if (body !~ /(Log::|Log\(|Swallow::|Report\(|throw)/) print FILENAME ":" start ": silent catch (...)"
      }
      {
        line = $0
        if (!inside) {
          at = index(line, "catch (...)")
          if (at == 0) next
          inside = 1; depth = 0; opened = 0; body = ""; start = FNR
          line = substr(line, at + 11)
        }
        for (i = 1; i <= length(line); i++) {
          c = substr(line, i, 1)
          if (c == "{") { depth++; opened = 1; continue }
          if (c == "}") {
            depth--
            if (opened && depth == 0) { report(); inside = 0; break }
            continue
          }
          if (opened) body = body c
        }
        if (inside) body = body "\n"
      }' "$file")
    if [ -n "$hits" ]; then
      echo "${hits//$root\//}"
      failed=1
    fi
  done < <(find "$root/$folder" -name '*.cpp' -o -name '*.h' | sort)
done
if [ "$failed" -ne 0 ]; then
  echo "say what was swallowed (Swallow::Run or Swallow::Report), or drop the try where nothing throws"
  exit 1
fi
echo "no silent catch (...)"
