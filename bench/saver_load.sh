#!/usr/bin/env bash
# What QuvLogoSaver costs while it runs, next to XScreenSaver's greynetic and fluidballs: the CPU
# time of the program and of its X server over a fixed span, the program's peak memory, and how
# fast the logo moves. Each program gets an Xvfb of its own (1920x1080x24), so that the server's
# CPU is the program's doing; none needs a window manager, so none runs.
# Usage: saver_load.sh QUVLOGOSAVER SAVER_X11_PROBE [OTHER_QUVLOGOSAVER]
#   OTHER_QUVLOGOSAVER: another build measured in the same run, such as one of main.
#   SAVER_LOAD_SECONDS (default 20): the span measured; SAVER_LOAD_RUNS (default 3): runs of each,
#   of which the median is shown.
set -euo pipefail
saver=$1
probe=$2
other=${3:-}
span=${SAVER_LOAD_SECONDS:-20}
runs=${SAVER_LOAD_RUNS:-3}
hacks=/usr/libexec/xscreensaver
warmup=3
screen=1920x1080
hz=$(getconf CLK_TCK)

for hack in greynetic fluidballs; do
  [ -x "$hacks/$hack" ] || { echo "saver_load: $hacks/$hack is missing (xscreensaver-data-extra)"; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# ticks PID: user + system CPU time of the process so far, in clock ticks.
ticks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  # The fields after the command name, which may hold spaces: utime and stime are 12th and 13th.
  set -- ${stat##*) }
  echo $((${12} + ${13}))
}
peak_rss_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$span" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }

# Xvfb on a free display of its own; sets DISPLAY and xvfb.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  local i
  for ((i = 0; i < 100; i++)); do
    grep -q '^[0-9]' "$work/display" && break
    sleep 0.1
  done
  export DISPLAY=:$(head -n1 "$work/display")
  for ((i = 0; i < 100; i++)); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  echo "saver_load: Xvfb did not start"
  exit 2
}

stop() {
  kill "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
}

# The settings every QuvLogoSaver run starts from: three logos with cycling bands, all else the
# defaults.
mkdir -m 700 "$work/run"
"$probe" logos "$work" 3
export QUV_REGISTRY=$work/user.reg XDG_RUNTIME_DIR=$work/run WINEPREFIX=/nonexistent \
  QT_QPA_PLATFORM=xcb

# speed: the logo's pixels per second across the screen, the median of ten quarter seconds (one
# with a bounce in it reads low and falls out of the median).
speed() {
  local i
  for ((i = 0; i < 11; i++)); do
    echo "$(date +%s.%N) $("$probe" box 0 0 1920 1080)"
    sleep 0.25
  done | awk '
    $2 != "none" { if (n++) v[n - 1] = ($2 > px ? $2 - px : px - $2) / ($1 - pt); pt = $1; px = $2 }
    END {
      if (n < 3) { print "-"; exit }
      m = n - 1; for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      printf "%.0f", v[int((m + 1) / 2)] }'
}

# run KIND COMMAND...: one measured run; KIND "screen" or "preview" (COMMAND's WINDOW is replaced
# by a 152x112 preview area's id). Prints "program% server% rssKB px/s".
run() {
  local kind=$1
  shift
  start_xvfb
  local args=("$@") area_pid=
  if [ "$kind" = preview ]; then
    "$probe" window 152 112 >"$work/area" &
    area_pid=$!
    pids+=("$area_pid")
    local i
    for ((i = 0; i < 50; i++)); do [ "$(wc -l <"$work/area")" -ge 2 ] && break; sleep 0.1; done
    args=("${args[@]/WINDOW/$(head -n1 "$work/area")}")
  fi
  "${args[@]}" >/dev/null 2>&1 &
  local program=$!
  pids+=("$program")
  sleep "$warmup"
  kill -0 "$program" 2>/dev/null || { echo "saver_load: ${args[*]} ended early"; exit 2; }
  local p0 x0 p1 x1
  p0=$(ticks "$program")
  x0=$(ticks "$xvfb")
  sleep "$span"
  p1=$(ticks "$program")
  x1=$(ticks "$xvfb")
  local rss
  rss=$(peak_rss_kb "$program")
  local pps=-
  [ "$kind" = screen ] && [[ ${args[0]} == *QuvLogoSaver* ]] && pps=$(speed)
  stop "$program" $area_pid
  stop "$xvfb"
  echo "$(percent $((p1 - p0))) $(percent $((x1 - x0))) $rss $pps"
}

# median COLUMN: the median of that column of the runs on stdin.
median() { sort -g -k"$1","$1" | awk -v c="$1" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'; }

# measure NAME KIND COMMAND...: the runs of one program; sets its figures in figures[NAME].
declare -A figures
measure() {
  local name=$1 kind=$2
  shift 2
  local i
  : >"$work/runs"
  for ((i = 0; i < runs; i++)); do run "$kind" "$@" >>"$work/runs"; done
  figures[$name]="$(median 1 <"$work/runs") $(median 2 <"$work/runs") $(median 3 <"$work/runs") \
$(median 4 <"$work/runs")"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }'; }

# line NAME [ANCHOR]: a program's figures, and with an anchor how many times the anchor's.
line() {
  read -r cpu server rss pps <<<"${figures[$1]}"
  printf '  %-34s %7s%% %7s%% %7.1f MB %6s' "$1" "$cpu" "$server" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$pps"
  if [ -n "${2:-}" ]; then
    read -r acpu aserver arss _ <<<"${figures[$2]}"
    printf '   %s the CPU, %s the server, %s the memory of %s' "$(ratio "$cpu" "$acpu")" \
      "$(ratio "$server" "$aserver")" "$(ratio "$rss" "$arss")" "${2%% *}"
  fi
  echo
}

saver_s="QuvLogoSaver /s"
saver_p="QuvLogoSaver /p"
measure "$saver_s" screen "$saver" /s
[ -n "$other" ] && measure "$saver_s (other build)" screen "$other" /s
saver_r="QuvLogoSaver -root"
measure "$saver_r" screen "$saver" -root
[ -n "$other" ] && measure "$saver_r (other build)" screen "$other" -root
measure "greynetic -root" screen "$hacks/greynetic" -root
measure "fluidballs -root" screen "$hacks/fluidballs" -root
measure "$saver_p" preview "$saver" /p WINDOW
[ -n "$other" ] && measure "$saver_p (other build)" preview "$other" /p WINDOW
measure "greynetic -window-id" preview "$hacks/greynetic" -window-id WINDOW

echo "QuvLogoSaver against XScreenSaver's hacks on Xvfb $screen: median of $runs runs of ${span} s"
printf '  %-34s %8s %8s %10s %6s\n' "" program "X server" memory "px/s"
echo "full screen, default settings, 3 logos (goals: 3%, 3%, 25 MB; 200 px/s):"
line "$saver_s" "greynetic -root"
line "$saver_s" "fluidballs -root"
[ -n "$other" ] && line "$saver_s (other build)" "greynetic -root"
line "$saver_r" "greynetic -root"
[ -n "$other" ] && line "$saver_r (other build)" "greynetic -root"
line "greynetic -root"
line "fluidballs -root"
echo "preview in a 152x112 window (goal: 1%):"
line "$saver_p" "greynetic -window-id"
[ -n "$other" ] && line "$saver_p (other build)" "greynetic -window-id"
line "greynetic -window-id"
