#!/usr/bin/env bash
# Runs the real QuvLogoSaver under Xvfb and openbox with the lists and settings files that once
# trapped the user: thousands of missing files before a logo or none at all, which must leave
# keys, clicks, pointer moves and SIGTERM answered at once; nothing to show, which says why in
# the middle of the screen and once on stderr; and a settings file of 50 MB, over which the
# options dialog shows at once.
# Usage: saver_list_e2e.sh QUVLOGOSAVER SAVER_X11_PROBE
set -euo pipefail
saver=$1
probe=$2
source "$(dirname "$0")/../e2e/x_session.sh"
source "$(dirname "$0")/probe.sh"
work=$x_work

# line_in_middle W H [WINDOW]: what is not black in the W x H area is one line of text, no
# higher than 40 pixels, in its middle.
line_in_middle() {
  local x y w h
  read -r x y w h _ <<<"$("$probe" box 0 0 "$1" "$2" ${3:+"$3"})"
  [ "$x" != none ] && [ "$h" -le 40 ] && [ "$w" -gt 100 ] &&
    [ $(((2 * x + w) / 2 - $1 / 2)) -ge -2 ] && [ $(((2 * x + w) / 2 - $1 / 2)) -le 2 ] &&
    [ $(((2 * y + h) / 2 - $2 / 2)) -ge -2 ] && [ $(((2 * y + h) / 2 - $2 / 2)) -le 2 ]
}
# said_once FILE TEXT: the program's stderr, in FILE, holds the line TEXT exactly once.
said_once() {
  local count
  count=$(grep -cxF -- "QuvLogoSaver: $2" "$1" || true)
  [ "$count" -eq 1 ] || fail "stderr has '$2' $count times, not once: $(cat "$1")"
}
# moved_away PID: moves the pointer 10 pixels down and right; true once PID has ended.
moved_away() {
  xdotool mousemove_relative 10 10
  ended "$1"
}
# missing_list FILE COUNT [LOGO]: a settings file listing COUNT files that do not exist, then
# LOGO, at size 4.
missing_list() {
  {
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quv\\LogoSaver]\r\n'
    printf '"LogoSize"=dword:00000004\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Quv\\LogoSaver\\Logos]\r\n'
    awk -v n="$2" -v dir="$work/gone" \
      'BEGIN { for (i = 0; i < n; i++) printf "\"%d\"=\"%s/%d.sys\"\r\n", i, dir, i }'
    [ -z "${3:-}" ] || printf '"%d"="%s"\r\n' "$2" "$3"
  } >"$1"
}

start_x_session
mkdir -m 700 "$work/run"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" WINEPREFIX=/nonexistent
colour=$("$probe" setup "$work" 4)

# 5,000 missing files before a logo: the logo comes at once, and a key ends the saver.
missing_list "$work/long.reg" 5000 "$work/logo.sys"
xdotool mousemove 300 300
QUV_REGISTRY=$work/long.reg "$saver" /s & run=$!; x_pids+=("$run")
wait_until 10 box_is 0 0 1024 768 "508 x 380 $colour" ||
  fail "/s after 5,000 missing files shows $("$probe" box 0 0 1024 768), not the logo"
xdotool key a
ends_with 0 "$run" "/s after 5,000 missing files and a key"
echo "ok: after 5,000 missing files the logo shows at once and a key ends /s"

# 10,000 missing files and no logo: whatever ends the saver is answered at once, and the line
# says why, in the middle of the screen and once on stderr.
missing_list "$work/none.reg" 10000
for how in key click move SIGTERM; do
  xdotool mousemove 300 300
  QUV_REGISTRY=$work/none.reg "$saver" /s 2>"$work/none.err" & run=$!; x_pids+=("$run")
  wait_until 10 visible '^Quv Logo Saver$' || fail "/s with 10,000 missing files shows no window"
  wait_until 10 line_in_middle 1024 768 ||
    fail "/s with 10,000 missing files shows $("$probe" box 0 0 1024 768), not a line of text"
  case $how in
  key) xdotool key a ;;
  click) xdotool click 1 ;;
  # The first move only notes where the pointer is; moves 0.1 s apart are not merged.
  move) wait_until 10 moved_away "$run" || true ;;
  SIGTERM) kill -TERM "$run" ;;
  esac
  ends_with 0 "$run" "/s with 10,000 missing files after a $how"
  said_once "$work/none.err" \
    'None of the 10000 listed logos can be shown; choose logos with "QuvLogoSaver /c"'
done
echo "ok: with 10,000 missing files a key, a click, a move and SIGTERM end /s at once"

# Nothing listed and no drive C:: the line in the middle of /s and of -window, and on stderr.
QUV_REGISTRY=$work/empty.reg "$saver" /s 2>"$work/empty.err" & run=$!; x_pids+=("$run")
wait_until 10 line_in_middle 1024 768 ||
  fail "/s without logos shows $("$probe" box 0 0 1024 768), not a line of text"
xdotool key a
ends_with 0 "$run" "/s without logos after a key"
said_once "$work/empty.err" \
  'No logos are listed, and drive C: is not mapped; choose logos with "QuvLogoSaver /c"'
QUV_REGISTRY=$work/empty.reg "$saver" -window 2>"$work/window.err" & own=$!; x_pids+=("$own")
wait_until 10 visible '^Quv Logo Saver$' || fail "-window shows no window"
own_window=$(window_of '^Quv Logo Saver$')
eval "$(xdotool getwindowgeometry --shell "$own_window")"
wait_until 10 line_in_middle "$WIDTH" "$HEIGHT" "$own_window" ||
  fail "-window without logos shows $("$probe" box 0 0 "$WIDTH" "$HEIGHT" "$own_window")"
kill -INT "$own"
ends_with 130 "$own" "-window after SIGINT"
said_once "$work/window.err" "No logos are listed, and drive C: is not mapped; choose logos in \
xscreensaver-settings or with \"QuvLogoSaver /c\""
echo "ok: without logos /s and -window say why in the middle of the picture and once on stderr"

# A settings file of 50 MB with 300 logos: the options dialog shows at once, reads the file
# behind it, and OK without a change writes nothing.
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n'
  awk 'BEGIN { for (i = 0; i < 700000; i++) printf "\"v%d\"=\"%060d\"\r\n", i, i }'
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Quv\\LogoSaver\\Logos]\r\n'
  awk -v logo="$work/logo.sys" 'BEGIN { for (i = 0; i < 300; i++) printf "\"%d\"=\"%s\"\r\n", i, logo }'
} >"$work/big.reg"
[ "$(stat -c %s "$work/big.reg")" -gt 50000000 ] || fail "the settings file is not 50 MB"
before=$(md5sum <"$work/big.reg")
QUV_REGISTRY=$work/big.reg "$saver" /c & config=$!; x_pids+=("$config")
wait_until 5 visible '^Options for Quv Logo Saver$' ||
  fail "/c with a 50 MB settings file shows no dialog within 5 seconds"
dialog=$(window_of '^Options for Quv Logo Saver$')
# OK works once the file is read: Enter until the dialog closes.
ok_closes() { xdotool windowactivate "$dialog" key Return 2>/dev/null || true; ended "$config"; }
wait_until 20 ok_closes || fail "/c with a 50 MB settings file does not close on OK"
ends_with 0 "$config" "/c after OK"
[ "$(md5sum <"$work/big.reg")" = "$before" ] || fail "OK without a change rewrote the settings"
echo "ok: over a 50 MB settings file /c shows at once; OK without a change writes nothing"
