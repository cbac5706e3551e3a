#!/usr/bin/env bash
# QuvLogo under Xvfb and openbox installs into a virtual machine's disk chosen in its Install
# dialog: Browse > Disk Image... picks the image, its active partition is taken, OK installs, and
# the logo is read back through qemu. A dynamic VDI where FUSE works, else a raw image.
# Usage: install_disk_e2e.sh QUVLOGO MAKE_TEST_LOGO
set -euo pipefail
quvlogo=$1
make_logo=$2
source "$(dirname "$0")/../e2e/x_session.sh"
source "$(dirname "$0")/main_window.sh"
start_x_session
work=$x_work
export PATH=$PATH:/usr/sbin:/sbin MTOOLS_SKIP_CHECK=1

# A disk of 44 MB: partition 1 FAT16 of 8 MB, partition 2 FAT32 of 34 MB and active.
raw=$work/disk.img
truncate -s 44M "$raw"
mkfs.fat -F 16 -s 2 -n WIN98P1 --offset=2048 "$raw" 8192 >/dev/null 2>&1
mkfs.fat -F 32 -s 1 -n WIN98P2 --offset=18432 "$raw" 34816 >/dev/null 2>&1
le32() { printf '%08x' "$1" | sed 's/\(..\)\(..\)\(..\)\(..\)/\\x\4\\x\3\\x\2\\x\1/'; }
printf "\\x00\\x00\\x00\\x00\\x06\\x00\\x00\\x00$(le32 2048)$(le32 16384)\\x80\\x00\\x00\\x00\\x0c\\x00\\x00\\x00$(le32 18432)$(le32 69632)" |
  dd of="$raw" bs=1 seek=446 conv=notrunc status=none
printf '\x55\xaa' | dd of="$raw" bs=1 seek=510 conv=notrunc status=none
volume2=$((18432 * 512))
mmd -i "$raw@@$volume2" ::/WINDOWS

fuse_works() { [ -w /dev/fuse ] && command -v nbdfuse >/dev/null && command -v fusermount3 >/dev/null; }
if fuse_works; then
  disk=$work/vm/win98.vdi
  mkdir -p "$work/vm"
  qemu-img convert -O vdi "$raw" "$disk"
else
  echo "FUSE is not available here: the disk is a raw image"
  disk=$raw
fi

logo=$work/logo.sys
"$make_logo" "$logo"
mkdir -p "$work/run"
chmod 700 "$work/run"
export QT_QPA_PLATFORM=xcb QUV_REGISTRY="$work/user.reg" XDG_RUNTIME_DIR="$work/run"
"$quvlogo" "$logo" 2>"$work/quvlogo.log" &
app=$!; x_pids+=("$app")
wait_until 10 visible '^Quv Logo Utility - logo\.sys$' || fail "no main window"
main=$(window_of '^Quv Logo Utility - logo\.sys$')

click_install "$main"
wait_until 20 visible '^Logo Install Options$' || fail "no Install dialog: $(cat "$work/quvlogo.log")"
dialog=$(window_of '^Logo Install Options$')
xdotool windowactivate --sync "$dialog"

# Browse opens its menu; D takes Disk Image...
xdotool key alt+b
xdotool key d
wait_until 10 visible '^Choose the Disk Image of the Virtual Machine$' || fail "no file dialog"
chooser=$(window_of '^Choose the Disk Image of the Virtual Machine$')
xdotool windowactivate --sync "$chooser"
xdotool type --delay 10 "$disk"
xdotool key Return
gone() { ! visible "$1"; }
wait_until 10 gone '^Choose the Disk Image of the Virtual Machine$' || fail "the file dialog stays"
xdotool windowactivate --sync "$dialog"
# OK is the default button.
xdotool key Return
wait_until 60 visible '^Quv Logo$' || fail "no message of the installation: $(cat "$work/quvlogo.log")"
message=$(window_of '^Quv Logo$')
xdotool windowactivate --sync "$message" key Return
wait_until 10 gone '^Quv Logo$' || fail "the message stays"
running "$app" || fail "QuvLogo ended"

grep -qF "\"C\"=\"$disk:2\"" "$work/user.reg" || fail "the settings do not name $disk:2: $(cat "$work/user.reg")"
qemu-img convert -O raw "$disk" "$work/back.raw"
mtype -i "$work/back.raw@@$volume2" ::/LOGO.SYS >"$work/installed.sys" || fail "no LOGO.SYS in partition 2"
cmp -s -i 1078:1078 -n 128000 "$work/installed.sys" "$logo" || fail "the installed logo is not the one loaded"
[ "$(mattrib -i "$work/back.raw@@$volume2" ::/LOGO.SYS | tr -d ' ')" = "AHR::/LOGO.SYS" ] ||
  fail "LOGO.SYS is not read-only and hidden"
dd if="$work/back.raw" of="$work/volume2.raw" bs=512 skip=18432 count=69632 status=none
fsck.fat -n "$work/volume2.raw" >"$work/fsck.log" 2>&1 || fail "fsck.fat: $(cat "$work/fsck.log")"
echo "installed into partition 2 of $(basename "$disk") chosen with Browse"
