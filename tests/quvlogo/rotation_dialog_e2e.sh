#!/usr/bin/env bash
# QuvLogo under Xvfb and openbox sets up a rotation from its Install dialog with the keyboard:
# Alt+R ticks "Rotate at each boot", Alt+A adds a second logo, OK installs the window's logo and
# the rotation; a second Install's "End rotation" (Alt+E) takes it out again.
# Usage: rotation_dialog_e2e.sh QUVLOGO MAKE_TEST_LOGO [SCREENSHOT]
set -euo pipefail
quvlogo=$1
make_logo=$2
screenshot=${3:-}
source "$(dirname "$0")/../e2e/x_session.sh"
source "$(dirname "$0")/main_window.sh"
start_x_session
work=$x_work

drive=$work/c
mkdir -p "$drive/WINDOWS" "$work/run"
chmod 700 "$work/run"
printf 'REM mine\r\nPATH C:\\WINDOWS' >"$drive/AUTOEXEC.BAT"
cp "$drive/AUTOEXEC.BAT" "$work/autoexec.before"
cat >"$work/user.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Quv\Drives]
"C"="$drive"
REG
"$make_logo" "$work/logo.sys"
"$make_logo" "$work/second.sys"
# The second logo differs from the first in its pixels.
printf '\x05' | dd of="$work/second.sys" bs=1 seek=2000 conv=notrunc status=none

export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg" XDG_RUNTIME_DIR="$work/run"
"$quvlogo" "$work/logo.sys" 2>"$work/quvlogo.log" &
app=$!; x_pids+=("$app")
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' || fail "no main window"
main=$(window_of '^Quv Logo Utility - logo\.sys$')
gone() { ! visible "$1"; }
unmapped() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

open_install() {
  xdotool windowactivate --sync "$main"
  click_install "$main"
  wait_until 20 visible '^Logo Install Options$' || fail "no Install dialog: $(cat "$work/quvlogo.log")"
  dialog=$(window_of '^Logo Install Options$')
  xdotool windowactivate --sync "$dialog"
}

# Answers each message titled "Quv Logo" until none comes within a few seconds; prints their count.
answer_messages() {
  local count=0
  local box
  while wait_until 5 visible '^Quv Logo$'; do
    box=$(window_of '^Quv Logo$')
    xdotool windowactivate --sync "$box" key Return
    # The next message may have the same title: this one must go.
    wait_until 10 unmapped "$box" || { echo "a message stays"; return; }
    count=$((count + 1))
  done
  echo "$count"
}

open_install
xdotool key alt+r
xdotool key alt+a
wait_until 10 visible '^Add Logos to the Rotation$' || fail "no file dialog for the logos"
chooser=$(window_of '^Add Logos to the Rotation$')
xdotool windowactivate --sync "$chooser"
xdotool type --delay 10 "$work/second.sys"
xdotool key Return
wait_until 10 gone '^Add Logos to the Rotation$' || fail "the file dialog stays"
xdotool windowactivate --sync "$dialog"
if [ -n "$screenshot" ]; then
  import -window "$dialog" "$screenshot" 2>/dev/null || true
fi
xdotool key Return
wait_until 30 visible '^Quv Logo$' || fail "no message of the installation: $(cat "$work/quvlogo.log")"
[ "$(answer_messages)" -ge 2 ] || fail "not both the installation and the rotation reported"
running "$app" || fail "QuvLogo ended"

cmp -s "$drive/QUVLOGO/STARTUP/L002.SYS" "$work/second.sys" || fail "the second logo is not L002.SYS"
cmp -s -i 1078:1078 -n 128000 "$drive/QUVLOGO/STARTUP/L001.SYS" "$work/logo.sys" ||
  fail "the window's logo is not L001.SYS"
cmp -s "$drive/QUVLOGO/STARTUP/L001.SYS" "$drive/LOGO.SYS" || fail "the first logo is not installed"
head -c 80 "$drive/AUTOEXEC.BAT" | grep -qF '@IF EXIST C:\QUVLOGO\STARTUP\ROTATE.BAT CALL' ||
  fail "AUTOEXEC.BAT does not call the rotation: $(cat "$drive/AUTOEXEC.BAT")"

open_install
xdotool key alt+e
wait_until 30 visible '^Quv Logo$' || fail "no message of the end of the rotation"
[ "$(answer_messages)" -eq 1 ] || fail "the end of the rotation not reported once"
cmp -s "$drive/AUTOEXEC.BAT" "$work/autoexec.before" || fail "AUTOEXEC.BAT is not as it was"
[ ! -e "$drive/QUVLOGO" ] || fail "the rotation's folder stays"
running "$app" || fail "QuvLogo ended"
echo "rotation set up and ended from the Install dialog"
