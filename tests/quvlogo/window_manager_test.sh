#!/usr/bin/env bash
# QuvLogo under Xvfb and openbox, as a user meets it: exact window titles, a tools window that
# the user cannot close and that follows the main window, and the reload question asked once
# per return from another program. Usage: window_manager_test.sh QUVLOGO MAKE_TEST_LOGO
set -euo pipefail
quvlogo=$1
make_logo=$2
source "$(dirname "$0")/../e2e/x_session.sh"
start_x_session
work=$x_work
logo=$work/logo.sys

"$make_logo" "$logo"
touch -d '2001-01-01 10:00' "$logo"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg"
"$quvlogo" "$logo" 2>"$work/quvlogo.log" &
app=$!; x_pids+=("$app")
# Another program's window to leave to.
xmessage -name other "another program" &
x_pids+=($!)
wait_until 10 visible '^other$' || fail "no window of another program"
other=$(window_of '^other$')
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' || fail "no main window"
wait_until 10 visible '^Startup Options$' || fail "no tools window"
main=$(window_of '^Quv Logo Utility - logo\.sys$')
tools=$(window_of '^Startup Options$')

title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
expect_title() { [ "$(title "$1")" = "$2" ] || fail "title '$(title "$1")', expected '$2'"; }
x_of() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Position: \([0-9-]*\),.*/\1/p'; }
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
gone() { ! visible "$1"; }

expect_title "$main" "Quv Logo Utility - logo.sys"
expect_title "$tools" "Startup Options"
# No title bar, hence no close button.
[ "$(xprop -id "$tools" _NET_FRAME_EXTENTS)" = "_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0" ] ||
  fail "the tools window has a frame: $(xprop -id "$tools" _NET_FRAME_EXTENTS)"

# Whether the tools window is against the right side of the main window, on its border or
# just beyond it.
docked() {
  local x width right tx
  x=$(x_of "$main")
  width=$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Geometry: \([0-9]*\)x.*/\1/p')
  right=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g' | cut -d' ' -f2)
  tx=$(x_of "$tools")
  [ "$tx" -ge $((x + width)) ] && [ "$tx" -le $((x + width + right)) ]
}
# Moves the main window and waits until the tools window has followed: proof that QuvLogo has
# handled everything sent before.
follows() {
  local before; before=$(x_of "$main")
  xdotool windowmove --relative "$main" 30 0
  wait_until 5 eval '[ "$(x_of "$main")" != "$before" ] && docked' ||
    fail "the tools window did not follow: at $(x_of "$tools")"
}

echo "closing the tools window through the window manager"
wmctrl -i -c "$tools"
follows
viewable "$tools" || fail "the window manager's close hid the tools window"
xdotool windowactivate --sync "$tools"
wait_until 5 active_is "$tools" || fail "the tools window does not take the focus"
xdotool key alt+F4
follows
viewable "$tools" || fail "Alt+F4 hid the tools window"
running "$app" || fail "QuvLogo ended"

# Leaves QuvLogo for the other program, runs the given command there, and comes back.
visit_other() {
  xdotool windowactivate --sync "$other"
  "$@"
  xdotool windowactivate --sync "$main"
}
# Waits for a message box of that title and answers it with a key.
answer() {
  wait_until 10 visible "^$1\$" || fail "no box '$1'"
  local box; box=$(window_of "^$1\$")
  expect_title "$box" "$1"
  wait_until 5 active_is "$box" || fail "box '$1' has not the focus"
  xdotool key "$2"
  wait_until 10 gone "^$1\$" || fail "box '$1' stays after '$2'"
}
no_question() {
  follows
  gone '^Information$' || fail "the reload question came again: $1"
}

echo "the file changes; No"
visit_other touch -d '2002-02-02 10:00' "$logo"
answer Information n
no_question "after No, without leaving QuvLogo"
echo "back from the other program: asked again; No"
visit_other true
answer Information n
no_question "after the second No"
echo "an invalid file: Yes, refused"
visit_other eval 'head -c 300 /dev/zero >"$logo"; touch -d "2003-03-03 10:00" "$logo"'
answer Information y
answer 'Quv Animated Logo Utility' Return
no_question "after the invalid reload"
visit_other true
no_question "after a return to the same invalid file"
running "$app" || fail "QuvLogo ended"
echo "titles exact, tools window stays and follows, one reload question per return"
