#!/usr/bin/env bash
# Every command of quvlogo-tool opens and writes files whose names are not UTF-8 (a name in
# Windows-1252, as old archives unpack), under exactly the bytes given.
# Usage: byte_names_test.sh QUVLOGO_TOOL
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
e=$'\xe9'

convert -size 64x48 gradient:navy-orange -colors 200 -type palette "BMP3:$work/pic$e.bmp"
convert -size 64x48 gradient:navy-orange "$work/photo$e.png"

run() {
  local out status=0
  out=$("$tool" "$@" 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "quvlogo-tool $1 exited $status: $out"
  printf '%s' "$out"
}
written() { [ -s "$work/$1" ] || fail "$1 was not written under its own name: $(ls "$work")"; }

run normalize "$work/pic$e.bmp" "$work/logo$e.sys" >/dev/null; written "logo$e.sys"
run convert "$work/logo$e.sys" "$work/conv$e.sys" >/dev/null; written "conv$e.sys"
[ "$(run check "$work/logo$e.sys")" = ok ] || fail "check does not say ok"
[[ "$(run info "$work/logo$e.sys")" == *AnimStart* ]] || fail "info says nothing of the logo"
run import "$work/photo$e.png" "$work/imp$e.sys" >/dev/null; written "imp$e.sys"
run export "$work/imp$e.sys" "$work/anim$e.gif" >/dev/null; written "anim$e.gif"
run frame "$work/imp$e.sys" "$work/frame$e.bmp" --ticks 3 >/dev/null; written "frame$e.bmp"
run thumbnail "$work/logo$e.sys" "$work/thumb$e.png" 128 >/dev/null; written "thumb$e.png"
# Nothing was written under a name that Qt had made lossy.
[ -z "$(find "$work" -name "*"$'\xef\xbf\xbd'"*")" ] || fail "a file named with U+FFFD was written"
echo "every command opens and writes names that are not UTF-8"
