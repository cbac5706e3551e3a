# Sourced by the end-to-end tests: a private X server (Xvfb) with the openbox window manager,
# and helpers that wait for a condition with a deadline. After sourcing, call start_x_session
# [WIDTHxHEIGHT]; DISPLAY is set and everything started is stopped when the test's shell exits.
# Further processes of the test go into x_pids to be killed at the end as well.

x_pids=()
x_work=$(mktemp -d)

x_session_cleanup() {
  local i
  # Last started first: the programs before the window manager and the X server.
  for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do kill "${x_pids[i]}" 2>/dev/null || true; done
  # Gone before the next test starts its own server.
  for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do wait "${x_pids[i]}" 2>/dev/null || true; done
  rm -rf "$x_work"
}
trap x_session_cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
# A command that fails under set -e would end the test without a word: name it.
set -E
# Only the test's own shell: a command substitution may fail on purpose.
trap 'x_status=$?; [ "$BASH_SUBSHELL" -gt 0 ] ||
  echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (status $x_status)"' ERR

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time is up.
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

running() { kill -0 "$1" 2>/dev/null; }
# ends_with STATUS PID WHAT: waits for a process of ours to end and checks its exit status
# (128 + N when signal N ended it).
ends_with() {
  wait_until 10 ended "$2" || fail "$3 did not end"
  local status=0
  wait "$2" || status=$?
  [ "$status" -eq "$1" ] || fail "$3 ended with status $status, not $1"
}
ended() { ! running "$1"; }
# visible TITLE_REGEX: a mapped window with that title exists.
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# window_of TITLE_REGEX: the id of the first mapped window with that title, or nothing after 5 s.
# A search fails now and then while another window goes away during it, so it is repeated.
window_of() {
  local id pattern=$1
  wait_until 5 eval 'id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1); [ -n "$id" ]' ||
    true
  echo "$id"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_x_session [WIDTHxHEIGHT]: Xvfb on a free display, then openbox, both ready.
start_x_session() {
  local size=${1:-1024x768}
  # Xvfb picks a free display itself and names it once it accepts connections: a number chosen
  # here could be taken by another test's server in the meantime.
  : >"$x_work/display"
  # -noreset: a server resets when its last client leaves (the xdpyinfo below) and refuses
  # connections meanwhile, which the window manager could meet when it connects.
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$x_work/display" \
    >"$x_work/xvfb.log" 2>&1 &
  x_pids+=($!)
  wait_until 10 grep -q '^[0-9]' "$x_work/display" ||
    fail "Xvfb did not start: $(cat "$x_work/xvfb.log")"
  export DISPLAY=:$(head -n1 "$x_work/display")
  wait_until 10 xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"
  mkdir -p "$x_work/openbox"
  XDG_CONFIG_HOME="$x_work/openbox" openbox --sm-disable >"$x_work/openbox.log" 2>&1 &
  x_pids+=($!)
  wait_until 10 wm_running ||
    fail "openbox did not start on $DISPLAY: $(cat "$x_work/openbox.log"); Xvfb: $(cat "$x_work/xvfb.log")"
}
