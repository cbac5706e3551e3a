#!/usr/bin/env bash
# Runs the real QuvLogoSaver under Xvfb and looks at the screen from outside: the full-screen
# saver with its logo, the pointer and key rules, the preview in a window of the test, the
# single instance, the configuration dialog and the XScreenSaver mode.
# Usage: saver_e2e.sh QUVLOGOSAVER SAVER_X11_PROBE
set -euo pipefail
saver=$1
probe=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
# wait_until TRIES COMMAND...: every 0.1 s, at most TRIES times.
wait_until() {
  local tries=$1; shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }
# Waits for a process of ours to end and checks that its status is 0.
ends_with_0() {
  wait_until 100 ended "$1" || fail "$2 did not end"
  local status=0; wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2 ended with status $status"
}
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# box X Y W H EXPECTED: the non-black part of that screen area is W' x H' of the logo's colour.
box_is() {
  local got
  got=$("$probe" box "$1" "$2" "$3" "$4") || return 1
  read -r _ _ w h c <<<"$got"
  [ "$w x $h $c" = "$5" ]
}

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
mkdir -m 700 "$work/run"
export DISPLAY=$display QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg" \
  XDG_RUNTIME_DIR="$work/run" WINEPREFIX=/nonexistent
wait_until 50 xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
colour=$("$probe" setup "$work" 4)

# /s: size 4 is half the screen, 512 x 384; the picture fills it less its 2-pixel black frame.
xdotool mousemove 300 300
"$saver" /s & run=$!; pids+=("$run")
wait_until 100 visible '^LogoSaveForm$' || fail "/s shows no window"
wait_until 50 box_is 0 0 1024 768 "508 x 380 $colour" ||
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

"$saver" /s & run=$!; pids+=("$run")
wait_until 100 visible '^LogoSaveForm$' || fail "/s shows no window the second time"
wait_until 50 box_is 0 0 1024 768 "508 x 380 $colour" || fail "/s draws no logo the second time"
xdotool key a
ends_with_0 "$run" "/s after a key"
echo "ok: a key ends /s"

# /c shows the dialog and holds the instance; a second /s ends at once without a window.
"$saver" /c & config=$!; pids+=("$config")
wait_until 100 visible '^Options for Quv Logo Saver$' || fail "/c shows no options dialog"
"$saver" /s & second=$!; pids+=("$second")
ends_with_0 "$second" "a second instance"
visible '^LogoSaveForm$' && fail "a second instance showed its window"
echo "ok: /c shows 'Options for Quv Logo Saver'; a second instance ends at once"

# XScreenSaver's mode ignores the guard, draws into its window and ends on SIGTERM.
"$probe" window 300 200 >"$work/xss" & holder=$!; pids+=("$holder")
wait_until 50 test -s "$work/xss" || fail "no window for XScreenSaver"
xss=$(head -n1 "$work/xss")
XSCREENSAVER_WINDOW=$(printf '0x%x' "$xss") "$saver" --root & hack=$!; pids+=("$hack")
wait_until 100 box_is 0 0 300 200 "146 x 96 $colour" ||
  fail "--root shows $("$probe" box 0 0 300 200) in XSCREENSAVER_WINDOW"
kill -TERM "$hack"
ends_with_0 "$hack" "--root after SIGTERM"
kill "$holder" 2>/dev/null || true
kill "$config"
echo "ok: --root draws into \$XSCREENSAVER_WINDOW while /c runs, and ends on SIGTERM"

# /p ID: a child of the test's window, sized to it; it ends when that window goes.
"$probe" window 200 150 >"$work/preview" & holder=$!; pids+=("$holder")
wait_until 50 test -s "$work/preview" || fail "no window for the preview"
preview=$(head -n1 "$work/preview")
"$saver" /p "$preview" & shown=$!; pids+=("$shown")
wait_until 100 box_is 0 0 200 150 "96 x 71 $colour" ||
  fail "/p shows $("$probe" box 0 0 200 150) in the test's window"
kill "$holder"
ends_with_0 "$shown" "/p after its window went"
echo "ok: /p $preview draws inside the test's window and ends with it"

# /p without a window that has a parent ends at once.
"$saver" /p 0x123456 & gone=$!; pids+=("$gone")
ends_with_0 "$gone" "/p with no such window"
echo "ok: /p with no window ends at once"
