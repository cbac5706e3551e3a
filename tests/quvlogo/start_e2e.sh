#!/usr/bin/env bash
# QuvLogo under Xvfb and openbox with real keys and clicks: what it does with the name on its
# command line (a name that is not UTF-8, a missing file, a FIFO, a device, a picture), that the
# splash never covers a dialog, that Enter typed into Colors to Animate starts the test, and that
# an import undone leaves nothing to save. Usage: start_e2e.sh QUVLOGO MAKE_TEST_LOGO
set -euo pipefail
quvlogo=$1
make_logo=$2
source "$(dirname "$0")/../e2e/x_session.sh"
start_x_session
work=$x_work
export QT_QPA_PLATFORM=xcb

app=
# Starts QuvLogo with the arguments given and a settings file of its own, so that its splash
# stays up for 5 seconds as at the first start of a day.
start_quvlogo() {
  rm -f "$work/user.reg"
  QUV_REGISTRY="$work/user.reg" "$quvlogo" "$@" 2>>"$work/quvlogo.log" &
  app=$!; x_pids+=("$app")
}
stop_quvlogo() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}
splash_shown() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH && return 0
  done
  return 1
}
# A message box of QuvLogo's over its main window: a dialog window titled as the program.
error_box() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Quv Logo Utility$' 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && { echo "$w"; return 0; }
  done
  return 1
}
# The pixels of a window, to see whether they change.
pixels() { import -silent -window "$1" rgb:- 2>/dev/null | md5sum; }
# Whether the window's picture changes from one look to the next, twice in a row: a test
# animation does, a window that changed once does not.
animating() {
  local a b c
  a=$(pixels "$1"); b=$(pixels "$1"); c=$(pixels "$1")
  [ "$a" != "$b" ] && [ "$b" != "$c" ]
}

echo "the splash shows at a plain start (the check below can see it)"
"$make_logo" "$work/logo.sys"
start_quvlogo "$work/logo.sys"
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' || fail "no main window"
wait_until 5 splash_shown || fail "no splash at the first start of a day"
stop_quvlogo

for name in missing.sys fifo /dev/zero; do
  echo "command line: $name"
  arg=$name
  [ "${name:0:1}" = / ] || arg=$work/$name
  [ "$name" != fifo ] || mkfifo "$work/fifo"
  start_quvlogo "$arg"
  wait_until 10 error_box >/dev/null || fail "$name: no message says why nothing opened"
  splash_shown && fail "$name: the splash covers the message box"
  xdotool windowactivate --sync "$(error_box)" key Return
  wait_until 10 eval '! error_box >/dev/null' || fail "$name: the message box stays after Return"
  wait_until 10 visible '^Quv Logo Utility$' || fail "$name: no empty main window"
  stop_quvlogo
done

echo "command line: a name in Windows-1252, not UTF-8"
cp "$work/logo.sys" "$work/caf"$'\xe9'".sys"
start_quvlogo "$work/caf"$'\xe9'".sys"
wait_until 10 visible '^Quv Logo Utility - caf.+\.sys$' || fail "the file named in Windows-1252 did not open"
error_box >/dev/null && fail "a message box came up for the Windows-1252 name"
stop_quvlogo

echo "command line: a picture; the import dialog is not under the splash"
convert -size 480x360 gradient:navy-orange "$work/photo.jpg"
start_quvlogo "$work/photo.jpg"
wait_until 20 visible '^Import Picture$' || fail "the import dialog did not open"
splash_shown && fail "the splash covers the import dialog"
xdotool windowactivate --sync "$(window_of '^Import Picture$')" key Return
main=
wait_until 20 eval 'main=$(window_of "^Quv Logo Utility - photo\\.jpg \\(imported\\)\\*$"); [ -n "$main" ]' ||
  fail "the imported logo is not shown"

echo "undo of the import: no logo, nothing saved"
xdotool windowactivate --sync "$main" key ctrl+z
wait_until 10 visible '^Quv Logo Utility$' || fail "undo did not bring back the empty window"
visible '^Startup Options$' && fail "the tools window stays without a logo"
xdotool key ctrl+s ctrl+shift+s ctrl+o
# The Load dialog proves the keys before it were handled: none of them may have asked for a name.
wait_until 10 visible '^Open$|^Load' || fail "Ctrl+O did not open the Load dialog"
visible '^Save' && fail "Save or Save As ran without a logo"
[ -z "$(find "$work" -name '*.sys' -newer "$work/photo.jpg")" ] || fail "a file was written"
stop_quvlogo

echo "Enter typed into Colors to Animate starts the test animation"
start_quvlogo "$work/logo.sys"
wait_until 10 visible '^Startup Options$' || fail "no tools window"
main=$(window_of '^Quv Logo Utility - logo\.sys$')
tools=$(window_of '^Startup Options$')
eval "$(xdotool getwindowgeometry --shell "$tools")"
xdotool mousemove $((X + 52)) $((Y + 28)) click 1
xdotool key ctrl+a type 37
animating "$main" && fail "the logo animates before Enter"
xdotool key Return
wait_until 5 animating "$main" || fail "the logo does not animate after Enter in Colors to Animate"
# Saved, the logo keeps the count typed: 37 colours from entry 219.
xdotool windowactivate --sync "$main" key ctrl+s
wait_until 10 eval '[ "$(od -An -tu1 -j50 -N1 "$work/logo.sys" | tr -d " ")" = 219 ]' ||
  fail "the count typed did not reach the logo: byte 50 is $(od -An -tu1 -j50 -N1 "$work/logo.sys")"
running "$app" || fail "QuvLogo ended"
echo "names opened or refused with a reason, no splash over dialogs, Enter tests, undo empties"
