#!/usr/bin/env bash
# A logo per boot, as Windows 9x would run it: quvlogo-tool sets up a rotation on a folder drive
# and in a FAT disk image, DOSBox runs AUTOEXEC.BAT for several "boots" (DOSBox's shell stands in
# for COMMAND.COM), the logos come in order and a deleted one is passed over; --no-rotate gives
# back AUTOEXEC.BAT byte for byte. Usage: rotation_e2e.sh QUVLOGO_TOOL
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_RUNTIME_DIR=$work/run WINEPREFIX=$work/wine QUV_REGISTRY=$work/user.reg
mkdir -p "$work/run" "$work/seen"
chmod 700 "$work/run"

# Three logos of their own colours: a grey, a red and a blue gradient.
for colour in grey red blue; do
  convert -size 320x400 "gradient:$colour-white" -colors 200 -type palette "BMP3:$work/$colour.bmp"
  "$tool" normalize "$work/$colour.bmp" "$work/$colour.sys" >/dev/null
done
# The logo a file shows: its colours and pixels, without the headers and the trailer that a
# save writes afresh.
picture() { head -c 129078 "$1" | tail -c +55 | md5sum | cut -d' ' -f1; }
declare -A name_of
for colour in grey red blue; do name_of[$(picture "$work/$colour.sys")]=$colour; done
shown() { local p; p=$(picture "$1"); echo "${name_of[$p]:-unknown}"; }

