# QuvLogo's main window in end-to-end tests; sourced after tests/e2e/x_session.sh.

# Clicks the Install button of the main window WINDOW at its size on start: 300,324 below the
# menu bar lies inside the rightmost of the four buttons.
click_install() {
  local info x y bar
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  bar=$(($(sed -n 's/.*Height: *//p' <<<"$info") - 344))
  xdotool mousemove $((x + 300)) $((y + bar + 324)) click 1
}
