#!/bin/bash
# The real desktop host: its options, the no-display exit, and a real window under Xvfb that
# opens, draws, survives minimise/restore and ends on the back key.
#   desktop_host_test.sh JAVA HOST_JAR LIBZARN WORKDIR
# Exit 77 (skipped) when Xvfb is not installed.
set -u
java=$1 jar=$2 lib=$3 work=$4
rm -rf "$work" && mkdir -p "$work"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_waits.sh"
export ZARN_WINDOW_WAITS="$here/window_waits.sh"
sanitizer_env "$lib"
host=("${host_env[@]}" "$java" -Xrs -Xss8m -Djava.awt.headless=false -Dzarn.library="$lib" -cp "$jar" org.zarn.game.AppActivity)
export SDL_AUDIODRIVER=dummy
export ZARN_DATA_DIR="$work/data"
mkdir -p "$ZARN_DATA_DIR"
printf 'zarn.match.points\t47\t-12\t3\n' >"$ZARN_DATA_DIR/leaderboards.txt"

"${host[@]}" --version >"$work/version.txt" 2>&1 || fail "--version exits 0"
# The version the settings view shows ("version : 2.9.5").
grep -qx 'zarn 2.9.5' "$work/version.txt" || fail "--version prints the settings' version: $(cat "$work/version.txt")"
"${host[@]}" --help >"$work/help.txt" 2>&1 || fail "--help exits 0"
grep -q -- '--size WxH' "$work/help.txt" || fail "--help lists the options"
"${host[@]}" --size nonsense >/dev/null 2>"$work/usage.txt"; rc=$?
[ $rc -eq 64 ] || fail "a bad option exits 64 (got $rc)"

env -u DISPLAY -u WAYLAND_DISPLAY "${host[@]}" >/dev/null 2>"$work/nodisplay.txt"; rc=$?
[ $rc -eq 2 ] || fail "no display exits 2 (got $rc): $(cat "$work/nodisplay.txt")"
grep -q zarn_headless "$work/nodisplay.txt" || fail "the no-display message names zarn_headless"
# --classic reaches the library (its native is linked) before the display is looked for.
env -u DISPLAY -u WAYLAND_DISPLAY "${host[@]}" --classic >/dev/null 2>"$work/classic.txt"; rc=$?
[ $rc -eq 2 ] || fail "--classic is passed to the library (got $rc): $(cat "$work/classic.txt")"
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:4711 "${host[@]}" >/dev/null 2>"$work/baddisplay.txt"; rc=$?
[ $rc -eq 2 ] || fail "a display that cannot be opened exits 2 (got $rc)"
grep -q zarn_headless "$work/baddisplay.txt" || fail "the message for a display that cannot be opened names zarn_headless"
SDL_VIDEODRIVER=dummy DISPLAY=:0 "${host[@]}" >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "the dummy video driver counts as no display (got $rc)"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIPPED: the real-window part needs Xvfb and xdotool" >&2
  exit 77
fi

