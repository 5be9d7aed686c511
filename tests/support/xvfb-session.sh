# Shared by the smoke runs (sourced): polling, and an Xvfb display of the run's own.
# Needs WORK (the run's folder), PIDS (an array the run's cleanup kills) and fail().

# Polls a command for up to $1 tenths of a second until it succeeds; prints its output.
wait_for() {
  local tenths="$1"; shift
  for _ in $(seq 1 "$tenths"); do
    if out="$("$@" 2>/dev/null)" && [ -n "$out" ]; then echo "$out"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts Xvfb and exports its DISPLAY; exit 77 (skip) when it cannot start.
# -noreset: by default the server starts afresh when its last client leaves, and a client that
# connects meanwhile (the tray host, right after the check below) is refused.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
  PIDS+=($!)
  wait_for 100 cat "$WORK/display" >/dev/null || { echo "Xvfb did not start"; exit 77; }
  export DISPLAY=":$(cat "$WORK/display")"
  # The display number can come before every client is let in: wait until one is.
  wait_for 100 xdpyinfo >/dev/null || fail "Xvfb does not accept clients"
}

# Ends the program $2 through "Zamknij" of the main window $1's main menu (Alt+P, last item),
# bringing the window forward with xdotool's $3 (windowfocus, or windowactivate under a window
# manager). Key presses can be lost while a loaded machine is still mapping the window: a few
# tries.
quit_through_menu() {
  for _ in 1 2 3; do
    xdotool "$3" --sync "$1" 2>/dev/null
    sleep 0.5
    xdotool key alt+p
    sleep 0.5
    xdotool key Up Return
    for _ in $(seq 1 100); do kill -0 "$2" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$2" 2>/dev/null || break
    xdotool key Escape Escape
  done
  kill -0 "$2" 2>/dev/null && fail "\"Zamknij\" did not end the program"
  return 0
}
