#!/usr/bin/env bash
# Starts the real QuvLogo with a logo under Xvfb and checks from outside that its main window
# and its tools window are on the screen. Usage: smoke_test.sh QUVLOGO MAKE_TEST_LOGO
set -euo pipefail
quvlogo=$1
make_logo=$2
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

"$make_logo" "$work/logo.sys"
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$quvlogo" "$work/logo.sys" &
app=$!
found_main=""; found_tools=""
for _ in $(seq 100); do
  found_main=$(xdotool search --onlyvisible --name '^Quv Logo Utility - logo\.sys$' 2>/dev/null || true)
  found_tools=$(xdotool search --onlyvisible --name '^Startup Options$' 2>/dev/null || true)
  [ -n "$found_main" ] && [ -n "$found_tools" ] && break
  sleep 0.1
done
[ -n "$found_main" ] || { echo "main window 'Quv Logo Utility - logo.sys' not found"; exit 1; }
[ -n "$found_tools" ] || { echo "tools window 'Startup Options' not found"; exit 1; }
kill -0 "$app" || { echo "QuvLogo is not running"; exit 1; }
if [ -n "${QUV_SCREENSHOT:-}" ]; then
  sleep "${QUV_SCREENSHOT_DELAY:-6}"
  xwd -root -silent > "$work/screen.xwd"
  cp "$work/screen.xwd" "$QUV_SCREENSHOT"
fi
echo "QuvLogo shows 'Quv Logo Utility - logo.sys' and 'Startup Options'"
