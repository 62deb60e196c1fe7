#!/bin/bash
# The desktop host's own windows in a real session under Xvfb: in a traditional Chinese game the
# leaderboard button opens the leaderboards centred over the game window, and Escape or Enter
# closes them; the contact row with no working mail program mails the row's address and shows a
# notice, which Enter closes.
#   host_windows_test.sh JAVA HOST_JAR LIBZARN WORKDIR FAKE_MAIL_DIR
# Exit 77 (skipped) when Xvfb, xdotool or xwininfo is not installed.
set -u
java=$1 jar=$2 lib=$3 work=$4 fakemail=$5
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "SKIPPED: needs xvfb-run, xdotool and xwininfo" >&2
  exit 77
fi

preload=$(ldd "$lib" | awk '/lib(asan|ubsan)\.so/ {print $3}' | tr '\n' ' ')
if [ -n "$preload" ]; then
  export LD_PRELOAD="$preload"
  export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1"
fi
export SDL_AUDIODRIVER=dummy
export ZARN_DATA_DIR="$work/data"
export ZARN_MAIL="help@zarn.example"
export ZARN_FAKE_MAIL_LOG="$work/mailed.txt"
export PATH="$fakemail:$PATH"
mkdir -p "$ZARN_DATA_DIR"
printf 'zarn.match.points\t47\t-12\t3\n' >"$ZARN_DATA_DIR/leaderboards.txt"

cat >"$work/session.sh" <<'INNER'
#!/bin/bash
set -u
work=$1; shift
unset SDL_VIDEODRIVER
fail() { echo "FAILED: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
# The mapped window of that name (a plain name search misses SDL's window: look by class).
window_named() {
  local w
  for w in $(xdotool search --onlyvisible --classname . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
  done
}
# Waits until the named window is shown (or, with "gone", no longer), at most $2 tenths.
wait_window() {
  local name=$1 tenths=$2 w
  for _ in $(seq 1 "$tenths"); do
    w=$(window_named "$name")
    if [ "${3:-}" = gone ]; then
      [ -z "$w" ] && return 0
    else
      [ -n "$w" ] && { echo "$w"; return 0; }
    fi
    sleep 0.1
  done
  return 1
}
# x y w h of a window's own area on the screen (without the window manager's frame).
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}
centred_over() {
  read -r gx gy gw gh <<<"$(geometry "$1")"
  read -r x y w h <<<"$(geometry "$2")"
  local dx=$(( (x + w / 2) - (gx + gw / 2) )) dy=$(( (y + h / 2) - (gy + gh / 2) ))
  [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || { echo "window at $x,$y ${w}x$h, game at $gx,$gy ${gw}x$gh" >&2; return 1; }
}
# Clicks at x y (at most every 5 s) until the check succeeds; fails after 120 s, however loaded
# the machine (a click that comes before the screen is ready is simply repeated).
click_until() {
  local x=$1 y=$2 what=$3; shift 3
  local end=$((SECONDS + 120)) last=-100
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "waited 120 s for: $what"
    if [ $((SECONDS - last)) -ge 5 ]; then
      xdotool mousemove --window "$win" "$x" "$y" click 1
      last=$SECONDS
    fi
    sleep 0.1
  done
}
settings_written() { [ -e "$ZARN_DATA_DIR/zarn_setting.save" ]; }
board_shown() { board=$(window_named "Zarn leaderboards"); [ -n "$board" ]; }
notice_shown() { notice=$(window_named "Zarn notice"); [ -n "$notice" ]; }
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
"$@" >"$work/host.out" 2>"$work/host.err" &
pid=$!
win=$(wait_window Zarn 1200) || fail "no game window: $(cat "$work/host.err")"
read -r _ _ W H <<<"$(geometry "$win")"
# First start: traditional Chinese, the middle button.
click_until $((W / 2)) $((H / 2)) "choosing a language to write the settings" settings_written
# The top-right buttons of the menu: sound, leaderboard, settings (the menu's own layout).
s=$(awk -v h="$H" 'BEGIN { print h / 8 / 450 }')
read -r lbx sety ty <<<"$(awk -v W="$W" -v s="$s" 'BEGIN { w = 210 * s; sx = W - w / 2 - 0.1 * w; lx = sx - 1.2 * w;
  printf "%d %d %d\n", lx, lx - 1.2 * w, 0.6 * w }')"
for key in Escape Return; do
  board=""
  click_until "$lbx" "$ty" "the leaderboard button to open the leaderboards" board_shown
  sleep 0.5
  import -window root "$work/leaderboards-$key.png"
  centred_over "$win" "$board" || fail "the leaderboards lie centred over the game window"
  # Real key presses (XTEST) to the focused window, as a person's.
  xdotool windowactivate --sync "$board" 2>/dev/null
  xdotool key "$key"
  wait_window "Zarn leaderboards" 50 gone || fail "$key closes the leaderboards"
  kill -0 "$pid" 2>/dev/null || fail "the game keeps running"
done
# Settings, then the contact row (row 7 from the main menu).
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool mousemove --window "$win" "$sety" "$ty" click 1
read -r rowy <<<"$(awk -v H="$H" -v s="$s" 'BEGIN { k = H / 1200; printf "%d\n", (H - 1046 * k) + 7.5 * 162 * 1.2 * s }')"
notice=""
click_until $((W / 3)) "$rowy" "a failing mail program to show a notice" notice_shown
sleep 0.5
grep -q '^mailto:help@zarn.example?' "$work/mailed.txt" || fail "the mail goes to the row's address: $(cat "$work/mailed.txt" 2>/dev/null)"
import -window root "$work/notice.png"
centred_over "$win" "$notice" || fail "the notice lies centred over the game window"
xdotool windowactivate --sync "$notice" 2>/dev/null
xdotool key Return
wait_window "Zarn notice" 50 gone || fail "Enter closes the notice"
# Close the settings and end the game with the back key.
xdotool windowactivate --sync "$win" 2>/dev/null
# The first Escape closes the settings, a later one ends the game (repeated at most every 3 s).
end=$((SECONDS + 120)) last=-100
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -lt $end ] || { kill "$pid"; fail "the back key ends the game"; }
  if [ $((SECONDS - last)) -ge 3 ]; then
    xdotool key --window "$win" Escape
    last=$SECONDS
  fi
  sleep 0.1
done
wait "$pid"; rc=$?
[ $rc -eq 0 ] || fail "the host exits 0 (got $rc): $(cat "$work/host.err")"
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1600x1000x24" "$work/session.sh" "$work" \
  "$java" -Xrs -Xss8m -Djava.awt.headless=false -Dzarn.library="$lib" -cp "$jar" org.zarn.game.AppActivity \
  || fail "host windows session"
echo "host windows test passed"
