#!/usr/bin/env bash
# Runs the real QuvLogoSaver /c under Xvfb and openbox with real keys: OK without a change writes
# nothing (the dialog shows the saver's own values), Add says why it refuses a file that is no
# logo, and OK says why the options could not be saved and keeps the dialog open.
# Usage: saver_options_e2e.sh QUVLOGOSAVER SAVER_X11_PROBE
set -euo pipefail
saver=$1
probe=$2
source "$(dirname "$0")/../e2e/x_session.sh"
work=$x_work

# The dialog reads the settings behind it and its controls wait for them: keys are pressed again
# until what they do has happened, or once the settings are read.
options_window() { window_of '^Options for Quv Logo Saver$'; }
# press KEYS...: presses the keys in the options dialog.
press() { xdotool windowactivate --sync "$(options_window)" key "$@" 2>/dev/null || true; }
# The settings have been read once the middle of the list, empty here, is all white: while they
# are read, it says so in text.
settings_read() {
  [ "$("$probe" count ffffff 30 160 150 60 "$(options_window)")" -eq $((150 * 60)) ]
}
# ok_closes PID: presses Enter (OK); true once PID has ended.
ok_closes() { press Return; ended "$1"; }
message_shown() { visible '^Quv Logo Saver$'; }
add_opens() {
  visible '^Select Logo File to Add$' && return
  press alt+a
  visible '^Select Logo File to Add$'
}

start_x_session
mkdir -m 700 "$work/run"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" WINEPREFIX=/nonexistent \
  QUV_REGISTRY=$work/user.reg

# Nothing stored: OK writes nothing, since nothing was changed.
"$saver" /c & config=$!; x_pids+=("$config")
wait_until 10 visible '^Options for Quv Logo Saver$' || fail "/c shows no options dialog"
wait_until 10 ok_closes "$config" || fail "OK does not close the options"
ends_with 0 "$config" "/c after OK"
[ ! -e "$work/user.reg" ] || fail "OK without a change wrote: $(cat "$work/user.reg")"
echo "ok: OK without a change writes nothing"

# A file that is no logo: Add says why, and the list stays as it was.
printf 'not a logo\n' >"$work/notes.sys"
"$saver" /c & config=$!; x_pids+=("$config")
wait_until 10 visible '^Options for Quv Logo Saver$' || fail "/c shows no options dialog"
wait_until 10 settings_read || fail "the options do not finish reading the settings"
wait_until 10 add_opens || fail "Add opens no file dialog"
xdotool windowactivate --sync "$(window_of '^Select Logo File to Add$')" type "$work/notes.sys"
# Enter, again while the file dialog stays: the first may only take the completer's choice.
file_chosen() {
  if visible '^Select Logo File to Add$'; then
    xdotool windowactivate --sync "$(window_of '^Select Logo File to Add$')" key Return \
      2>/dev/null || true
  fi
  message_shown
}
wait_until 10 file_chosen || fail "Add refused $work/notes.sys without a word"
xdotool windowactivate --sync "$(window_of '^Quv Logo Saver$')" key Return
message_gone() { ! message_shown; }
wait_until 10 message_gone || fail "the message stays"
wait_until 10 ok_closes "$config" || fail "OK does not close the options"
ends_with 0 "$config" "/c after OK"
[ ! -e "$work/user.reg" ] || fail "the refused file was written: $(cat "$work/user.reg")"
echo "ok: Add says why it refuses a file that is no logo"

# Settings that cannot be written (a plain file where their folder should be): OK says why and
# the dialog stays open with the change; Esc then closes it.
printf 'x' >"$work/blocker"
export QUV_REGISTRY=$work/blocker/quv/user.reg
"$saver" /c & config=$!; x_pids+=("$config")
wait_until 10 visible '^Options for Quv Logo Saver$' || fail "/c shows no options dialog"
wait_until 10 settings_read || fail "the options do not finish reading the settings"
# The size slider, one step up, then OK.
press alt+s Up
press alt+o
wait_until 10 message_shown || fail "OK closed without saying that the options were not saved"
running "$config" || fail "the options closed although they were not saved"
xdotool windowactivate --sync "$(window_of '^Quv Logo Saver$')" key Return
wait_until 10 message_gone || fail "the message stays"
visible '^Options for Quv Logo Saver$' || fail "the options closed after the message"
press Escape
ends_with 0 "$config" "/c after Esc"
echo "ok: OK says why the options could not be saved, and the dialog stays open"
