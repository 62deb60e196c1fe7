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
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "SKIPPED: needs Xvfb, xdotool and xwininfo" >&2
  exit 77
fi

here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_waits.sh"
sanitizer_env "$lib"
export SDL_AUDIODRIVER=dummy
export ZARN_DATA_DIR="$work/data"
export ZARN_MAIL="help@zarn.example"
export ZARN_FAKE_MAIL_LOG="$work/mailed.txt"
export PATH="$fakemail:$PATH"
mkdir -p "$ZARN_DATA_DIR"
export ZARN_WINDOW_WAITS="$here/window_waits.sh"
printf 'zarn.match.points\t47\t-12\t3\n' >"$ZARN_DATA_DIR/leaderboards.txt"

cat >"$work/session.sh" <<'INNER'
#!/bin/bash
set -u
work=$1; shift
unset SDL_VIDEODRIVER
. "$ZARN_WINDOW_WAITS"
# x y w h of a window's own area on the screen (without the window manager's frame).
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}
quietly() { "$@" 2>/dev/null; }
# Clicks at x y (at most every 5 s) until the check succeeds; fails after $wait_seconds, however
# loaded the machine (a click that comes before the screen is ready is simply repeated).
click_until() {
  local x=$1 y=$2 what=$3; shift 3
  local end=$((SECONDS + wait_seconds)) last=-100
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "waited ${wait_seconds} s for: $what"
    if [ $((SECONDS - last)) -ge 5 ]; then
      xdotool mousemove --window "$win" "$x" "$y" click 1
      last=$SECONDS
    fi
    sleep 0.1
  done
}
centred_over() {
  read -r gx gy gw gh <<<"$(geometry "$1")"
  read -r x y w h <<<"$(geometry "$2")"
  local dx=$(( (x + w / 2) - (gx + gw / 2) )) dy=$(( (y + h / 2) - (gy + gh / 2) ))
  [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || { echo "window at $x,$y ${w}x$h, game at $gx,$gy ${gw}x$gh" >&2; return 1; }
}
"$@" >"$work/host.out" 2>"$work/host.err" &
pid=$!
host_alive() { kill -0 "$pid" 2>/dev/null || fail "the host ended early: $(cat "$work/host.err")"; }
game_shown() { host_alive; window_shown Zarn && win=$found; }
wait_seconds=120 wait_detail='cat "$work/host.err"' wait_for "a game window" game_shown
wait_for "the language choice to be drawn" window_colours_over "$win" 200
read -r _ _ W H <<<"$(geometry "$win")"
# First start: traditional Chinese, the middle button.
press "the language button" "$win" $((W / 2)) $((H / 2))
wait_for "choosing a language writes the settings" test -e "$ZARN_DATA_DIR/zarn_setting.save"
wait_settled "the main menu after the language choice" "$win" "$screen"
# The top-right buttons of the menu: sound, leaderboard, settings (the menu's own layout).
s=$(awk -v h="$H" 'BEGIN { print h / 8 / 450 }')
read -r lbx sety ty <<<"$(awk -v W="$W" -v s="$s" 'BEGIN { w = 210 * s; sx = W - w / 2 - 0.1 * w; lx = sx - 1.2 * w;
  printf "%d %d %d\n", lx, lx - 1.2 * w, 0.6 * w }')"
board_shown() { window_shown "Zarn leaderboards" && board=$found; }
for key in Escape Return; do
  press "the leaderboard button" "$win" "$lbx" "$ty"
  wait_for "the leaderboard button opens the leaderboards" board_shown
  wait_for "the leaderboards to be drawn" window_colours_over "$board" 2
  import -window root "$work/leaderboards-$key.png"
  wait_detail='centred_over "$win" "$board" 2>&1' wait_for "the leaderboards lie centred over the game window" \
    quietly centred_over "$win" "$board"
  # Real key presses (XTEST) to the focused window, as a person's.
  xdotool windowactivate --sync "$board" 2>/dev/null
  xdotool key "$key"
  wait_for "$key closes the leaderboards" window_gone "Zarn leaderboards"
  kill -0 "$pid" 2>/dev/null || fail "the game keeps running"
done
# Settings, then the contact row (row 7 from the main menu).
xdotool windowactivate --sync "$win" 2>/dev/null
wait_settled "the main menu after the leaderboards" "$win"
menu=$screen
press "the settings button" "$win" "$sety" "$ty"
wait_settled "the settings to slide in" "$win" "$menu"
read -r rowy <<<"$(awk -v H="$H" -v s="$s" 'BEGIN { k = H / 1200; printf "%d\n", (H - 1046 * k) + 7.5 * 162 * 1.2 * s }')"
notice_shown() { window_shown "Zarn notice" && notice=$found; }
click_until $((W / 3)) "$rowy" "a failing mail program shows a notice" notice_shown
wait_for "the notice to be drawn" window_colours_over "$notice" 2
wait_detail='cat "$work/mailed.txt" 2>/dev/null' wait_for "the mail goes to the row's address" \
  grep -qs '^mailto:help@zarn.example?' "$work/mailed.txt"
import -window root "$work/notice.png"
wait_detail='centred_over "$win" "$notice" 2>&1' wait_for "the notice lies centred over the game window" \
  quietly centred_over "$win" "$notice"
xdotool windowactivate --sync "$notice" 2>/dev/null
xdotool key Return
wait_for "Enter closes the notice" window_gone "Zarn notice"
# Close the settings and end the game with the back key.
xdotool windowactivate --sync "$win" 2>/dev/null
wait_settled "the settings after the notice" "$win"
xdotool key --window "$win" Escape
wait_settled "the back key closes the settings" "$win" "$screen"
xdotool key --window "$win" Escape
wait_for "the back key ends the game" host_ended
wait "$pid"; rc=$?
[ $rc -eq 0 ] || fail "the host exits 0 (got $rc): $(cat "$work/host.err")"
INNER
chmod +x "$work/session.sh"
"$here/xsession.sh" 1600x1000 "$work/x" "$work/session.sh" "$work" \
  "${host_env[@]}" "$java" -Xrs -Xss8m -Djava.awt.headless=false -Dzarn.library="$lib" -cp "$jar" org.zarn.game.AppActivity \
  || fail "host windows session"
echo "host windows test passed"
