#!/usr/bin/env bash
# Every program's --version: "NAME VERSION" with the project's version, then the licence, with
# no display. Usage: version_test.sh VERSION QUVLOGO QUVLOGOSAVER QUVLOGO-TOOL
set -uo pipefail
version=$1
shift
failures=0
for program in "$@"; do
  name=$(basename "$program")
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" --version 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || [ "$(head -n1 <<<"$out")" != "$name $version" ] ||
    ! grep -q '^License GPL-3.0-or-later' <<<"$out"; then
    echo "FAIL: $name --version: status $status: $out"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "all three programs name their version and licence"
