#!/usr/bin/env bash
# Runs QuvLogoSaver as a hack of a real XScreenSaver under Xvfb and openbox, with a private
# configuration: XScreenSaver shows the logo, which moves and cycles its colours, passes the
# settings of the hack's options, shows the line that says why there is nothing to show, and logs
# a normal end of the hack when it stops it. xscreensaver-settings, given the hack's description
# in a private mount namespace, keeps a logo file and a folder of logos, each in its own option.
# Usage: xscreensaver_e2e.sh QUVLOGOSAVER SAVER_X11_PROBE
set -euo pipefail
probe=$2
source "$(dirname "$0")/../e2e/x_session.sh"
work=$x_work

# box_is EXPECTED: the non-black part of the screen is W' x H' of the logo's colour.
box_is() {
  local got
  got=$("$probe" box 0 0 1024 768) || return 1
  read -r _ _ w h c <<<"$got"
  [ "$w x $h $c" = "$1" ]
}
# logo_differs OLD WHAT: the screen shows the whole logo, 508 x 380, and its position ("x y") or
# its centre's colour, the same pixel of the picture wherever the logo is, is no longer OLD.
logo_differs() {
  local x y w h c
  read -r x y w h c <<<"$("$probe" box 0 0 1024 768)"
  [ "$w $h" = "508 380" ] || return 1
  if [ "$2" = position ]; then [ "$x $y" != "$1" ]; else [ "$c" != "$1" ]; fi
}
logged() { grep -qF -- "$1" "$work/xscreensaver.log"; }
daemon_answers() { xscreensaver-command -version >/dev/null 2>&1; }
no_hack_runs() { ! pgrep -f "$saver" >/dev/null; }
show_log() { grep -v 'xscreensaver-auth' "$work/xscreensaver.log" | tail -n 20; }

start_x_session
# XScreenSaver starts no hack as root: it then runs as nobody, with a copy of the program where
# nobody can reach it.
chmod 755 "$work"
mkdir -p "$work/bin" "$work/home"
cp "$1" "$work/bin/QuvLogoSaver"
saver=$work/bin/QuvLogoSaver
mkdir -m 700 "$work/run"
colour=$("$probe" setup "$work" 4)
mkdir "$work/cycling"
"$probe" cycling "$work/cycling" 4
cat >"$work/home/.xscreensaver" <<EOF
timeout: 0:30:00
lock: False
mode: one
selected: 0
splash: False
fade: False
unfade: False
dpmsEnabled: False
programs: \
  "Quv Logo Saver" $saver --root \n\\
  "Quv Logo Saver, full size" $saver --root --size 6 --logo $work/logo.sys \n\\
  "Quv Logo Saver, cycling" $saver --root --logo $work/cycling/logo.sys \n\\
  "Quv Logo Saver, missing" $saver --root --logo $work/missing.sys \n\\

EOF
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$work/home" "$work/run" "$work/user.reg" "$work/logo.sys" \
    "$work/cycling"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
HOME=$work/home XDG_RUNTIME_DIR=$work/run QUV_REGISTRY=$work/user.reg WINEPREFIX=/nonexistent \
  "${as_user[@]}" xscreensaver -no-splash -verbose >"$work/xscreensaver.log" 2>&1 &
x_pids+=($!)
wait_until 10 daemon_answers || fail "xscreensaver did not start: $(show_log)"

# The first hack: the stored size 4, half the screen, less the logo's 2-pixel frame.
xscreensaver-command -activate >/dev/null
wait_until 10 box_is "508 x 380 $colour" ||
  fail "under xscreensaver the screen shows $("$probe" box 0 0 1024 768): $(show_log)"
echo "ok: xscreensaver runs the hack, which draws the logo into its window"

# The second replaces the stored size by --size 6: the whole height, 4:3, here the whole screen.
xscreensaver-command -select 2 >/dev/null
wait_until 10 box_is "1020 x 764 $colour" ||
  fail "--size 6 shows $("$probe" box 0 0 1024 768): $(show_log)"
wait_until 10 logged "QuvLogoSaver) exited normally with SIGTERM" ||
  fail "xscreensaver logs no normal end of the first hack: $(show_log)"
