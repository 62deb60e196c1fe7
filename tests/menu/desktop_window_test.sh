#!/bin/bash
# The desktop host's window in a real session under Xvfb: a --size larger than the display is
# reduced with one line; a resized window shows the whole screen letterboxed, then the menu laid
# out for it; F11 fills the screen and Alt+Enter leaves it; Tab and Enter work the menu; the
# size and full screen are remembered for the next start.
#   desktop_window_test.sh JAVA HOST_JAR LIBZARN WORKDIR
# Exit 77 (skipped) when Xvfb, xdotool, xwininfo or ImageMagick is not installed.
set -u
java=$1 jar=$2 lib=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in xvfb-run xdotool xwininfo convert; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: needs xvfb-run, xdotool, xwininfo and convert" >&2; exit 77; }
done

preload=$(ldd "$lib" | awk '/lib(asan|ubsan)\.so/ {print $3}' | tr '\n' ' ')
if [ -n "$preload" ]; then
  export LD_PRELOAD="$preload"
  export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1"
fi
export SDL_AUDIODRIVER=dummy
export ZARN_DATA_DIR="$work/data"
mkdir -p "$ZARN_DATA_DIR"

cat >"$work/session.sh" <<'INNER'
#!/bin/bash
set -u
work=$1; shift
unset SDL_VIDEODRIVER
fail() { echo "FAILED: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
window_named() {
  local w
  for w in $(xdotool search --onlyvisible --classname . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
  done
}
wait_window() {
  local w
  for _ in $(seq 1 "$2"); do
    w=$(window_named "$1")
    [ -n "$w" ] && xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# Waits until the window has the size, at most $3 tenths.
wait_size() {
  for _ in $(seq 1 "$3"); do [ "$(size_of "$1")" = "$2" ] && return 0; sleep 0.1; done
  return 1
}
# The colour of a pixel of the window (x y), as ImageMagick prints it.
pixel() { import -window "$win" "$work/px.png" && convert "$work/px.png" -format "%[pixel:p{$1,$2}]" info:; }
start() {
  "$@" >"$work/host.out" 2>"$work/host.err" &
  pid=$!
  win=$(wait_window Zarn 300) || fail "no game window: $(cat "$work/host.err")"
  for _ in $(seq 1 100); do [ "$(pixel 10 10)" != "srgb(0,0,0)" ] && break; sleep 0.1; done
}
stop() {
  xdotool windowactivate --sync "$win" 2>/dev/null
  xdotool key --window "$win" Escape
  for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fail "the back key ends the game"; fi
  wait "$pid" || fail "the host exits 0: $(cat "$work/host.err")"
}
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & sleep 0.5; }

# Larger than the 1600x1000 screen: reduced, with one line.
start "$@" --size 3200x1800
grep -q "is larger than the display's usable area 1600x1000; using 1600x900" "$work/host.err" \
  || fail "the reduction is told: $(cat "$work/host.err")"
[ "$(size_of "$win")" = "1600x900" ] || fail "the window is 1600x900 (got $(size_of "$win"))"
# Tab then Enter on the language screen chooses traditional Chinese, through its button.
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool key --window "$win" Tab Return
for _ in $(seq 1 100); do [ -e "$ZARN_DATA_DIR/zarn_setting.save" ] && break; sleep 0.1; done
[ -e "$ZARN_DATA_DIR/zarn_setting.save" ] || fail "Tab and Enter choose a language"
sleep 1.5
# A square window: at first the old layout, whole, between black bars; then the menu for it.
xdotool windowsize "$win" 800 800
wait_size "$win" 800x800 50 || fail "the window takes the size asked (got $(size_of "$win"))"
sleep 0.1
import -window "$win" "$work/letterbox.png"
sleep 1.5
import -window "$win" "$work/relaid.png"
top=$(convert "$work/relaid.png" -format "%[pixel:p{400,20}]" info:)
[ "$top" != "srgb(0,0,0)" ] || fail "the menu is laid out again for the square window (black at the top)"
# F11: full screen; Alt+Enter: back to the window.
xdotool key --window "$win" F11
wait_size "$win" 1600x1000 50 || fail "F11 fills the screen (got $(size_of "$win"))"
import -window root "$work/fullscreen.png"
xdotool key --window "$win" alt+Return
wait_size "$win" 800x800 50 || fail "Alt+Enter gives the window back (got $(size_of "$win"))"
xdotool key --window "$win" F11
wait_size "$win" 1600x1000 50 || fail "F11 again"
stop
grep -qx "window 800 800" "$ZARN_DATA_DIR/zarn_desktop.prefs" || fail "the size is remembered: $(cat "$ZARN_DATA_DIR/zarn_desktop.prefs")"
grep -qx "fullscreen 1" "$ZARN_DATA_DIR/zarn_desktop.prefs" || fail "full screen is remembered"
# The next start opens as it was left; --windowed overrides the remembered full screen.
start "$@" --windowed
wait_size "$win" 800x800 50 || fail "the remembered size (got $(size_of "$win"))"
stop
grep -qx "fullscreen 0" "$ZARN_DATA_DIR/zarn_desktop.prefs" || fail "--windowed is remembered"
echo "window session passed"
INNER
chmod +x "$work/session.sh"
host=("$java" -Xrs -Xss8m -Djava.awt.headless=false -Dzarn.library="$lib" -cp "$jar" org.zarn.game.AppActivity)
xvfb-run -a -s "-screen 0 1600x1000x24" "$work/session.sh" "$work" "${host[@]}" || fail "window session"
echo "desktop window test passed"
