#!/bin/sh
# Runs a Qt Test program of the Windows build under wine and shows what it reports: wine loses
# the program's standard output when it goes to a pipe, so the report goes through a file.
# run-under-wine.sh WINE PROGRAM [ARGUMENTS...]
wine="$1"
shift
report="$(mktemp)"
"$wine" "$@" -o "$report,txt"
status=$?
cat "$report"
rm -f "$report"
exit "$status"
