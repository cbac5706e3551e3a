#!/usr/bin/env bash
# The MIME type of boot logos in a database of its own: which files it claims, that other files
# keep the type they had, that QuvLogo's desktop entry opens it, and that the thumbnailer's
# command line makes a thumbnail.
# Usage: mime_test.sh SOURCE_DIR QUVLOGO_TOOL
set -uo pipefail
source_dir=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$work/data/mime/packages" "$work/data/applications" "$work/empty" "$work/files"
cp "$source_dir/resources/package/quvlogo.xml" "$work/data/mime/packages/"
cp "$source_dir/resources/quvlogo.desktop" "$work/data/applications/"
update-mime-database "$work/data/mime" >/dev/null 2>&1 || fail "update-mime-database refused the package file"
update-desktop-database "$work/data/applications" || fail "update-desktop-database"

# The start of a BMP: "BM", file size, offset 1078, a 40-byte header of WIDTH x 400, 8 bits.
le32() {
  # shellcheck disable=SC2059 # the format is the bytes
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
    $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
bitmap() { # NAME FILE_SIZE WIDTH
  { printf 'BM'; le32 "$2"; le32 0; le32 1078; le32 40; le32 "$3"; le32 400; printf '\x01\x00\x08\x00'; } >"$work/files/$1"
  truncate -s "$2" "$work/files/$1"
}
bitmap boot.sys 129078 320
bitmap noname 129078 320
bitmap Logow.Sys 129078 320
bitmap picture.bmp 129078 320
bitmap wide.sys 129078 640
bitmap small.sys 4000 320
printf 'not a picture' >"$work/files/LOGO.SYS"
printf 'not a picture' >"$work/files/logos.sys"
{ printf 'MZ'; head -c 500 /dev/zero; } >"$work/files/driver.sys"

type_of() { # DATA_HOME FILE
  XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME=$1 XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$2"
}
logo=image/x-win9x-boot-logo
# FILE and whether it is a logo; a file that is not keeps the type the system gives it.
while read -r name claimed; do
  got=$(type_of "$work/data" "$work/files/$name")
  if [ "$claimed" = yes ]; then
    [ "$got" = "$logo" ] || fail "$name: $got, expected $logo"
  else
    before=$(type_of "$work/empty" "$work/files/$name")
    [ "$got" = "$before" ] || fail "$name: $got, expected $before as without the package"
  fi
done <<'CASES'
LOGO.SYS yes
logos.sys yes
Logow.Sys yes
boot.sys yes
noname yes
picture.bmp no
wide.sys no
small.sys no
driver.sys no
CASES

default=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME=$work/data XDG_DATA_DIRS=/usr/share \
  xdg-mime query default "$logo")
[ "$default" = quvlogo.desktop ] || fail "logos open with '$default', expected quvlogo.desktop"

# The thumbnailer's Exec line as a file manager fills it in.
exec_line=$(sed -n 's/^Exec=//p' "$source_dir/resources/package/quvlogo.thumbnailer")
"$tool" normalize "$work/files/boot.sys" "$work/logo.sys" >/dev/null 2>&1 ||
  fail "the fixture logo cannot be made"
command=${exec_line//%i/$work/logo.sys}
command=${command//%o/$work/thumb.png}
command=${command//%s/128}
read -r -a words <<<"$command"
[ "${words[0]}" = quvlogo-tool ] || fail "the thumbnailer runs ${words[0]}"
"$tool" "${words[@]:1}" || fail "the thumbnailer's command failed: $command"
[ "$(head -c 8 "$work/thumb.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the thumbnailer wrote no PNG"
grep -qx "MimeType=$logo;" "$source_dir/resources/package/quvlogo.thumbnailer" ||
  fail "the thumbnailer is not for $logo"

[ "$failures" -eq 0 ] || exit 1
echo "boot logos have their type and thumbnailer; other files keep theirs"
