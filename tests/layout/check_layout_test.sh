#!/usr/bin/env bash
# scripts/check-layout on small trees made here: what it lets pass and what it refuses.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check_tree NAME STATUS TEXT FILE=LINE...: a tree whose files hold the lines given, checked; the
# check must end with STATUS and say TEXT.
check_tree() {
  local name=$1 expected=$2 text=$3 entry file
  shift 3
  local root="$work/$name"
  mkdir -p "$root"
  for entry in "$@"; do
    file=${entry%%=*}
    mkdir -p "$root/$(dirname "$file")"
    printf '%s\n' "${entry#*=}" >>"$root/$file"
  done
  local output status
  output=$("$check" "$root" 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ] || [[ "$output" != *"$text"* ]]; then
    echo "FAIL $name: status $status (expected $expected), output:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

check_tree own-files-tests-and-libraries 0 "layout: ok (4 files)" \
  'quvlogosaver/main.cpp=#include "quvlogosaver/saver_form.h"' \
  'quvlogosaver/saver_form.cpp=#include "saver_engine/saver_thread.h"' \
  'tests/quvlogosaver/saver_form_test.cpp=#include "quvlogosaver/saver_form.h"' \
  'saver_engine/saver_thread.cpp=#include <utility>'
check_tree library-includes-a-program 1 \
  "saver_engine/saver_thread.cpp:2: includes quvlogosaver/saver_form.h from the folder of the program quvlogosaver/" \
  'saver_engine/saver_thread.cpp=#include "core/logo_format.h"' \
  'saver_engine/saver_thread.cpp=#include "quvlogosaver/saver_form.h"'
check_tree program-includes-another 1 "utility/main_form.cpp:1: includes tool/tool_commands.h" \
  'utility/main_form.cpp=#include "tool/tool_commands.h"'
check_tree tests-of-another-program 1 "tests/utility/utility_test.cpp:1: includes quvlogosaver/" \
  'tests/utility/utility_test.cpp=#include "quvlogosaver/config_form.h"'
check_tree test-support-includes-a-program 1 "tests/support/fixture.h:1: includes utility/" \
  'tests/support/fixture.h=#include "utility/main_form.h"'
check_tree angle-brackets-and-spaces 1 "platform/dialogs.cpp:1: includes quvlogo/main_form.h" \
  'platform/dialogs.cpp=  #  include <quvlogo/main_form.h>'
check_tree relative-path 1 "controls/quv_spin.cpp:1: includes quvlogo-tool/main.h" \
  'controls/quv_spin.cpp=#include "../quvlogo-tool/main.h"'
check_tree build-folders-left-out 0 "layout: ok (0 files)" \
  'build/saver_engine/moc.cpp=#include "quvlogosaver/saver_form.h"'

# The known violations: each passes in its own file only, and one that is mended is reported.
while read -r file header; do
  [ -n "$file" ] || continue
  tree=${file//\//-}
  check_tree "exception-$tree" 0 "layout: ok" "$file=#include \"$header\""
  check_tree "exception-elsewhere-$tree" 1 "other.cpp:1: includes $header" \
    "$file=#include \"$header\"" "$(dirname "$file")/other.cpp=#include \"$header\""
  check_tree "exception-mended-$tree" 1 "$file: no longer includes $header" \
    "$file=#include <vector>"
done < <("$check" --exceptions)

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
