#!/bin/bash
# The desktop host's window in a real session under Xvfb: a --size larger than the display is
# reduced with one line so that the window and its frame fit the screen; with nothing asked the
# window is four fifths of the screen; a resized window shows the whole screen letterboxed, then the menu laid
# out for it; F11 fills the screen and Alt+Enter leaves it; Tab and Enter work the menu; the
# size and full screen are remembered for the next start.
#   desktop_window_test.sh JAVA HOST_JAR LIBZARN WORKDIR
# Exit 77 (skipped) when Xvfb, xdotool, xwininfo or ImageMagick is not installed.
set -u
java=$1 jar=$2 lib=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
for tool in Xvfb xdotool xwininfo convert; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: needs Xvfb, xdotool, xwininfo and convert" >&2; exit 77; }
done

here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_waits.sh"
sanitizer_env "$lib"
export SDL_AUDIODRIVER=dummy
export ZARN_DATA_DIR="$work/data"
mkdir -p "$ZARN_DATA_DIR"
export ZARN_WINDOW_WAITS="$here/window_waits.sh"

cat >"$work/session.sh" <<'INNER'
#!/bin/bash
set -u
work=$1; shift
unset SDL_VIDEODRIVER
. "$ZARN_WINDOW_WAITS"
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
has_size() { [ "$(size_of "$1")" = "$2" ]; }
# wait_size WHAT WINDOW WxH: waits until the window has the size.
wait_size() { wait_detail="echo got \$(size_of $2)" wait_for "$1" has_size "$2" "$3"; }
# The colour of a pixel of the window (x y), as ImageMagick prints it.
pixel() { import -window "$win" "$work/px.png" && convert "$work/px.png" -format "%[pixel:p{$1,$2}]" info:; }
start() {
  "$@" >"$work/host.out" 2>"$work/host.err" &
  pid=$!
  wait_seconds=120 wait_detail='cat "$work/host.err"' wait_for "a game window" game_shown
  wait_for "the window to be drawn (not black at 10,10)" drawn_at 10 10
}
host_alive() { kill -0 "$pid" 2>/dev/null || fail "the host ended early: $(cat "$work/host.err")"; }
game_shown() { host_alive; window_shown Zarn && win=$found; }
drawn_at() { [ "$(pixel "$1" "$2")" != "srgb(0,0,0)" ]; }
stop() {
  xdotool windowactivate --sync "$win" 2>/dev/null
  xdotool key --window "$win" Escape
  wait_for "the back key ends the game" host_ended
  wait "$pid" || fail "the host exits 0: $(cat "$work/host.err")"
}

# frame_fits WINDOW: the window with the frame the window manager drew round it lies inside the
# 1600x1000 screen.
frame_fits() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  [ -n "$b" ] || fail "the window manager tells the frame (_NET_FRAME_EXTENTS)"
  [ $((t + b)) -gt 0 ] || fail "the window has a frame (got $l $r $t $b)"
  [ $((x - l)) -ge 0 ] && [ $((y - t)) -ge 0 ] && [ $((x + w + r)) -le 1600 ] && [ $((y + h + b)) -le 1000 ] ||
    fail "the framed window lies inside the screen: ${w}x${h} at $x,$y, frame $l $r $t $b"
}
# Larger than the 1600x1000 screen: reduced (keeping 16:9) so that it fits with its frame, with one line.
start "$@" --size 3200x1800
line=$(grep "is larger than the display's usable area 1600x1000; using " "$work/host.err") \
  || fail "the reduction is told: $(cat "$work/host.err")"
used=${line##* }
[ "$(size_of "$win")" = "$used" ] || fail "the window is $used (got $(size_of "$win"))"
frame_fits "$win"
[ $(( ${used%x*} * 9 / 16 - ${used#*x} )) -ge -1 ] && [ $(( ${used%x*} * 9 / 16 - ${used#*x} )) -le 1 ] ||
  fail "the reduced size keeps 16:9 (got $used)"
# Tab then Enter on the language screen chooses traditional Chinese, through its button.
xdotool windowactivate --sync "$win" 2>/dev/null
wait_settled "the language choice to stop fading in" "$win"
xdotool key --window "$win" Tab Return
wait_for "Tab and Enter choose a language" test -e "$ZARN_DATA_DIR/zarn_setting.save"
wait_settled "the main menu after the language choice" "$win" "$screen"
# A square window: at first the old layout, whole, between black bars; then the menu for it.
xdotool windowsize "$win" 800 800
wait_size "the window takes the size asked" "$win" 800x800
import -window "$win" "$work/letterbox.png"
wait_for "the menu is laid out again for the square window (black at the top)" drawn_at 400 20
import -window "$win" "$work/relaid.png"
# F11: full screen; Alt+Enter: back to the window.
xdotool key --window "$win" F11
wait_size "F11 fills the screen" "$win" 1600x1000
import -window root "$work/fullscreen.png"
xdotool key --window "$win" alt+Return
wait_size "Alt+Enter gives the window back" "$win" 800x800
xdotool key --window "$win" F11
wait_size "F11 again" "$win" 1600x1000
stop
grep -qx "window 800 800" "$ZARN_DATA_DIR/zarn_desktop.prefs" || fail "the size is remembered: $(cat "$ZARN_DATA_DIR/zarn_desktop.prefs")"
grep -qx "fullscreen 1" "$ZARN_DATA_DIR/zarn_desktop.prefs" || fail "full screen is remembered"
# The next start opens as it was left; --windowed overrides the remembered full screen.
start "$@" --windowed
wait_size "the remembered size" "$win" 800x800
stop
grep -qx "fullscreen 0" "$ZARN_DATA_DIR/zarn_desktop.prefs" || fail "--windowed is remembered"
# Nothing asked or remembered: the largest 16:9 size within four fifths of the screen, framed inside it.
rm "$ZARN_DATA_DIR/zarn_desktop.prefs"
start "$@"
wait_size "the default size" "$win" 1280x720
frame_fits "$win"
stop
echo "window session passed"
INNER
chmod +x "$work/session.sh"
host=("${host_env[@]}" "$java" -Xrs -Xss8m -Djava.awt.headless=false -Dzarn.library="$lib" -cp "$jar" org.zarn.game.AppActivity)
"$here/xsession.sh" 1600x1000 "$work/x" "$work/session.sh" "$work" "${host[@]}" || fail "window session"
echo "desktop window test passed"
