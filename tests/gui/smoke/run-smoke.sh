#!/usr/bin/env bash
# Smoke run of the real program under Xvfb with a tray host, against exchange-sandbox:
# two more starts during the intro end at once; the window " Kargolek " appears with the notice
# of what the first poll found, closing it keeps the program running in the tray, and "Zamknij"
# ends it with conf.kgl and advs.kgl written. Exit 77 (skip) when Xvfb cannot start.
set -u
KARGOLEK="$1"
SANDBOX="$2"
COMBO="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "SMOKE FAIL: $*" >&2; cat "$WORK"/*.log >&2 2>/dev/null; exit 1; }

. "$HERE/../../support/xvfb-session.sh"
start_xvfb

trayer --edge bottom --align right --widthtype pixel --width 100 --heighttype pixel \
  --height 24 --SetDockType true --transparent false >"$WORK/trayer.log" 2>&1 &
PIDS+=($!)
wait_for 100 xdotool search --class trayer >/dev/null || fail "trayer did not start"

"$SANDBOX" --port 0 --seed 40 --poll-ms 2000 --banner 0 --combo "$COMBO" >"$WORK/sandbox.log" 2>&1 &
PIDS+=($!)
PORT="$(wait_for 100 sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/sandbox.log")" ||
  fail "exchange-sandbox did not start"

DATA="$WORK/data"
mkdir -p "$DATA" "$WORK/xdg"
cp "$COMBO" "$DATA/"
printf 'id=0\nstartup=0\nremember=1\nlogin=demo\npass=demo\n' >"$DATA/conf.kgl"
printf '[General]\ndir=%s\n' "$DATA" >"$WORK/xdg/Kargolek.conf"

# No session bus: the secret store fails at once instead of waiting.
env XDG_CONFIG_DIRS="$WORK/xdg" KARGOLEK_SERVICE_URL="http://127.0.0.1:$PORT/kargolek/" \
  QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" \
  XDG_CONFIG_HOME="$WORK/config" "$KARGOLEK" >"$WORK/kargolek.log" 2>&1 &
APP=$!
PIDS+=($APP)

# The password an older conf.kgl holds stays there without a secret store, and the start says so,
# once, before the intro.
NOTICE="$(wait_for 300 xdotool search --onlyvisible --pid "$APP")" ||
  fail "the notice of the password kept in conf.kgl did not appear"
NOTICE="$(echo "$NOTICE" | head -1)"
xdotool windowfocus --sync "$NOTICE" 2>/dev/null
xdotool key Return
wait_for 100 sh -c "xdotool search --onlyvisible --pid $APP | grep -qx $NOTICE || echo gone" \
  >/dev/null || fail "the notice of the password kept in conf.kgl did not close"
INTRO="$(wait_for 300 xdotool search --onlyvisible --pid "$APP")" || fail "intro did not appear"
INTRO="$(echo "$INTRO" | head -1)"
# Two more starts during the intro find this one and end.
for second in 1 2; do
  env XDG_CONFIG_DIRS="$WORK/xdg" QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" XDG_CONFIG_HOME="$WORK/config" timeout 60 "$KARGOLEK" >"$WORK/second$second.log" 2>&1 ||
    fail "a second start during the intro did not end"
done
xdotool windowfocus --sync "$INTRO" 2>/dev/null
xdotool key Return

MAIN="$(wait_for 300 xdotool search --onlyvisible --name '^ Kargolek $')" ||
  fail "the window \" Kargolek \" did not appear"
MAIN="$(echo "$MAIN" | head -1)"
# The tray icon: the program's small window inside the tray host.
TRAY_ICON=""
for w in $(xdotool search --pid "$APP" --name '^Kargolek$'); do
  width="$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')"
  [ -n "$width" ] && [ "$width" -le 64 ] && TRAY_ICON="$w"
done
[ -n "$TRAY_ICON" ] || fail "no tray icon"

# The first poll of a fresh data directory finds every ad new, and says so at start-up: the
# notice sits in the bottom-right corner of the work area (the tray icon is narrower).
notice_shown() {
  for w in $(xdotool search --onlyvisible --pid "$APP"); do
    [ "$w" = "$MAIN" ] && continue
    geo="$(xdotool getwindowgeometry "$w")"
    x="$(echo "$geo" | sed -n 's/.*Position: \([0-9]*\),.*/\1/p')"
    width="$(echo "$geo" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')"
    if [ -n "$x" ] && [ -n "$width" ] && [ "$width" -gt 64 ] && [ "$width" -lt 400 ] &&
      [ $((x + width)) -ge 1270 ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
wait_for 100 notice_shown >/dev/null || fail "the new-items notice of the first poll did not show"
[ -n "${KARGOLEK_SMOKE_SCREENSHOT:-}" ] && import -window root "$KARGOLEK_SMOKE_SCREENSHOT"

"$HERE/close-window.py" "$MAIN"
wait_for 100 sh -c "xdotool search --onlyvisible --name '^ Kargolek \$' || echo gone" | grep -q gone ||
  fail "closing did not hide the window"
sleep 1
kill -0 "$APP" 2>/dev/null || fail "closing the window ended the program"

# Back from the tray by a double-click on the icon, then "Zamknij" of the main menu
# (Alt+P, last item).
# On a loaded machine the two clicks can arrive too far apart to count as one double-click:
# try a few times.
back=""
for _ in 1 2 3; do
  xdotool mousemove --window "$TRAY_ICON" 10 10 click --repeat 2 --delay 80 1
  if wait_for 50 xdotool search --onlyvisible --name '^ Kargolek $' >/dev/null; then
    back=1
    break
  fi
done
[ -n "$back" ] || fail "a double-click on the tray icon did not bring the window back"
quit_through_menu "$MAIN" "$APP" windowfocus
wait "$APP"; STATUS=$?
[ "$STATUS" -eq 0 ] || fail "the program ended with $STATUS"

[ -s "$DATA/advs.kgl" ] || fail "advs.kgl was not written"
grep -q '^login=demo$' "$DATA/conf.kgl" || fail "conf.kgl was not written"
# Without a secret store the password of an older conf.kgl stays where it was: never lost.
grep -q '^pass=demo$' "$DATA/conf.kgl" || fail "the password of the older conf.kgl was lost"
grep -q '^lastupdate=[0-9]' "$DATA/conf.kgl" || fail "no download was applied"
echo "SMOKE OK"
