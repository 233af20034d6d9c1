#!/bin/sh
# expect_exit.sh STATUS TEXT COMMAND...: runs COMMAND and passes when it exits with STATUS and its
# output holds TEXT. (CTest's own pass expression would ignore the status.)
expected="$1"
text="$2"
shift 2
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne "$expected" ]; then
    echo "expect_exit: exit status $status, expected $expected" >&2
    exit 1
fi
if ! printf '%s' "$output" | grep -qF -- "$text"; then
    echo "expect_exit: the output does not say: $text" >&2
    exit 1
fi
