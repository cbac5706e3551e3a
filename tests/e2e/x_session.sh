# Sourced by the end-to-end tests: a private X server (Xvfb) with the openbox window manager,
# and helpers that wait for a condition with a deadline. After sourcing, call start_x_session
# [WIDTHxHEIGHT]; DISPLAY is set and everything started is stopped when the test's shell exits.
# Further processes of the test go into x_pids to be killed at the end as well.

x_pids=()
x_work=$(mktemp -d)

x_session_cleanup() {
  local pid
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$x_work"
}
trap x_session_cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time is up.
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }
# visible TITLE_REGEX: a mapped window with that title exists.
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# window_of TITLE_REGEX: the id of the first mapped window with that title.
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_x_session [WIDTHxHEIGHT]: Xvfb on a free display, then openbox, both ready.
start_x_session() {
  local size=${1:-1024x768} display
  for _ in $(seq 20); do
    display=:$((90 + RANDOM % 800))
    [ -e "/tmp/.X11-unix/X${display#:}" ] || [ -e "/tmp/.X${display#:}-lock" ] || break
  done
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$x_work/xvfb.log" 2>&1 &
  x_pids+=($!)
  export DISPLAY=$display
  wait_until 10 xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $display"
  mkdir -p "$x_work/openbox"
  XDG_CONFIG_HOME="$x_work/openbox" openbox --sm-disable >"$x_work/openbox.log" 2>&1 &
  x_pids+=($!)
  wait_until 10 wm_running || fail "openbox did not start: $(cat "$x_work/openbox.log")"
}
