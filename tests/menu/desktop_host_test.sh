#!/bin/bash
# The real desktop host: its options, the no-display exit, and a real window under Xvfb that
# opens, draws, survives minimise/restore and ends on the back key.
#   desktop_host_test.sh JAVA HOST_JAR LIBZARN WORKDIR
# Exit 77 (skipped) when Xvfb is not installed.
set -u
java=$1 jar=$2 lib=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }

# An ASan build of the library needs the sanitizer runtimes first in the JVM process, and the
# JVM's own SIGSEGV handling left alone.
preload=$(ldd "$lib" | awk '/lib(asan|ubsan)\.so/ {print $3}' | tr '\n' ' ')
if [ -n "$preload" ]; then
  export LD_PRELOAD="$preload"
  export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1"
fi
host=("$java" -Xrs -Xss8m -Djava.awt.headless=false -Dzarn.library="$lib" -cp "$jar" org.zarn.game.AppActivity)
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

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIPPED: the real-window part needs xvfb-run and xdotool" >&2
  exit 77
fi

cat >"$work/session.sh" <<'INNER'
#!/bin/bash
set -u
work=$1; shift
unset SDL_VIDEODRIVER
fail() { echo "FAILED: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
# The game's window (a plain name search misses SDL's window here; look by class, then name).
find_window() {
  local w
  for w in $(xdotool search --classname . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Zarn" ] && { echo "$w"; return; }
  done
}
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
ZARN_DEBUG=1 "$@" --timing >"$work/host.out" 2>"$work/host.err" &
pid=$!
win=""
for _ in $(seq 1 300); do
  win=$(find_window)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the host ended early: $(cat "$work/host.err")"
  sleep 0.1
done
[ -n "$win" ] || fail "no window named Zarn appeared"
# Wait for the first drawn frame (slow under sanitizers on a busy machine), then let it settle.
for _ in $(seq 1 200); do grep -q 'first frame drawn' "$work/host.err" && break; sleep 0.1; done
sleep 1.5
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$geometry" = "1280x720" ] || fail "the window is 1280x720 (got $geometry)"
import -window root "$work/window.png" || fail "screenshot"
colours=$(/usr/bin/convert "$work/window.png" -format %k info:)
[ "$colours" -gt 200 ] || fail "the window draws the menu (only $colours colours)"
grep -q 'first frame drawn' "$work/host.err" || fail "the first frame is reported"
grep -q '^D/main: ' "$work/host.err" || fail "the native entry logs its line with ZARN_DEBUG"
# Minimise and restore: the game stops and restarts its frame loop and keeps running.
if command -v openbox >/dev/null; then
  xdotool windowminimize --sync "$win" 2>/dev/null
  sleep 0.5
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowmap --sync "$win"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the host survives minimise and restore"
fi
# First start: choose English, which writes the settings; then the leaderboard button opens
# the local leaderboards in a window of their own.
[ ! -e "$ZARN_DATA_DIR/zarn_setting.save" ] || fail "no settings before the language is chosen"
xdotool mousemove --window "$win" 640 225 click 1
for _ in $(seq 1 100); do [ -e "$ZARN_DATA_DIR/zarn_setting.save" ] && break; sleep 0.1; done
[ -e "$ZARN_DATA_DIR/zarn_setting.save" ] || fail "choosing a language writes the settings"
sleep 1.2
import -window root "$work/menu.png"
xdotool mousemove --window "$win" 1204 25 click 1
board=""
for _ in $(seq 1 200); do
  for w in $(xdotool search --classname . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Zarn leaderboards" ] && board=$w
  done
  [ -n "$board" ] && break
  sleep 0.1
done
[ -n "$board" ] || fail "the leaderboard button opens the leaderboard window"
sleep 0.5
import -window root "$work/leaderboard.png"
# The back key on the main menu ends the application.
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool key --window "$win" Escape
for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fail "the back key ends the game"; fi
wait "$pid"; rc=$?
[ $rc -eq 0 ] || fail "the host exits 0 after the back key (got $rc): $(cat "$work/host.err")"
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1600x1000x24" "$work/session.sh" "$work" "${host[@]}" || fail "window session"
grep 'first frame drawn' "$work/host.err"
echo "desktop host test passed"
