#!/usr/bin/env bash
# The Windows packages under wine, as users on Windows meet them, in one throwaway wine prefix.
# PACKAGES holds two versions of each package made from one build (kargolek-<v>-win64.exe and
# .msi, the later one numbered higher). The NSIS installer, silently and without /ALLUSERS,
# installs for the user into AppData\Local\Programs; the installed kargolek-cli.exe syncs with
# exchange-sandbox and lists the ads, as text and as CSV through a file; the Start menu entry
# starts kargolek.exe, in a real window under Xvfb, and two more starts during its intro end at
# once; it logs in, shows the list (checked on a screenshot of the window) and ends through
# "Zamknij" with its data written. The next version installs over it: one uninstall entry, the
# data, the autostart value and the remembered password kept. The uninstaller removes the program
# and its autostart value and leaves the data. With /ALLUSERS the installer installs into
# Program Files with its entries under HKLM, and the program there uses the same data and
# password. The MSI installs into Program Files with its Start menu entry, the next one replaces
# it (one entry), and its removal leaves the data. Exit 77 (skip) when Xvfb cannot start.
set -u
PACKAGES="$(realpath "$1")"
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

# The two versions of each package, the earlier first.
mapfile -t INSTALLERS < <(ls "$PACKAGES"/kargolek-*-win64.exe 2>/dev/null | sort -V | tail -2)
mapfile -t MSIS < <(ls "$PACKAGES"/kargolek-*-win64.msi 2>/dev/null | sort -V | tail -2)
[ "${#INSTALLERS[@]}" = 2 ] && [ "${#MSIS[@]}" = 2 ] ||
  fail "$PACKAGES holds no two versions of the installer and of the MSI"
version_of() { basename "$1" | sed 's/^kargolek-\(.*\)-win64\..*/\1/'; }
NEXT_VERSION="$(version_of "${INSTALLERS[1]}")"

USER_HOME=""
for home in "$WINEPREFIX"/drive_c/users/*; do
  [ "${home##*/}" != Public ] && [ -d "$home/AppData" ] && USER_HOME="$home"
done
[ -n "$USER_HOME" ] || fail "wine made no user folder"
win_path() { "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
# How many entries of the installed programs' list (the user's and the computer's) are Kargolek.
uninstall_entries() {
  for root in HKCU HKLM; do
    "$WINE" reg query "$root\\$UNINSTALL_KEY" /s 2>/dev/null | tr -d '\r' |
      grep -c 'DisplayName *REG_SZ *Kargolek$'
  done | awk '{ n += $1 } END { print n + 0 }'
}
# The user's data folder, every file and its checksum.
data_snapshot() { (cd "$DATA" && find . -type f -exec md5sum {} + | sort); }
# Waits for a silent uninstaller, which returns before it has finished, to take the program away.
wait_gone() {
  wait_for 300 sh -c "[ -e \"$1/kargolek.exe\" ] || echo gone" >/dev/null ||
    fail "the uninstaller left the program in $1"
}
check_installed() {
  for f in kargolek.exe kargolek-cli.exe combo.kgl Qt6Core.dll platforms/qwindows.dll \
    translations/qtbase_pl.qm; do
    [ -f "$1/$f" ] || fail "$2 did not install $f"
  done
}

# /S: silent; without /ALLUSERS for the user only, no administrator needed: the program in the
# user's AppData\Local\Programs, the Start menu entry and the uninstall entry the user's.
"$WINE" "${INSTALLERS[0]}" /S >"$WORK/install.log" 2>&1 || fail "the installer failed"
"$WINESERVER" -w
PROGRAM_DIR="$USER_HOME/AppData/Local/Programs/Kargolek"
check_installed "$PROGRAM_DIR" "the installer"
[ -f "$PROGRAM_DIR/Uninstall.exe" ] || fail "the installer made no uninstaller"
[ -e "$WINEPREFIX/drive_c/Program Files/Kargolek" ] && fail "a user's install went to Program Files"
LINK="$USER_HOME/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kargolek/Kargolek.lnk"
[ -f "$LINK" ] || fail "no Start menu entry in the user's menu"
"$WINE" reg query "HKCU\\$UNINSTALL_KEY\\Kargolek" >"$WORK/reg.log" 2>&1 ||
  fail "no uninstall entry of the user's"
"$WINE" reg query "HKLM\\$UNINSTALL_KEY\\Kargolek" >>"$WORK/reg.log" 2>&1 &&
  fail "a user's install made an entry for the computer"
PROGRAM_WIN="$(win_path "$PROGRAM_DIR")"

"$SANDBOX" --port 0 --seed 40 --poll-ms 2000 --banner 1 --combo "$COMBO" >"$WORK/sandbox.log" 2>&1 &
PIDS+=($!)
PORT="$(wait_for 100 sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/sandbox.log")" ||
  fail "exchange-sandbox did not start"
export KARGOLEK_SERVICE_URL="http://127.0.0.1:$PORT/kargolek/"

