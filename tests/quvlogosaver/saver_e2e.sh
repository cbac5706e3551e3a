#!/usr/bin/env bash
# Runs the real QuvLogoSaver under Xvfb and openbox and looks at the screen from outside: the
# full-screen saver with its logo, the logo's motion and colour cycling, the pointer and key
# rules, the single instance, the options dialog, signals in every mode, the preview and
# XScreenSaver's window, -window, -root, and the reasons given on stderr when nothing is shown.
# Usage: saver_e2e.sh QUVLOGOSAVER SAVER_X11_PROBE
set -euo pipefail
saver=$1
probe=$2
source "$(dirname "$0")/../e2e/x_session.sh"
source "$(dirname "$0")/probe.sh"
work=$x_work

# logo_pixels X Y W H [WINDOW]: how many pixels of that area show the logo's colour.
logo_pixels() { "$probe" count "$colour" "$@"; }
# said FILE TEXT: the program's stderr, in FILE, holds TEXT.
said() { grep -qF -- "$2" "$1" || fail "stderr has not '$2' but: $(cat "$1")"; }
# new_window NAME W H [BORDER]: a window of the probe; sets NAME to its inner window's id and
# NAME_top to the top-level one's.
new_window() {
  "$probe" window "$2" "$3" ${4:+"$4"} >"$work/$1" &
  x_pids+=($!)
  eval "$1_pid=$!"
  wait_until 5 has_two_lines "$work/$1" || fail "no window $1"
  eval "$1=$(sed -n 1p "$work/$1") $1_top=$(sed -n 2p "$work/$1")"
}
has_two_lines() { [ "$(wc -l <"$1")" -ge 2 ]; }
# logo_differs OLD WHAT "W H" X Y W H [WINDOW]: the area shows the whole logo, W x H, and its
# position ("x y") or its centre's colour is no longer OLD.
logo_differs() {
  local old=$1 what=$2 size=$3 x y w h c
  shift 3
  read -r x y w h c <<<"$("$probe" box "$@")"
  [ "$w $h" = "$size" ] || return 1
  if [ "$what" = position ]; then [ "$x $y" != "$old" ]; else [ "$c" != "$old" ]; fi
}
# moves_and_cycles MODE "W H" X Y W H [WINDOW]: the whole logo shows in the area, is seen at
# another place, and the colour at its centre, the same pixel of the picture wherever the logo
# is, changes.
moves_and_cycles() {
  local mode=$1 size=$2 x y c
  shift 2
  wait_until 10 logo_differs none position "$size" "$@" ||
    fail "$mode shows $("$probe" box "$@"), not a whole logo of $size"
  read -r x y _ _ c <<<"$("$probe" box "$@")"
  wait_until 5 logo_differs "$x $y" position "$size" "$@" || fail "$mode: the logo stays at $x,$y"
  wait_until 5 logo_differs "$c" colour "$size" "$@" ||
    fail "$mode: the colour at the logo's centre stays $c"
}
has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }

start_x_session
mkdir -m 700 "$work/run"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg" \
  XDG_RUNTIME_DIR="$work/run" WINEPREFIX=/nonexistent
colour=$("$probe" setup "$work" 4)

# /s: size 4 is half the screen, 512 x 384; the picture fills it less its 2-pixel black frame.
xdotool mousemove 300 300
"$saver" /s & run=$!; x_pids+=("$run")
wait_until 10 visible '^Quv Logo Saver$' || fail "/s shows no window"
wait_until 5 box_is 0 0 1024 768 "508 x 380 $colour" ||
  fail "/s shows $("$probe" box 0 0 1024 768), not a 508 x 380 logo of $colour"
wait_until 5 has_state "$(window_of '^Quv Logo Saver$')" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "/s's window is in the task bar: $(xprop -id "$(window_of '^Quv Logo Saver$')" _NET_WM_STATE)"
# The first move only records where the pointer is; one of 4 pixels on both axes from there
# leaves the saver running, and one of 5 from the same reference ends it.
xdotool mousemove 310 310
xdotool mousemove 314 314
xdotool mousemove 310 310
xdotool mousemove 310 200
xdotool mousemove 310 310
running "$run" || fail "/s ended on a move of 4 pixels or a move along one axis"
xdotool mousemove 315 315
ends_with 0 "$run" "/s after a move of 5 pixels"
echo "ok: /s shows the logo framed on black, out of the task bar; a move of 5 pixels ends it, 4 do not"

"$saver" /s & run=$!; x_pids+=("$run")
wait_until 10 visible '^Quv Logo Saver$' || fail "/s shows no window the second time"
wait_until 5 box_is 0 0 1024 768 "508 x 380 $colour" || fail "/s draws no logo the second time"
xdotool key a
ends_with 0 "$run" "/s after a key"
echo "ok: a key ends /s"

