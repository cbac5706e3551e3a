#!/usr/bin/env bash
# Starts the real QuvLogo with a logo under Xvfb and openbox and checks from outside that its
# main window and its tools window are on the screen. Usage: smoke_test.sh QUVLOGO MAKE_TEST_LOGO
set -euo pipefail
quvlogo=$1
make_logo=$2
source "$(dirname "$0")/../e2e/x_session.sh"
start_x_session
work=$x_work

"$make_logo" "$work/logo.sys"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg"

"$quvlogo" "$work/logo.sys" &
app=$!; x_pids+=("$app")
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' ||
  fail "main window 'Quv Logo Utility - logo.sys' not found"
wait_until 10 visible '^Startup Options$' || fail "tools window 'Startup Options' not found"
running "$app" || fail "QuvLogo is not running"
if [ -n "${QUV_SCREENSHOT:-}" ]; then
  sleep "${QUV_SCREENSHOT_DELAY:-6}"
  xwd -root -silent >"$QUV_SCREENSHOT"
fi
echo "QuvLogo shows 'Quv Logo Utility - logo.sys' and 'Startup Options'"