echo "ok: the options of the second entry replace the stored settings; the first ended normally"

# The third, a logo whose every pixel cycles: it moves and its colours cycle.
xscreensaver-command -select 3 >/dev/null
wait_until 10 logo_differs none position ||
  fail "the cycling logo shows $("$probe" box 0 0 1024 768): $(show_log)"
read -r x y _ _ c <<<"$("$probe" box 0 0 1024 768)"
wait_until 5 logo_differs "$x $y" position || fail "the logo stays at $x,$y"
wait_until 5 logo_differs "$c" colour || fail "the colour at the logo's centre stays $c"
echo "ok: under xscreensaver the logo moves and its colours cycle"

# The fourth, a --logo that does not exist: a line in the middle says so, and the log has it.
line_in_middle() {
  local x y w h
  read -r x y w h _ <<<"$("$probe" box 0 0 1024 768)"
  [ "$x" != none ] && [ "$h" -le 40 ] && [ "$w" -gt 100 ] &&
    [ $(((2 * x + w) / 2 - 512)) -ge -2 ] && [ $(((2 * x + w) / 2 - 512)) -le 2 ] &&
    [ $(((2 * y + h) / 2 - 384)) -ge -2 ] && [ $(((2 * y + h) / 2 - 384)) -le 2 ]
}
xscreensaver-command -select 4 >/dev/null
wait_until 10 line_in_middle ||
  fail "a missing --logo shows $("$probe" box 0 0 1024 768), not a line: $(show_log)"
wait_until 10 logged "QuvLogoSaver: $work/missing.sys does not exist; choose logos in \
xscreensaver-settings or with \"QuvLogoSaver /c\"" || fail "the log does not say why: $(show_log)"
echo "ok: a missing --logo shows a line that says so, and the log has it"

xscreensaver-command -deactivate >/dev/null
wait_until 10 no_hack_runs || fail "the hack goes on after xscreensaver stopped it"
! logged "abnormally" || fail "xscreensaver logs an abnormal end: $(show_log)"
echo "ok: deactivating ends the hack; xscreensaver logs no abnormal end"

# xscreensaver-settings reads the description from its own folder, which a private mount
# namespace replaces by one with this program's description. It makes the command afresh from
# its widgets for the preview, as it does on saving: a logo file and a folder both stay.
mkdir "$work/config"
cp "$(dirname "$0")/../../resources/saver/quvlogosaver.xml" "$work/config/"
printf '%s\n' 'mode: one' 'selected: 0' 'splash: False' 'programs: \' \
  "  \"Quv Logo Saver\" quvlogosaver --root --logo $work/logo.sys --logo-folder $work/cycling \\n\\" \
  '' >"$work/home/.xscreensaver"
[ "${#as_user[@]}" -eq 0 ] || chown -R nobody:nogroup "$work/home"
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)
if ! "${namespace[@]}" true 2>"$work/unshare.err"; then
  echo "skip: no private mount namespace here: $(cat "$work/unshare.err")"
  exit 77
fi
HOME=$work/home "${namespace[@]}" bash -c 'mount --bind "$0" /usr/share/xscreensaver/config &&
  exec "$@"' "$work/config" "${as_user[@]}" xscreensaver-settings --debug \
  >"$work/settings.log" 2>&1 &
x_pids+=($!)
# The preview's command once the description has been read.
remade() {
  sed -n '/reading .*quvlogosaver.xml/,$p' "$work/settings.log" |
    grep -o 'scheduling preview ".*"' | tail -n 1
}
made_again() { [ -n "$(remade)" ]; }
wait_until 20 made_again ||
  fail "xscreensaver-settings made no command: $(tail -n 20 "$work/settings.log")"
! grep -q 'duplicate switch' "$work/settings.log" ||
  fail "xscreensaver-settings: $(grep 'duplicate switch' "$work/settings.log")"
[[ "$(remade)" == *"--logo $work/logo.sys"* && "$(remade)" == *"--logo-folder $work/cycling"* ]] ||
  fail "xscreensaver-settings made $(remade), losing the file or the folder"
echo "ok: xscreensaver-settings keeps the logo file and the folder of logos"