# A logo whose every pixel cycles: it moves and its colours cycle full screen, on the root
# window and in a preview.
mkdir "$work/cycling"
"$probe" cycling "$work/cycling" 4
export QUV_REGISTRY=$work/cycling/user.reg
"$saver" /s & run=$!; x_pids+=("$run")
moves_and_cycles /s "508 380" 0 0 1024 768
xdotool key a
ends_with 0 "$run" "/s after a key"
"$saver" -root & root=$!; x_pids+=("$root")
moves_and_cycles -root "508 380" 0 0 1024 768
kill -INT "$root"
ends_with 130 "$root" "-root after Ctrl+C"
new_window preview 200 150
"$saver" /p "$preview" & shown=$!; x_pids+=("$shown")
moves_and_cycles /p "96 71" 0 0 200 150 "$preview"
kill "$preview_pid"
ends_with 0 "$shown" "/p after its window went"
export QUV_REGISTRY=$work/user.reg
echo "ok: the logo moves and its colours cycle in /s, -root and /p"

# /c shows the dialog and holds the instance; a second /s ends at once without a window.
"$saver" /c & config=$!; x_pids+=("$config")
wait_until 10 visible '^Options for Quv Logo Saver$' || fail "/c shows no options dialog"
"$saver" /s 2>"$work/second" & second=$!; x_pids+=("$second")
ends_with 0 "$second" "a second instance"
visible '^Quv Logo Saver$' && fail "a second instance showed its window"
said "$work/second" "another Quv Logo Saver"
kill -TERM "$config"
ends_with 0 "$config" "/c after SIGTERM"
echo "ok: /c shows 'Options for Quv Logo Saver'; a second instance says why it ends; SIGTERM ends /c"

# The password prompt of /s runs in the dialogs program over the saver's window: a window of its
# own, transient for the one given, that takes the keys; Esc gives it up with status 1.
dialogs=$(dirname "$saver")/quvlogosaver-dialogs
new_window owner 400 300
"$dialogs" --password-prompt "$owner_top" & prompt=$!; x_pids+=("$prompt")
wait_until 10 visible '^Quv Logo Saver$' || fail "the password prompt shows no window"
xprop -id "$(window_of '^Quv Logo Saver$')" WM_TRANSIENT_FOR |
  grep -qi "$(printf '0x%x' "$owner_top")" || fail "the password prompt is not kept over its owner"
xdotool key Escape
ends_with 1 "$prompt" "the password prompt after Esc"
kill "$owner_pid"
"$dialogs" --password-prompt nonsense 2>"$work/prompt" & prompt=$!; x_pids+=("$prompt")
ends_with 1 "$prompt" "the password prompt without a window id"
said "$work/prompt" "needs a window id"
echo "ok: the dialogs program's password prompt stays over its owner and Esc gives it up"

# SIGTERM and SIGINT end the command letters' modes with status 0, also while a message box is
# up: the one for a list that cannot be read, and /a's.
cp "$work/user.reg" "$work/bad.reg"
printf '"1"=dword:00000005\n' >>"$work/bad.reg"
for signal in TERM INT; do
  QUV_REGISTRY="$work/bad.reg" "$saver" /c & config=$!; x_pids+=("$config")
  wait_until 10 visible '^Quv Logo Saver$' || fail "/c shows no error box for a bad list"
  kill -"$signal" "$config"
  ends_with 0 "$config" "/c's error box after SIG$signal"
  "$saver" /a & password=$!; x_pids+=("$password")
  wait_until 10 visible '^Random Images Screen Saver$' || fail "/a shows no message box"
  kill -"$signal" "$password"
  ends_with 0 "$password" "/a's message box after SIG$signal"
  "$saver" /s & run=$!; x_pids+=("$run")
  wait_until 5 box_is 0 0 1024 768 "508 x 380 $colour" || fail "/s draws no logo"
  kill -"$signal" "$run"
  ends_with 0 "$run" "/s after SIG$signal"
done
echo "ok: SIGTERM and SIGINT end /c, its error box, /a's message box and /s with status 0"

# XScreenSaver's mode ignores the guard, draws into its window and ends by SIGTERM itself.
"$saver" /c & config=$!; x_pids+=("$config")
wait_until 10 visible '^Options for Quv Logo Saver$' || fail "/c shows no options dialog"
new_window xss 300 200
XSCREENSAVER_WINDOW=$(printf '0x%x' "$xss") "$saver" --root & hack=$!; x_pids+=("$hack")
wait_until 10 box_is 0 0 300 200 "129 x 96 $colour" "$xss" ||
  fail "--root shows $("$probe" box 0 0 300 200 "$xss") in XSCREENSAVER_WINDOW"