set_drive() {
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quv\\Drives]\r\n"C"="%s"\r\n' "$1" \
    >"$QUV_REGISTRY"
}
# boot MOUNT COUNT: DOSBox runs AUTOEXEC.BAT COUNT times, keeping LOGO.SYS after each as
# SEEN<k>.SYS; then prints which logos they were.
boot() {
  local mount=$1 count=$2 k
  rm -f "$work/seen"/*
  {
    printf '[sdl]\nfullscreen=false\n[dosbox]\nmemsize=4\n[cpu]\ncycles=max\n'
    printf '[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[autoexec]\n'
    printf '%s\nmount d "%s"\nc:\n' "$mount" "$work/seen"
    for ((k = 1; k <= count; k++)); do
      printf 'call C:\\AUTOEXEC.BAT\ncopy C:\\LOGO.SYS D:\\SEEN%d.SYS >NUL\n' "$k"
    done
    printf 'exit\n'
  } >"$work/dosbox.conf"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf "$work/dosbox.conf" \
    -noconsole >"$work/dosbox.log" 2>&1 || fail "DOSBox did not run: $(cat "$work/dosbox.log")"
  local seen=()
  for ((k = 1; k <= count; k++)); do
    [ -f "$work/seen/SEEN$k.SYS" ] || fail "boot $k left no LOGO.SYS"
    seen+=("$(shown "$work/seen/SEEN$k.SYS")")
  done
  echo "${seen[*]}"
}
expect() { [ "$1" = "$2" ] || fail "$3: '$1', expected '$2'"; }
rotate() { "$tool" install "$work/grey.sys" "$work/red.sys" "$work/blue.sys" --as startup --rotate; }

echo "a folder drive without AUTOEXEC.BAT"
drive=$work/c
mkdir -p "$drive/WINDOWS"
set_drive "$drive"
rotate >/dev/null
expect "$(shown "$drive/LOGO.SYS")" grey "installed now"
[ -f "$drive/AUTOEXEC.BAT" ] || fail "AUTOEXEC.BAT was not created"
# DOSBox's ATTRIB does nothing: the write permission that install took away goes by hand.
chmod u+w "$drive/LOGO.SYS"
expect "$(boot "mount c \"$drive\"" 4)" "red blue grey red" "boots in order"
rm "$drive/QUVLOGO/STARTUP/L003.SYS"
expect "$(boot "mount c \"$drive\"" 3)" "grey red grey" "boots after blue was deleted"
rm "$drive"/QUVLOGO/STARTUP/L00?.SYS
expect "$(boot "mount c \"$drive\"" 2)" "grey grey" "boots with every logo deleted"
"$tool" install --as startup --no-rotate >/dev/null
[ ! -e "$drive/AUTOEXEC.BAT" ] || fail "the AUTOEXEC.BAT the rotation created stays"
[ ! -e "$drive/QUVLOGO" ] || fail "the rotation's folder stays"
expect "$(shown "$drive/LOGO.SYS")" grey "the logo installed last"

echo "a FAT image whose AUTOEXEC.BAT is read-only and hidden, without a final line end"
image=$work/disk.img
mkfs.fat -C -F 12 -n WIN98 "$image" 1440 >/dev/null
mmd -i "$image" ::/WINDOWS
printf '@ECHO OFF\r\nREM caf\xe9\r\nPROMPT $P$G' >"$work/AUTOEXEC.BAT"
mcopy -i "$image" "$work/AUTOEXEC.BAT" ::/AUTOEXEC.BAT
mattrib -i "$image" +r +h ::/AUTOEXEC.BAT
set_drive "$image"
rotate >/dev/null
mtype -i "$image" ::/AUTOEXEC.BAT >"$work/with.bat"
cmp -s <(printf '%s\r\n' '@IF EXIST C:\QUVLOGO\STARTUP\ROTATE.BAT CALL C:\QUVLOGO\STARTUP\ROTATE.BAT'
         cat "$work/AUTOEXEC.BAT") "$work/with.bat" ||
  fail "AUTOEXEC.BAT is not its line and the file as it was: $(od -c "$work/with.bat" | head)"
mattrib -i "$image" ::/AUTOEXEC.BAT | grep -q ' HR ' || fail "AUTOEXEC.BAT lost its attributes"
mtype -i "$image" ::/WINDOWS/BK-AUTOEXEC.BAT | cmp -s - "$work/AUTOEXEC.BAT" ||
  fail "bk-AUTOEXEC.BAT is not the file as it was"
fsck.fat -n "$image" >/dev/null || fail "the setup damaged the image: $(fsck.fat -n "$image")"
expect "$(boot "imgmount c \"$image\" -t floppy" 3)" "red blue grey" "boots in the image"
# DOSBox's FAT driver leaves the clusters of a file it copied over unclaimed; Windows does not.
fsck.fat -a "$image" >/dev/null || true
"$tool" install --as startup --no-rotate >/dev/null
mtype -i "$image" ::/AUTOEXEC.BAT | cmp -s - "$work/AUTOEXEC.BAT" ||
  fail "--no-rotate did not give back AUTOEXEC.BAT byte for byte"
mattrib -i "$image" ::/AUTOEXEC.BAT | grep -q ' HR ' || fail "AUTOEXEC.BAT lost its attributes"
mdir -i "$image" ::/QUVLOGO >/dev/null 2>&1 && fail "the rotation's folder stays in the image"
fsck.fat -n "$image" >/dev/null || fail "--no-rotate damaged the image: $(fsck.fat -n "$image")"
echo "--random: a logo or picture of the folder, never the one installed now"
set_drive "$drive"
mkdir "$work/pool"
cp "$work/grey.sys" "$work/red.sys" "$work/pool/"
convert -size 64x48 gradient:navy-orange "$work/pool/sunset.png"
echo "not a picture" >"$work/pool/notes.txt"
previous=$(picture "$drive/LOGO.SYS")
for run in 1 2 3 4 5 6; do
  "$tool" install "$work/pool" --as startup --random >/dev/null || fail "--random run $run failed"
  now=$(picture "$drive/LOGO.SYS")
  [ "$now" != "$previous" ] || fail "--random run $run installed the logo installed before"
  previous=$now
done
rm "$work/pool/grey.sys" "$work/pool/red.sys" "$work/pool/sunset.png"
status=0; "$tool" install "$work/pool" --as startup --random >/dev/null 2>&1 || status=$?
expect "$status" 1 "--random with no logo and no picture in the folder"
echo "the logos rotate at each boot and the rotation ends without a trace"
