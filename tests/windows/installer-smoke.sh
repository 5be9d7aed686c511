#!/usr/bin/env bash
# The Windows installer under wine, as a user on Windows meets it: installed silently into a
# throwaway wine prefix; the installed kargolek-cli.exe syncs with exchange-sandbox and lists the
# ads, as text and as CSV through a file; the Start menu entry starts kargolek.exe, in a real
# window under Xvfb, and two more starts during its intro end at once; it logs in, shows the list
# (checked on a screenshot of the window) and ends through "Zamknij" with its data written; the
# uninstaller removes the program and its autostart value and leaves the data. Exit 77 (skip)
# when Xvfb cannot start.
set -u
INSTALLER="$(realpath "$1")"
SANDBOX="$2"
COMBO="$3"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

WORK="$(mktemp -d)"
export WINEPREFIX="$WORK/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  "$WINESERVER" -k 2>/dev/null
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "${KARGOLEK_KEEP_SMOKE:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "WINDOWS SMOKE FAIL: $*" >&2; tail -n 20 "$WORK"/*.log >&2 2>/dev/null; exit 1; }

. "$(dirname "$0")/../support/xvfb-session.sh"
start_xvfb
openbox >"$WORK/openbox.log" 2>&1 &
PIDS+=($!)

"$WINE" wineboot -i >"$WORK/wineboot.log" 2>&1 || fail "wineboot failed"
"$WINESERVER" -w

# /S: silent. The uninstaller's and the program's folder under Program Files.
"$WINE" "$INSTALLER" /S >"$WORK/install.log" 2>&1 || fail "the installer failed"
"$WINESERVER" -w
PROGRAM_DIR="$WINEPREFIX/drive_c/Program Files/Kargolek"
for f in kargolek.exe kargolek-cli.exe combo.kgl Qt6Core.dll platforms/qwindows.dll \
  translations/qtbase_pl.qm Uninstall.exe; do
  [ -f "$PROGRAM_DIR/$f" ] || fail "the installer did not install $f"
done
LINK="$(ls "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/"*/Kargolek.lnk \
  2>/dev/null | head -1)"
[ -n "$LINK" ] || fail "no Start menu entry"

"$SANDBOX" --port 0 --seed 40 --poll-ms 2000 --banner 1 --combo "$COMBO" >"$WORK/sandbox.log" 2>&1 &
PIDS+=($!)
PORT="$(wait_for 100 sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/sandbox.log")" ||
  fail "exchange-sandbox did not start"
export KARGOLEK_SERVICE_URL="http://127.0.0.1:$PORT/kargolek/"

# The terminal tool: the data folder of an installed program is the user's, with the shipped
# dictionaries copied in; the password goes to the Credential Manager.
echo demo | "$WINE" "C:\\Program Files\\Kargolek\\kargolek-cli.exe" sync --login demo \
  --password-stdin --remember >"$WORK/sync.log" 2>&1 || fail "kargolek-cli.exe sync failed"
DATA="$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kargolek 2>/dev/null | head -1)"
[ -n "$DATA" ] && [ -s "$DATA/advs.kgl" ] || fail "sync wrote no advs.kgl in the user's folder"
grep -q '^pass=' "$DATA/conf.kgl" && fail "the password was written into conf.kgl"
"$WINE" "C:\\Program Files\\Kargolek\\kargolek-cli.exe" list >"$WORK/list.log" 2>&1 ||
  fail "kargolek-cli.exe list failed"
grep -q '^Wszystkie ogłoszenia (' "$WORK/list.log" || fail "kargolek-cli.exe listed no ads"
# The spreadsheet export through a pipe: one CR LF a row, a header and a row per ad.
ADS="$(sed -n 's/^Wszystkie ogłoszenia (\([0-9]*\) .*/\1/p' "$WORK/list.log")"
python3 "$(dirname "$0")/../cli/windows/check-csv.py" "$ADS" \
  "$WINE" "C:\\Program Files\\Kargolek\\kargolek-cli.exe" list --csv >"$WORK/csv.log" 2>&1 ||
  fail "kargolek-cli.exe list --csv wrote no clean CSV"

# The installed program's processes in this run's wine prefix.
program_pids() {
  for pid in $(pgrep -f 'Kargolek\\kargolek\.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}

# The window, from the Start menu entry: the remembered password logs in at once; the intro is
# answered, the list shows. (wine's start does not wait for the program a link starts.)
"$WINE" start /unix "$LINK" >"$WORK/kargolek.log" 2>&1 || fail "the Start menu entry did not open"
INTRO="$(wait_for 600 xdotool search --onlyvisible --name '^Kargolek$')" ||
  fail "the Start menu entry started no program"
APP="$(program_pids)"
[ "$(echo "$APP" | wc -w)" = 1 ] || fail "the Start menu entry started no kargolek.exe: $APP"
PIDS+=($APP)
# Two more starts during the intro find it and end; the one program stays.
for second in 1 2; do
  timeout 120 "$WINE" "C:\\Program Files\\Kargolek\\kargolek.exe" \
    >"$WORK/second$second.log" 2>&1 || fail "a second start during the intro did not end"
done
[ "$(program_pids)" = "$APP" ] || fail "a second start during the intro ran a second program"
xdotool windowactivate --sync "$(echo "$INTRO" | head -1)" 2>/dev/null
xdotool key Return
MAIN="$(wait_for 600 xdotool search --onlyvisible --name '^ Kargolek $')" ||
  fail "the window \" Kargolek \" did not appear"
MAIN="$(echo "$MAIN" | head -1)"
sleep 3
SHOT="${KARGOLEK_WINDOWS_SCREENSHOT:-$WORK/window.png}"
import -window root "$SHOT" 2>/dev/null || fail "no screenshot"
# The list's rows: many lines of dark text on the light list. A window that paints nothing, or
# only its frame, has a few.
dark_rows="$(convert "$SHOT" -crop "$(xdotool getwindowgeometry "$MAIN" |
  sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')+$(xdotool getwindowgeometry "$MAIN" |
  sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1+\2/p')" -colorspace gray -threshold 40% \
  -negate -scale 1x\! -threshold 1% txt:- | grep -c 'gray(255)')"
[ "${dark_rows:-0}" -ge 150 ] || fail "the window shows no list (rows with text: $dark_rows)"

# "Zamknij" of the main menu (Alt+P, last item) ends the program and saves.
quit_through_menu "$MAIN" "$APP" windowactivate
grep -q '^lastupdate=[0-9]' "$DATA/conf.kgl" || fail "the window applied no download"

# The autostart value as the settings dialog writes it; the uninstaller takes it away.
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
"$WINE" reg add "$RUN_KEY" /v Kargolek /d '"C:\Program Files\Kargolek\kargolek.exe"' /f \
  >"$WORK/reg.log" 2>&1 || fail "could not set the autostart value"
"$WINE" "C:\\Program Files\\Kargolek\\Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1
# The silent uninstaller returns before it has finished: wait for the program to go.
wait_for 300 sh -c "[ -e \"$PROGRAM_DIR/kargolek.exe\" ] || echo gone" >/dev/null ||
  fail "the uninstaller left the program"
[ -s "$DATA/advs.kgl" ] && [ -s "$DATA/conf.kgl" ] || fail "the uninstaller took the user's data"
"$WINE" reg query "$RUN_KEY" /v Kargolek >>"$WORK/reg.log" 2>&1 &&
  fail "the uninstaller left the autostart value"
echo "WINDOWS SMOKE OK ($(du -k "$INSTALLER" | cut -f1) KiB installer)"