kill -TERM "$hack"
ends_with 143 "$hack" "--root after SIGTERM"
kill "$config" "$xss_pid"
echo "ok: --root draws into \$XSCREENSAVER_WINDOW while /c runs, and ends by SIGTERM"

# A window with a border: the picture fills its inside, 280 x 180, less nothing else.
new_window framed 300 200 10
"$saver" -window-id "$framed" & hack=$!; x_pids+=("$hack")
wait_until 10 box_is 0 0 280 180 "116 x 86 $colour" "$framed" ||
  fail "-window-id shows $("$probe" box 0 0 280 180 "$framed") in a window with a border"
kill -INT "$hack"
ends_with 130 "$hack" "-window-id after SIGINT"
kill "$framed_pid"
echo "ok: -window-id draws into the inside of a window with a border, and ends by SIGINT"

# /p ID: a child of the test's window, sized to it; it ends when that window goes.
new_window preview 200 150
"$saver" /p "$preview" & shown=$!; x_pids+=("$shown")
wait_until 10 box_is 0 0 200 150 "96 x 71 $colour" "$preview" ||
  fail "/p shows $("$probe" box 0 0 200 150 "$preview") in the test's window"
kill "$preview_pid"
ends_with 0 "$shown" "/p after its window went"
echo "ok: /p $preview draws inside the test's window and ends with it"

# Nothing to draw into: status 0 and the reason on stderr. The top-level window is framed by
# openbox first, so that it has a parent that is not the root.
new_window top 200 150
managed() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state'; }
wait_until 5 managed "$top_top" || fail "openbox does not manage the test's window"
while read -r why arguments; do
  # shellcheck disable=SC2086
  "$saver" $arguments 2>"$work/why" & gone=$!; x_pids+=("$gone")
  ends_with 0 "$gone" "$arguments"
  said "$work/why" "${why//_/ }"
done <<EOF
is_a_top-level_window /p $top_top
0x123456_does_not_exist /p 0x123456
0x123456_does_not_exist -window-id 0x123456
needs_a_window_id -window-id zz
needs_the_id_of_the_preview /p
EOF
kill "$top_pid"
echo "ok: /p and -window-id without a window to draw into say why"

# -window: wholly on the screen; q, Q and Esc close it.
for key in q shift+q Escape; do
  "$saver" -window & own=$!; x_pids+=("$own")
  wait_until 10 visible '^Quv Logo Saver$' || fail "-window shows no window"
  own_window=$(window_of '^Quv Logo Saver$')
  eval "$(xdotool getwindowgeometry --shell "$own_window")"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    fail "-window lies at $X,$Y, $WIDTH x $HEIGHT, not wholly on the 1024 x 768 screen"
  wait_until 5 box_is 0 0 "$WIDTH" "$HEIGHT" "296 x 221 $colour" "$own_window" ||
    fail "-window shows $("$probe" box 0 0 "$WIDTH" "$HEIGHT" "$own_window")"
  xdotool windowactivate --sync "$own_window" key "$key"
  ends_with 0 "$own" "-window after $key"
done
"$saver" -window & own=$!; x_pids+=("$own")
wait_until 10 visible '^Quv Logo Saver$' || fail "-window shows no window"
kill -INT "$own"
ends_with 130 "$own" "-window after SIGINT"
echo "ok: -window opens on the screen; q, Q and Esc close it; SIGINT ends it by the signal"

# -root without XScreenSaver: onto the root window, behind the windows; Ctrl+C ends it and the
# root shows its background again.
new_window cover 300 200
[ "$(logo_pixels 0 0 1024 768)" -eq 0 ] || fail "the logo's colour is on the screen already"
"$saver" -root & root=$!; x_pids+=("$root")
has_logo_on_root() { [ "$(logo_pixels 0 0 1024 768)" -gt 100000 ]; }
wait_until 10 has_logo_on_root || fail "-root draws no logo on the root window"
[ "$(logo_pixels 0 0 300 200 "$cover_top")" -eq 0 ] || fail "-root drew over a window"
visible '^Quv Logo Saver$' && fail "-root shows a window of its own"
kill -INT "$root"
ends_with 130 "$root" "-root after Ctrl+C"
[ "$(logo_pixels 0 0 1024 768)" -eq 0 ] || fail "-root left its logo on the root window"
echo "ok: -root draws onto the root window behind the windows; Ctrl+C ends it and clears it"
