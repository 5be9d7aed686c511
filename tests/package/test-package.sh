#!/usr/bin/env bash
# Makes the Debian package from a finished build, checks what it holds, unpacks it into a
# throwaway root and runs the installed programs from there, then runs lintian on it.
# Usage: tests/package/test-package.sh BUILD_DIR
set -euo pipefail

SOURCE_DIR="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD_DIR="$(cd "$1" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/kargolek-package.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "BŁĄD pakietu: $*" >&2
  exit 1
}

# The installed programs and files only; the tests built beside them are not needed.
cmake --build "$BUILD_DIR" --target kargolek_installed >"$WORK/build.log" 2>&1 \
  || { cat "$WORK/build.log" >&2; fail "budowanie"; }
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log" >&2; fail "cpack"; }
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
DEB="$WORK/out/kargolek_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || fail "nie ma $DEB: $(ls "$WORK/out")"

# The libraries come from dpkg-shlibdeps, the run-time helpers are named by hand.
depends="$(dpkg-deb --field "$DEB" Depends)"
for needed in libc6 libqt6widgets6 libqt6printsupport6 libqt6core6 libcurl4 libqt6keychain1 \
    libqt6webenginecore6-bin qt6-translations-l10n; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends bez $needed: $depends"
done

# No maintainer scripts and nothing outside /usr: removing the package takes away only its own
# files and never the user's data folder.
control="$(dpkg-deb --ctrl-tarfile "$DEB" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')"
[ "$control" = "control md5sums " ] || fail "pliki sterujące: $control"
outside="$(dpkg-deb --fsys-tarfile "$DEB" | tar -t | grep -v -e '^\./$' -e '^\./usr/' || true)"
[ -z "$outside" ] || fail "pliki poza /usr: $outside"

ROOT="$WORK/root"
dpkg -x "$DEB" "$ROOT"
cmp "$ROOT/usr/share/kargolek/combo.kgl" "$SOURCE_DIR/data/combo.kgl" || fail "combo.kgl"
[ ! -e "$ROOT/usr/bin/exchange-sandbox" ] || fail "exchange-sandbox zainstalowany bez prośby"
desktop-file-validate "$ROOT/usr/share/applications/kargolek.desktop" || fail "plik .desktop"
grep -qx 'Exec=kargolek' "$ROOT/usr/share/applications/kargolek.desktop" || fail "Exec="
ICONS="$ROOT/usr/share/icons/hicolor"
[ -s "$ICONS/scalable/apps/kargolek.svg" ] || fail "ikona SVG"
for size in 16 22 24 32 48 64 128 256; do
  [[ "$(file "$ICONS/${size}x${size}/apps/kargolek.png")" == *"PNG image data, $size x $size,"* ]] \
    || fail "ikona ${size}x${size}"
done
for page in kargolek kargolek-cli; do
  text="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$ROOT/usr/share/man/man1/$page.1.gz" 2>"$WORK/man.err")"
  [ ! -s "$WORK/man.err" ] || { cat "$WORK/man.err" >&2; fail "strona podręcznika $page"; }
  [[ "$text" == *"$page"* ]] || fail "strona podręcznika $page jest pusta"
done
[[ "$(zcat "$ROOT/usr/share/man/man1/kargolek-cli.1.gz")" == *$'\n.SS sync\n'* ]] \
  || fail "strona kargolek-cli bez polecenia sync"

# The installed programs, run from the unpacked root in a home of their own, without a display
# and without a session bus, so nothing of the real user's is read or changed.
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR" "$WORK/xdg"
run() {
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY HOME="$HOME_DIR" \
    XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_DATA_HOME="$HOME_DIR/.local/share" \
    XDG_CACHE_HOME="$HOME_DIR/.cache" XDG_CONFIG_DIRS="$WORK/xdg" \
    XDG_RUNTIME_DIR="$WORK/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" "$@"
}
mkdir -m 700 "$WORK/runtime"

[ "$(run "$ROOT/usr/bin/kargolek" --version)" = "kargolek $VERSION" ] || fail "kargolek --version"
[[ "$(run "$ROOT/usr/bin/kargolek-cli" --help)" == "Użycie: kargolek-cli "* ]] \
  || fail "kargolek-cli --help"

# The installed program keeps its data in the user's folder and copies the dictionaries there.
run "$ROOT/usr/bin/kargolek-cli" inbox >/dev/null || fail "kargolek-cli inbox"
USER_DATA="$HOME_DIR/.local/share/Kargolek"
cmp "$USER_DATA/combo.kgl" "$SOURCE_DIR/data/combo.kgl" || fail "combo.kgl w katalogu użytkownika"
[ -z "$(ls -A "$ROOT/usr/bin" | grep -v -x -e kargolek -e kargolek-cli)" ] \
  || fail "pliki w katalogu programu: $(ls -A "$ROOT/usr/bin")"

# lintian: errors fail the test, everything else is shown.
lintian --fail-on error --display-info "$DEB" | tee "$WORK/lintian.log" || fail "lintian"
echo "Pakiet $(basename "$DEB") sprawdzony."
