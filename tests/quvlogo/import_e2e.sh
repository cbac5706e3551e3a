#!/usr/bin/env bash
# Starts the real QuvLogo with a PNG under Xvfb and openbox: the import dialog opens instead of a
# refusal, its labels' Alt letters reach their controls, Enter imports, and the main window shows
# the imported logo with its tools window.
# Usage: import_e2e.sh QUVLOGO
set -euo pipefail
quvlogo=$1
source "$(dirname "$0")/../e2e/x_session.sh"
start_x_session
work=$x_work

convert -size 640x480 gradient:navy-orange "$work/sunset.png"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg"

"$quvlogo" "$work/sunset.png" &
app=$!; x_pids+=("$app")
wait_until 20 visible '^Import Picture$' || fail "the import dialog did not open"
dialog=$(window_of '^Import Picture$')
# Real keys: Alt+K presses the background button, whose colour choice Esc closes.
xdotool windowactivate --sync "$dialog" key alt+k
wait_until 10 visible '^Select Color$' || fail "Alt+K did not open the colour choice"
# Esc once the colour choice has the focus.
wait_until 10 eval '[ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Select Color" ]' ||
  fail "the colour choice did not take the focus"
xdotool key Escape
wait_until 10 eval '! visible "^Select Color\$"' || fail "Esc did not close the colour choice"
# Alt+P leaves the button, so that Enter takes the default button, Import.
xdotool windowactivate --sync "$dialog" key alt+p Return
wait_until 30 visible '^Quv Logo Utility - sunset\.png \(imported\)\*$' ||
  fail "main window 'Quv Logo Utility - sunset.png (imported)*' not found"
wait_until 10 visible '^Startup Options$' || fail "tools window 'Startup Options' not found"
visible '^Import Picture$' && fail "the import dialog is still open"
running "$app" || fail "QuvLogo is not running"
echo "QuvLogo imported sunset.png and shows it"