# The terminal tool: the data folder of an installed program is the user's, with the shipped
# dictionaries copied in; the password goes to the Credential Manager.
echo demo | "$WINE" "$PROGRAM_WIN\\kargolek-cli.exe" sync --login demo \
  --password-stdin --remember >"$WORK/sync.log" 2>&1 || fail "kargolek-cli.exe sync failed"
DATA="$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kargolek 2>/dev/null | head -1)"
[ -n "$DATA" ] && [ -s "$DATA/advs.kgl" ] || fail "sync wrote no advs.kgl in the user's folder"
grep -q '^pass=' "$DATA/conf.kgl" && fail "the password was written into conf.kgl"
"$WINE" "$PROGRAM_WIN\\kargolek-cli.exe" list >"$WORK/list.log" 2>&1 ||
  fail "kargolek-cli.exe list failed"
grep -q '^Wszystkie ogłoszenia (' "$WORK/list.log" || fail "kargolek-cli.exe listed no ads"
# The spreadsheet export through a pipe: one CR LF a row, a header and a row per ad.
ADS="$(sed -n 's/^Wszystkie ogłoszenia (\([0-9]*\) .*/\1/p' "$WORK/list.log")"
python3 "$(dirname "$0")/../cli/windows/check-csv.py" "$ADS" \
  "$WINE" "$PROGRAM_WIN\\kargolek-cli.exe" list --csv >"$WORK/csv.log" 2>&1 ||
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
  timeout 120 "$WINE" "$PROGRAM_WIN\\kargolek.exe" \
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

# While the program runs, the next version's installer stops and says so (its files could not be
# replaced) and leaves the installation as it was.
"$WINE" "${INSTALLERS[1]}" /S >"$WORK/upgrade-running.log" 2>&1 &&
  fail "the installer ended as if it had succeeded while the program ran"
"$WINE" reg query "HKCU\\$UNINSTALL_KEY\\Kargolek" /v DisplayVersion 2>/dev/null | tr -d '\r' |
  grep -q "REG_SZ *$(version_of "${INSTALLERS[0]}")\$" || fail "the refused installer changed the entry"
[ "$(program_pids)" = "$APP" ] || fail "the refused installer ended the program"

# "Zamknij" of the main menu (Alt+P, last item) ends the program and saves.
quit_through_menu "$MAIN" "$APP" windowactivate
grep -q '^lastupdate=[0-9]' "$DATA/conf.kgl" || fail "the window applied no download"

# The autostart value as the settings dialog writes it; the next version installs over this one:
# the program replaced, one uninstall entry, the data, the autostart value and the password in
# the Credential Manager kept (kargolek-cli.exe sync logs in with the remembered one).
"$WINE" reg add "$RUN_KEY" /v Kargolek /d "\"$PROGRAM_WIN\\kargolek.exe\"" /f \
  >>"$WORK/reg.log" 2>&1 || fail "could not set the autostart value"
data_snapshot >"$WORK/data.before"
"$WINE" "${INSTALLERS[1]}" /S >"$WORK/upgrade.log" 2>&1 || fail "the upgrade failed"
"$WINESERVER" -w
check_installed "$PROGRAM_DIR" "the upgrade"
"$WINE" reg query "HKCU\\$UNINSTALL_KEY\\Kargolek" /v DisplayVersion 2>/dev/null |
  grep -q "REG_SZ *$NEXT_VERSION" || fail "the upgrade's entry is not version $NEXT_VERSION"
[ "$(uninstall_entries)" = 1 ] || fail "the upgrade left $(uninstall_entries) uninstall entries"
data_snapshot | cmp -s - "$WORK/data.before" || fail "the upgrade changed the user's data"
"$WINE" reg query "$RUN_KEY" /v Kargolek 2>/dev/null | grep -qF "\"$PROGRAM_WIN\\kargolek.exe\"" ||
  fail "the upgrade took the autostart value"
"$WINE" "$PROGRAM_WIN\\kargolek-cli.exe" sync </dev/null >"$WORK/sync-upgraded.log" 2>&1 ||
  fail "after the upgrade kargolek-cli.exe sync did not log in with the remembered password"

"$WINE" "$PROGRAM_WIN\\Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1
wait_gone "$PROGRAM_DIR"
[ -s "$DATA/advs.kgl" ] && [ -s "$DATA/conf.kgl" ] || fail "the uninstaller took the user's data"
"$WINE" reg query "$RUN_KEY" /v Kargolek >>"$WORK/reg.log" 2>&1 &&
  fail "the uninstaller left the autostart value"
wait_for 100 sh -c "[ -e \"$LINK\" ] || echo gone" >/dev/null || fail "the uninstaller left the Start menu entry"
[ "$(uninstall_entries)" = 0 ] || fail "the uninstaller left its uninstall entry"

# /ALLUSERS, as an administrator (wine's user is one): Program Files, the computer's Start menu
# and uninstall entry; the program there uses the user's data and remembered password.
"$WINE" "${INSTALLERS[1]}" /S /ALLUSERS >"$WORK/install-all.log" 2>&1 ||
  fail "the installer with /ALLUSERS failed"
