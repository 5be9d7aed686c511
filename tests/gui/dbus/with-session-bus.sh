#!/bin/sh
# Runs a test on a private session bus of its own, so that it may claim names there; exit 77
# (skipped) without dbus-run-session. The test learns of it from KARGOLEK_TEST_BUS.
set -eu
command -v dbus-run-session >/dev/null || exit 77
KARGOLEK_TEST_BUS=1 exec dbus-run-session -- "$@"
