#!/usr/bin/env bash
# Runs a lint on a fixture tree that breaks it and passes only when the lint fails and names every
# expected finding: a lint that quietly stops finding anything would otherwise pass for ever.
# Usage: expect-findings.sh LINT.sh FIXTURE_ROOT FINDING...
set -uo pipefail
lint="$1"
fixture="$2"
shift 2
output=$(bash "$lint" "$fixture")
status=$?
echo "$output"
if [ "$status" -eq 0 ]; then
  echo "expected $lint to fail on $fixture"
  exit 1
fi
for finding in "$@"; do
  if ! grep -qF -- "$finding" <<<"$output"; then
    echo "expected a finding: $finding"
    exit 1
  fi
done