"$WINESERVER" -w
ALL_DIR="$WINEPREFIX/drive_c/Program Files/Kargolek"
check_installed "$ALL_DIR" "the installer with /ALLUSERS"
ALL_LINK="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kargolek/Kargolek.lnk"
[ -f "$ALL_LINK" ] || fail "no Start menu entry for every user"
"$WINE" reg query "HKLM\\$UNINSTALL_KEY\\Kargolek" >>"$WORK/reg.log" 2>&1 ||
  fail "no uninstall entry for the computer"
[ "$(uninstall_entries)" = 1 ] || fail "the install for every user made $(uninstall_entries) entries"
"$WINE" "C:\\Program Files\\Kargolek\\kargolek-cli.exe" sync </dev/null >"$WORK/sync-all.log" 2>&1 ||
  fail "the program for every user did not log in with the remembered password"
"$WINE" reg add "$RUN_KEY" /v Kargolek /d '"C:\Program Files\Kargolek\kargolek.exe"' /f \
  >>"$WORK/reg.log" 2>&1 || fail "could not set the autostart value"
"$WINE" "C:\\Program Files\\Kargolek\\Uninstall.exe" /S >"$WORK/uninstall-all.log" 2>&1
wait_gone "$ALL_DIR"
"$WINE" reg query "$RUN_KEY" /v Kargolek >>"$WORK/reg.log" 2>&1 &&
  fail "the uninstaller for every user left the autostart value"
[ "$(uninstall_entries)" = 0 ] || fail "the uninstaller for every user left its entry"
[ -s "$DATA/advs.kgl" ] || fail "the uninstaller for every user took the user's data"

# The MSI: for the computer, its Start menu entry starts the program; the next version replaces
# it with one entry; its removal leaves the data.
"$WINE" msiexec /i "$(win_path "${MSIS[0]}")" /qn >"$WORK/msi.log" 2>&1 || fail "msiexec /i failed"
"$WINESERVER" -w
check_installed "$ALL_DIR" "the MSI"
# Windows puts a per-machine MSI's entry into every user's menu; wine's msiexec puts it into the
# menu of the user who installs.
MSI_LINK="$(ls "$ALL_LINK" "$LINK" 2>/dev/null | head -1)"
[ -n "$MSI_LINK" ] || fail "the MSI made no Start menu entry"
"$WINE" start /unix "$MSI_LINK" >>"$WORK/msi.log" 2>&1 || fail "the MSI's Start menu entry did not open"
MSI_APP="$(wait_for 600 program_pids)" || fail "the MSI's Start menu entry started no program"
read -ra msi_pids <<<"$MSI_APP"
PIDS+=("${msi_pids[@]}")
wait_for 600 xdotool search --onlyvisible --name '^Kargolek$' >/dev/null ||
  fail "the program the MSI installed showed no window"
kill "${msi_pids[@]}"
"$WINESERVER" -w
data_snapshot >"$WORK/data.before"
"$WINE" msiexec /i "$(win_path "${MSIS[1]}")" /qn >>"$WORK/msi.log" 2>&1 ||
  fail "msiexec /i of the next version failed"
"$WINESERVER" -w
check_installed "$ALL_DIR" "the MSI's upgrade"
[ "$(uninstall_entries)" = 1 ] || fail "the MSI's upgrade left $(uninstall_entries) entries"
"$WINE" reg query "HKLM\\$UNINSTALL_KEY" /s 2>/dev/null | grep -q "DisplayVersion *REG_SZ *$NEXT_VERSION" ||
  fail "the MSI's upgrade is not version $NEXT_VERSION"
# The administrator's data folder setting sits beside the MSI's own value and stays.
"$WINE" reg add 'HKLM\Software\Kargolek' /v dir /d 'C:\Dane Kargolek' /f >>"$WORK/reg.log" 2>&1 ||
  fail "could not set the data folder for the computer"
"$WINE" msiexec /x "$(win_path "${MSIS[1]}")" /qn >>"$WORK/msi.log" 2>&1 || fail "msiexec /x failed"
"$WINESERVER" -w
"$WINE" reg query 'HKLM\Software\Kargolek' /v dir 2>/dev/null | grep -q 'Dane Kargolek' ||
  fail "the MSI's removal took the data folder setting"
[ -e "$ALL_DIR/kargolek.exe" ] && fail "the MSI's removal left the program"
[ -e "$MSI_LINK" ] && fail "the MSI's removal left the Start menu entry"
[ "$(uninstall_entries)" = 0 ] || fail "the MSI's removal left its entry"
data_snapshot | cmp -s - "$WORK/data.before" || fail "the MSI changed the user's data"

echo "WINDOWS SMOKE OK ($(du -k "${INSTALLERS[0]}" | cut -f1) KiB installer," \
  "$(du -k "${MSIS[0]}" | cut -f1) KiB MSI)"
