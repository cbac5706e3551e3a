#!/usr/bin/env bash
# QuvLogo under Xvfb and openbox: an edit marks the title, Ctrl+Z takes it back, and closing with
# unsaved changes asks first: Esc keeps the window, Enter saves and closes.
# Usage: unsaved_changes_e2e.sh QUVLOGO MAKE_TEST_LOGO
set -euo pipefail
quvlogo=$1
make_logo=$2
source "$(dirname "$0")/../e2e/x_session.sh"
start_x_session
work=$x_work
logo=$work/logo.sys

"$make_logo" "$logo"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg"
"$quvlogo" "$logo" 2>"$work/quvlogo.log" &
app=$!; x_pids+=("$app")
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' || fail "no main window"
wait_until 10 visible '^Startup Options$' || fail "no tools window"
main=$(window_of '^Quv Logo Utility - logo\.sys$')
tools=$(window_of '^Startup Options$')
before=$(md5sum <"$logo")

gone() { ! visible "$1"; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
question_active() {
  [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Quv Animated Logo Utility" ]
}
# Ticks "No Loop" in the tools window (at 24,59, 65 by 17).
tick_no_loop() {
  eval "$(xdotool getwindowgeometry --shell "$tools")"
  xdotool mousemove $((X + 40)) $((Y + 67)) click 1
}

echo "an edit marks the title; Ctrl+Z takes it back"
tick_no_loop
wait_until 10 visible '^Quv Logo Utility - logo\.sys\*$' || fail "no mark of the change"
xdotool windowactivate --sync "$main"
wait_until 5 active_is "$main" || fail "the main window does not take the focus"
xdotool key ctrl+z
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' || fail "Ctrl+Z left the mark"
xdotool key ctrl+y
wait_until 10 visible '^Quv Logo Utility - logo\.sys\*$' || fail "Ctrl+Y did not redo"

echo "closing asks; Esc cancels"
wmctrl -i -c "$main"
wait_until 10 visible '^Quv Animated Logo Utility$' || fail "no question before closing"
wait_until 5 question_active || fail "the question has not the focus"
xdotool key Escape
wait_until 10 gone '^Quv Animated Logo Utility$' || fail "the question stays after Esc"
running "$app" || fail "QuvLogo ended after Cancel"
[ "$(md5sum <"$logo")" = "$before" ] || fail "Cancel wrote the file"

echo "closing again; Enter saves"
wmctrl -i -c "$main"
wait_until 10 visible '^Quv Animated Logo Utility$' || fail "no question the second time"
wait_until 5 question_active || fail "the question has not the focus"
xdotool key Return
wait_until 10 gone '^Quv Animated Logo Utility$' || fail "the question stays after Enter"
# With the main window the tools window goes, and the program ends.
wait_until 10 ended "$app" || fail "QuvLogo did not end after Save"
[ "$(od -An -tu1 -j51 -N1 "$logo" | tr -d ' ')" = 1 ] || fail "the saved logo has no No Loop byte"
echo "title marked and unmarked, close asks, Cancel keeps, Save saves"
