#!/usr/bin/env bash
# Runs the real QuvLogoSaver /s with a password required under Xvfb and openbox: the password
# typed straight away, its first key waking the prompt, closes the saver; a saver that cannot ask
# for the password (no PAM service, no prompt program) refuses to start and says why. PAM reads a
# service of the test's own, made visible at /etc/pam.d in a private mount namespace: pam_exec
# compares the password with the test's.
# Usage: saver_password_e2e.sh QUVLOGOSAVER SAVER_X11_PROBE
set -euo pipefail
saver=$1
probe=$2
source "$(dirname "$0")/../e2e/x_session.sh"
source "$(dirname "$0")/probe.sh"
work=$x_work
password=s3cret

said() { grep -qF -- "$2" "$1" || fail "stderr has not '$2' but: $(cat "$1")"; }
# Two windows of that title: the saver's and the prompt's over it.
prompt_shown() { [ "$(xdotool search --onlyvisible --name '^Quv Logo Saver$' 2>/dev/null | wc -l)" -ge 2 ]; }

# with_pam DIR COMMAND...: becomes COMMAND, run with DIR as /etc/pam.d (and nothing in
# /usr/lib/pam.d) in a mount namespace of its own; as root, or as a user mapped to root in a user
# namespace. Run in the background (or a subshell), so that its process is the command's.
with_pam() {
  local dir=$1
  shift
  local user=()
  [ "$(id -u)" -eq 0 ] || user=(--map-root-user)
  exec unshare --mount --propagation private "${user[@]}" bash -c '
    mount --bind "$1" /etc/pam.d || exit 97
    if [ -d /usr/lib/pam.d ]; then mount --bind "$2" /usr/lib/pam.d || exit 97; fi
    shift 2
    exec "$@"' with_pam "$dir" "$work/empty" "$@"
}

start_x_session
mkdir -m 700 "$work/run" "$work/empty"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" WINEPREFIX=/nonexistent \
  QUV_REGISTRY=$work/user.reg
colour=$("$probe" setup "$work" 4)
printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"ScreenSaveUsePassword"=dword:00000001\r\n' \
  >>"$work/user.reg"

# PAM without the saver's service, and with one that takes only the test's password.
mkdir "$work/pam-without" "$work/pam-with"
cp -a /etc/pam.d/. "$work/pam-without/"
rm -f "$work/pam-without/quvlogosaver"
cp -a "$work/pam-without/." "$work/pam-with/"
# It notes each answer in checks.log.
cat >"$work/check-password" <<EOF
#!/bin/bash
IFS= read -r -d '' typed
if [ "\$typed" = '$password' ]; then echo right >>'$work/checks.log'; exit 0; fi
echo wrong >>'$work/checks.log'
exit 1
EOF
chmod 755 "$work/check-password"
cat >"$work/pam-with/quvlogosaver" <<EOF
auth required pam_exec.so expose_authtok quiet $work/check-password
account required pam_permit.so
EOF
if ! (with_pam "$work/pam-with" true) 2>"$work/unshare.err"; then
  echo "skip: no private mount namespace here: $(cat "$work/unshare.err")"
  exit 77
fi

# No PAM service: /s does not start, says why, and ends with status 1.
with_pam "$work/pam-without" "$saver" /s 2>"$work/no-service" & run=$!; x_pids+=("$run")
ends_with 1 "$run" "/s without the PAM service"
said "$work/no-service" "the PAM service file quvlogosaver is missing"
said "$work/no-service" "The saver does not start"
! visible '^Quv Logo Saver$' || fail "/s without the PAM service showed a window"
echo "ok: without its PAM service /s refuses to start with status 1 and says why"

# No prompt program beside the saver (nor where it is installed): the same.
mkdir "$work/alone"
cp "$saver" "$work/alone/QuvLogoSaver"
with_pam "$work/pam-with" "$work/alone/QuvLogoSaver" /s 2>"$work/no-prompt" & run=$!
x_pids+=("$run")
ends_with 1 "$run" "/s without its password prompt"
said "$work/no-prompt" "quvlogosaver-dialogs is missing"
! visible '^Quv Logo Saver$' || fail "/s without its password prompt showed a window"
echo "ok: without its password prompt /s refuses to start with status 1 and says why"

# The password typed straight away: its first key wakes the prompt and all of it arrives there.
with_pam "$work/pam-with" "$saver" /s 2>"$work/typed" & run=$!; x_pids+=("$run")
wait_until 10 box_is 0 0 1024 768 "508 x 380 $colour" || fail "/s shows no logo"
xdotool type --delay 30 "$password"
wait_until 10 prompt_shown || fail "the password prompt did not come up"
xdotool key Return
wait_until 10 ended "$run" ||
  fail "/s goes on after its password was typed straight away: $(cat "$work/typed" \
    "$work/checks.log" 2>&1)"
ends_with 0 "$run" "/s after its password was typed straight away"
[ "$(cat "$work/checks.log")" = right ] || fail "PAM was asked: $(cat "$work/checks.log")"
echo "ok: a password typed straight away, its first key waking the prompt, closes /s"

# A wrong one is refused, and the saver goes on behind the prompt, which Esc gives up.
rm "$work/checks.log"
with_pam "$work/pam-with" "$saver" /s 2>"$work/wrong" & run=$!; x_pids+=("$run")
wait_until 10 box_is 0 0 1024 768 "508 x 380 $colour" || fail "/s shows no logo"
xdotool type --delay 30 "x$password"
wait_until 10 prompt_shown || fail "the password prompt did not come up"
xdotool key Return
wait_until 10 test -s "$work/checks.log" || fail "PAM was not asked"
[ "$(cat "$work/checks.log")" = wrong ] || fail "PAM was asked: $(cat "$work/checks.log")"
# Esc is ignored while the check runs: it is pressed until the prompt has gone.
escape_gives_up() { prompt_shown && xdotool key Escape; ! prompt_shown; }
wait_until 15 escape_gives_up || fail "the password prompt stays after Esc"
running "$run" || fail "/s closed on a wrong password"
kill -TERM "$run"
ends_with 0 "$run" "/s after SIGTERM"
echo "ok: a wrong password is refused and /s goes on"
