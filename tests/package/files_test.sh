#!/usr/bin/env bash
# The files the package installs beside the programs: manual pages that man renders without a
# warning and whose NAME apropos reads, valid desktop entries and AppStream metadata.
# Usage: files_test.sh SOURCE_DIR GENERATED_DIR
set -uo pipefail
source_dir=$1
generated=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for page in quvlogo-tool.1 QuvLogo.1 QuvLogoSaver.6; do
  file=$generated/man/$page
  [ -f "$file.gz" ] || fail "$page is not compressed"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  whatis=$(lexgrog "$file" 2>&1)
  [[ "$whatis" == *"\"${page%.*} - "* ]] || fail "$page: apropos reads $whatis"
done

desktop-file-validate "$source_dir/resources/quvlogo.desktop" \
  "$source_dir/resources/saver/quvlogosaver.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$generated"/*.metainfo.xml >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --no-net "$generated"/*.metainfo.xml)"

[ "$failures" -eq 0 ] || exit 1
echo "manual pages, desktop entries and AppStream metadata are valid"
