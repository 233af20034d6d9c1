#!/usr/bin/env bash
# GCC 12 destroys a capturing lambda written inside a co_await expression twice (a shared_ptr it
# captured is released one time too many once the task resumes). Name the lambda, or the
# std::function, on its own line before the co_await instead:
#
#     const std::function<bool()> ready = [sp] { return sp->done; };
#     co_await Wait::Until(ready);
#
# This check fails the build's tests when the pattern appears on one line in our sources.
set -euo pipefail
root="$1"
hits=$(grep -rnE 'co_await[^;]*\[[^]]+\][[:space:]]*(\(|\{|mutable|->)' \
  --include='*.cpp' --include='*.h' \
  "$root/engine" "$root/core" "$root/stations" "$root/screens" "$root/progression" "$root/startup" \
  "$root/sdk" "$root/app" "$root/tools" "$root/tests" 2>/dev/null | grep -v '/tests/lint/' || true)
if [ -n "$hits" ]; then
  echo "capturing lambdas inside co_await (name them first):"
  echo "$hits"
  exit 1
fi
echo "no capturing lambda inside a co_await"
