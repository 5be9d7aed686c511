#!/bin/sh
# Runs a test against a secret service of its own: a private session bus and a keyring daemon
# whose login keyring, new and unlocked, lives in a temporary home. Exit 77 (skipped) without
# them. The test learns of it from KARGOLEK_TEST_KEYRING.
set -eu
command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null || exit 77

if [ -z "${KARGOLEK_TEST_KEYRING:-}" ]; then
    KARGOLEK_TEST_KEYRING=1 exec dbus-run-session -- "$0" "$@"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The password only creates and unlocks the keyring; it protects nothing of the user's.
printf 'kargolek-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
