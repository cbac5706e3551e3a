#!/usr/bin/env bash
# QuvLogo started without a display: --help and --version answer on standard output, a plain
# start says why in one line and ends with status 1. Usage: no_display_test.sh QUVLOGO
set -uo pipefail
quvlogo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME STATUS STDOUT_REGEX STDERR_REGEX [ENV=VALUE...] -- ARGS...; at most one line on
# standard error.
check() {
  local name=$1 status=$2 out=$3 err=$4; shift 4
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env[@]}" \
    timeout 20 "$quvlogo" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$status" ] || ! [[ "$(cat "$work/out")" =~ $out ]] ||
    ! [[ "$(cat "$work/err")" =~ $err ]] || [ "$(wc -l <"$work/err")" -gt 1 ]; then
    echo "FAIL: $name: status $got; out: $(cat "$work/out"); err: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

check "help" 0 '^Usage: QuvLogo \[FILE\]' '^$' -- --help
check "version" 0 '^QuvLogo [0-9]+\.[0-9]+' '^$' -- --version
check "no display" 1 '^$' '^QuvLogo: no display .*DISPLAY is not set' -- 
check "no display, with a file" 1 '^$' '^QuvLogo: no display' -- "$work/logo.sys"
check "display that is not there" 1 '^$' '^QuvLogo: cannot open the display :4711' DISPLAY=:4711 --
[ "$failures" -eq 0 ] || exit 1
echo "QuvLogo answers --help and --version without a display and says when it has none"
