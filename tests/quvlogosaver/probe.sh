# Sourced by the saver's end-to-end tests after x_session.sh: looks at the screen through
# saver_x11_probe, whose path the test keeps in $probe.

# box_is X Y W H EXPECTED [WINDOW]: the non-black part of that area of the screen (or of the
# window) is W' x H' of that colour.
box_is() {
  local got
  got=$("$probe" box "$1" "$2" "$3" "$4" ${6:+"$6"}) || return 1
  read -r _ _ w h c <<<"$got"
  [ "$w x $h $c" = "$5" ]
}