cat >"$work/session.sh" <<'INNER'
#!/bin/bash
set -u
work=$1; shift
unset SDL_VIDEODRIVER
. "$ZARN_WINDOW_WAITS"
wait_seconds=120
host_alive() { kill -0 "$pid" 2>/dev/null || fail "the host ended early: $(cat "$work/host.err")"; }
game_window_shown() { host_alive; win=$(window_named Zarn); [ -n "$win" ]; }
map_state() { xwininfo -id "$win" 2>/dev/null | awk '/Map State/ {print $3}'; }
window_viewable() { [ "$(map_state)" = IsViewable ]; }
window_hidden() { ! window_viewable; }
# A screenshot of the root window with more than 200 colours (a drawn menu) in $work/$1.
drawn_screenshot() {
  import -window root "$work/$1" 2>/dev/null || return 1
  [ "$(/usr/bin/convert "$work/$1" -format %k info:)" -gt 200 ]
}
ZARN_DEBUG=1 "$@" --timing >"$work/host.out" 2>"$work/host.err" &
pid=$!
win=""
wait_for "a window named Zarn" game_window_shown
wait_for "the first drawn frame" grep -q 'first frame drawn' "$work/host.err"
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$geometry" = "1280x720" ] || fail "the window is 1280x720 (got $geometry)"
wait_for "the window to draw the menu (more than 200 colours)" drawn_screenshot window.png
grep -q '^D/main: ' "$work/host.err" || fail "the native entry logs its line with ZARN_DEBUG"
# A second copy on the same data folder says so and exits 3 (no display: no message box).
env -u DISPLAY -u WAYLAND_DISPLAY "$@" >/dev/null 2>"$work/second.err"; rc=$?
[ $rc -eq 3 ] || fail "a second copy on the same data folder exits 3 (got $rc): $(cat "$work/second.err")"
grep -q "already running on the data folder" "$work/second.err" || fail "the second copy says why: $(cat "$work/second.err")"
[ "$(wc -l <"$work/second.err")" -eq 1 ] || fail "the second copy says it in one line: $(cat "$work/second.err")"
host_alive
# Minimise and restore: the game stops and restarts its frame loop and keeps running.
if command -v openbox >/dev/null; then
  xdotool windowminimize --sync "$win" 2>/dev/null
  wait_for "the window to be minimised" window_hidden
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowmap --sync "$win"
  wait_for "the window to be restored" window_viewable
  host_alive
  # Nothing on the menu moves, so the game draws no new frame of its own: the restored window
  # still shows the menu (the game draws again on restore and expose; Xvfb may also keep the
  # window's pixels itself).
  wait_for "the restored window to be drawn again" drawn_screenshot restored.png
fi
# First start: choose English, which writes the settings; then the leaderboard button opens
# the local leaderboards in a window of their own.
[ ! -e "$ZARN_DATA_DIR/zarn_setting.save" ] || fail "no settings before the language is chosen"
# The language choice fades in first: click (at most every 5 s) until the settings are written.
last_click=-100
choose_english() {
  [ -e "$ZARN_DATA_DIR/zarn_setting.save" ] && return 0
  if [ $((SECONDS - last_click)) -ge 5 ]; then
    xdotool mousemove --window "$win" 640 225 click 1
    last_click=$SECONDS
  fi
  [ -e "$ZARN_DATA_DIR/zarn_setting.save" ]
}
wait_for "choosing a language to write the settings" choose_english
wait_for "the main menu" drawn_screenshot menu.png
board_shown() { board=$(window_named "Zarn leaderboards"); [ -n "$board" ]; }
board=""
last_click=-100
# The menu fades in after the language choice: click (at most every 5 s) until the leaderboard
# window answers.
open_board() {
  board_shown && return 0
  if [ $((SECONDS - last_click)) -ge 5 ]; then
    xdotool mousemove --window "$win" 1204 25 click 1
    last_click=$SECONDS
  fi
  board_shown
}
wait_for "the leaderboard button to open the leaderboard window" open_board
import -window root "$work/leaderboard.png"
# The back key on the main menu ends the application.
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool key --window "$win" Escape
wait_for "the back key ends the game" host_ended
wait "$pid"; rc=$?
[ $rc -eq 0 ] || fail "the host exits 0 after the back key (got $rc): $(cat "$work/host.err")"
INNER
chmod +x "$work/session.sh"
"$here/xsession.sh" 1600x1000 "$work/x" "$work/session.sh" "$work" "${host[@]}" || fail "window session"
grep 'first frame drawn' "$work/host.err"
# --timing also gives the frame steps' durations at exit.
grep -Eq '^frame-steps: n [0-9]+ p50 [0-9]+\.[0-9]{3} p99 [0-9]+\.[0-9]{3} max [0-9]+\.[0-9]{3} ms$' "$work/host.err" ||
  fail "--timing prints the frame-steps line at exit: $(grep -v ALSA "$work/host.err" | tail -n 3)"
grep '^frame-steps:' "$work/host.err"
echo "desktop host test passed"
