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
  'quvlogosaver/main.cpp=#include "quvlogosaver/saver_window.h"' \
  'quvlogosaver/saver_window.cpp=#include "saver_engine/saver_thread.h"' \
  'tests/quvlogosaver/saver_window_test.cpp=#include "quvlogosaver/saver_window.h"' \
  'saver_engine/saver_thread.cpp=#include <utility>'
check_tree library-includes-a-program 1 \
  "saver_engine/saver_thread.cpp:2: includes quvlogosaver/saver_window.h from the folder of the program quvlogosaver/" \
  'saver_engine/saver_thread.cpp=#include "core/logo_format.h"' \
  'saver_engine/saver_thread.cpp=#include "quvlogosaver/saver_window.h"'
check_tree program-includes-another 1 "quvlogo/main_window.cpp:1: includes quvlogo-tool/tool_commands.h" \
  'quvlogo/main_window.cpp=#include "quvlogo-tool/tool_commands.h"'
check_tree program-of-a-longer-name 1 "quvlogo-tool/main.cpp:1: includes quvlogo/main_window.h" \
  'quvlogo-tool/main.cpp=#include "quvlogo/main_window.h"'
check_tree tests-of-another-program 1 "tests/quvlogo/quvlogo_test.cpp:1: includes quvlogosaver/" \
  'tests/quvlogo/quvlogo_test.cpp=#include "quvlogosaver/saver_options.h"'
check_tree test-support-includes-a-program 1 "tests/support/fixture.h:1: includes quvlogo/" \
  'tests/support/fixture.h=#include "quvlogo/main_window.h"'
check_tree shared-library-includes-a-program 1 "install/logo_install.cpp:1: includes quvlogo/" \
  'install/logo_install.cpp=#include "quvlogo/main_window.h"'
check_tree angle-brackets-and-spaces 1 "platform/dialogs.cpp:1: includes quvlogo/main_window.h" \
  'platform/dialogs.cpp=  #  include <quvlogo/main_window.h>'
check_tree relative-path 1 "widgets/quv_spin.cpp:1: includes quvlogo-tool/main.h" \
  'widgets/quv_spin.cpp=#include "../quvlogo-tool/main.h"'
check_tree build-folders-left-out 0 "layout: ok (0 files)" \
  'build/saver_engine/moc.cpp=#include "quvlogosaver/saver_window.h"'
check_tree window-opens-a-dialog 0 "layout: ok (2 files)" \
  'quvlogo/main_window_install.cpp=#include "quvlogo/install_dialog.h"' \
  'quvlogo/utility_windows.cpp=#include "quvlogo/startup_options.h"'
check_tree window-includes-a-window 1 "quvlogo/startup_options.cpp:2: includes the window quvlogo/main_window.h" \
  'quvlogo/startup_options.cpp=#include "quvlogo/startup_options.h"' \
  'quvlogo/startup_options.cpp=#include "quvlogo/main_window.h"'
check_tree dialog-includes-a-window 1 "quvlogo/import_dialog.cpp:1: includes the window quvlogo/main_window.h" \
  'quvlogo/import_dialog.cpp=#include "quvlogo/main_window.h"'
check_tree dialog-includes-a-dialog 1 "quvlogo/band_dialog.cpp:1: a dialog includes the dialog quvlogo/import_dialog.h" \
  'quvlogo/band_dialog.cpp=#include "quvlogo/import_dialog.h"'

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
