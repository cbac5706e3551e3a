#!/usr/bin/env bash
# The real QuvLogo under Xvfb and openbox: Ctrl+E opens Export Animation, Enter writes the GIF
# it offers beside the logo. Usage: export_e2e.sh QUVLOGO MAKE_TEST_LOGO
set -euo pipefail
quvlogo=$1
make_logo=$2
source "$(dirname "$0")/../e2e/x_session.sh"
start_x_session
work=$x_work

"$make_logo" "$work/logo.sys"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg"
"$quvlogo" "$work/logo.sys" &
app=$!; x_pids+=("$app")
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' || fail "main window not found"

# The splash may hold the focus at first: the key goes to the main window until the dialog opens.
open_export() {
  visible '^Export Animation$' && return 0
  xdotool search --onlyvisible --name '^Quv Logo Utility - logo\.sys$' windowactivate --sync \
    >/dev/null 2>&1 || return 1
  xdotool key ctrl+e
  visible '^Export Animation$'
}
wait_until 20 open_export || fail "Ctrl+E did not open 'Export Animation'"

xdotool windowactivate --sync "$(window_of '^Export Animation$')" >/dev/null 2>&1 || true
xdotool key Return
gif_written() { [ "$(head -c 6 "$work/logo.gif" 2>/dev/null)" = GIF89a ]; }
wait_until 20 gif_written || fail "no GIF at $work/logo.gif"
# The message that says where it wrote, over the dialog and titled as it is; Enter closes both.
two_windows() { [ "$(xdotool search --onlyvisible --name '^Export Animation$' 2>/dev/null | wc -l)" -ge 2 ]; }
wait_until 10 two_windows || fail "no message of where the animation went"
wait_until 5 eval '[ "$(xdotool getactivewindow getwindowname)" = "Export Animation" ]' ||
  fail "the message has not the focus"
xdotool key Return
wait_until 10 eval '! visible "^Export Animation$"' || fail "the dialog stayed open"
running "$app" || fail "QuvLogo is not running"
echo "Ctrl+E and Enter wrote $work/logo.gif ($(stat -c %s "$work/logo.gif") bytes)"
