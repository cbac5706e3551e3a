#!/usr/bin/env bash
# Runs the real QuvLogoSaver under Xvfb and openbox and looks at the screen from outside: the full-screen
# saver with its logo, the pointer and key rules, the preview in a window of the test, the
# single instance, the configuration dialog and the XScreenSaver mode.
# Usage: saver_e2e.sh QUVLOGOSAVER SAVER_X11_PROBE
set -euo pipefail
saver=$1
probe=$2
source "$(dirname "$0")/../e2e/x_session.sh"
work=$x_work
# Waits for a process of ours to end and checks that its status is 0.
ends_with_0() {
  wait_until 10 ended "$1" || fail "$2 did not end"
  local status=0; wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2 ended with status $status"
}
# box_is X Y W H EXPECTED [WINDOW]: the non-black part of that area of the screen (or of the
# window) is W' x H' of the logo's colour.
box_is() {
  local got
  got=$("$probe" box "$1" "$2" "$3" "$4" ${6:+"$6"}) || return 1
  read -r _ _ w h c <<<"$got"
  [ "$w x $h $c" = "$5" ]
}

start_x_session
mkdir -m 700 "$work/run"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg" \
  XDG_RUNTIME_DIR="$work/run" WINEPREFIX=/nonexistent
colour=$("$probe" setup "$work" 4)

# /s: size 4 is half the screen, 512 x 384; the picture fills it less its 2-pixel black frame.
xdotool mousemove 300 300
"$saver" /s & run=$!; x_pids+=("$run")
wait_until 10 visible '^LogoSaveForm$' || fail "/s shows no window"
wait_until 5 box_is 0 0 1024 768 "508 x 380 $colour" ||
  fail "/s shows $("$probe" box 0 0 1024 768), not a 508 x 380 logo of $colour"
# The first move only records where the pointer is; one of 4 pixels on both axes from there
# leaves the saver running, and one of 5 from the same reference ends it.
xdotool mousemove 310 310
sleep 0.3
running "$run" || fail "the first move ended the saver"
xdotool mousemove 314 314
sleep 0.5
running "$run" || fail "a move of 4 pixels ended the saver"
xdotool mousemove 315 315
ends_with_0 "$run" "/s after a move of 5 pixels"
echo "ok: /s shows the logo framed on black; a move of 5 pixels ends it, 4 do not"

"$saver" /s & run=$!; x_pids+=("$run")
wait_until 10 visible '^LogoSaveForm$' || fail "/s shows no window the second time"
wait_until 5 box_is 0 0 1024 768 "508 x 380 $colour" || fail "/s draws no logo the second time"
xdotool key a
ends_with_0 "$run" "/s after a key"
echo "ok: a key ends /s"

# /c shows the dialog and holds the instance; a second /s ends at once without a window.
"$saver" /c & config=$!; x_pids+=("$config")
wait_until 10 visible '^Options for Quv Logo Saver$' || fail "/c shows no options dialog"
"$saver" /s & second=$!; x_pids+=("$second")
ends_with_0 "$second" "a second instance"
visible '^LogoSaveForm$' && fail "a second instance showed its window"
echo "ok: /c shows 'Options for Quv Logo Saver'; a second instance ends at once"

# XScreenSaver's mode ignores the guard, draws into its window and ends on SIGTERM.
"$probe" window 300 200 >"$work/xss" & holder=$!; x_pids+=("$holder")
wait_until 5 test -s "$work/xss" || fail "no window for XScreenSaver"
xss=$(head -n1 "$work/xss")
XSCREENSAVER_WINDOW=$(printf '0x%x' "$xss") "$saver" --root & hack=$!; x_pids+=("$hack")
wait_until 10 box_is 0 0 300 200 "129 x 96 $colour" "$xss" ||
  fail "--root shows $("$probe" box 0 0 300 200 "$xss") in XSCREENSAVER_WINDOW"
kill -TERM "$hack"
ends_with_0 "$hack" "--root after SIGTERM"
kill "$holder" 2>/dev/null || true
kill "$config"
echo "ok: --root draws into \$XSCREENSAVER_WINDOW while /c runs, and ends on SIGTERM"

# /p ID: a child of the test's window, sized to it; it ends when that window goes.
"$probe" window 200 150 >"$work/preview" & holder=$!; x_pids+=("$holder")
wait_until 5 test -s "$work/preview" || fail "no window for the preview"
preview=$(head -n1 "$work/preview")
"$saver" /p "$preview" & shown=$!; x_pids+=("$shown")
wait_until 10 box_is 0 0 200 150 "96 x 71 $colour" "$preview" ||
  fail "/p shows $("$probe" box 0 0 200 150 "$preview") in the test's window"
kill "$holder"
ends_with_0 "$shown" "/p after its window went"
echo "ok: /p $preview draws inside the test's window and ends with it"

# /p without a window that has a parent ends at once.
"$saver" /p 0x123456 & gone=$!; x_pids+=("$gone")
ends_with_0 "$gone" "/p with no such window"
echo "ok: /p with no window ends at once"
