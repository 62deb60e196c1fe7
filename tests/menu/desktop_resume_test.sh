#!/bin/bash
# The real desktop host under Xvfb killed (SIGKILL) in the middle of a deal, free mode and then
# chip mode, and started again: the main menu offers "Resume", which comes back to the same deal
# at the same turn with the money it was dealt with; played on, the deal is booked once (one more
# score on the match-points leaderboard, the mode's record saved once).
#   desktop_resume_test.sh JAVA HOST_JAR LIBZARN ZARN_HEADLESS WORKDIR
# Exit 77 (skipped) when Xvfb is not installed.
set -u
java=$1 jar=$2 lib=$3 headless=$4 work=$5
rm -rf "$work" && mkdir -p "$work"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_waits.sh"
export ZARN_WINDOW_WAITS="$here/window_waits.sh"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIPPED: needs Xvfb and xdotool" >&2
  exit 77
fi
sanitizer_env "$lib"
export SDL_AUDIODRIVER=dummy
export ZARN_DATA_DIR="$work/data/"
mkdir -p "$ZARN_DATA_DIR"
# A game that has started before: the menu opens on its mode buttons (the settings written).
SDL_VIDEODRIVER=dummy "$headless" --autoplay 1 --no-draw --seed 3 --quit-at-turn 1 >/dev/null 2>&1 ||
  fail "the headless game writes the settings"
rm -f "$ZARN_DATA_DIR/zarn_deal_in_progress.txt"

cat >"$work/session.sh" <<'INNER'
#!/bin/bash
set -u
work=$1; shift
unset SDL_VIDEODRIVER
. "$ZARN_WINDOW_WAITS"
wait_seconds=120
kept=$ZARN_DATA_DIR/zarn_deal_in_progress.txt
board=$ZARN_DATA_DIR/leaderboards.txt
run=0
start_host() {
  run=$((run + 1))
  ZARN_DEBUG=1 ZARN_SEED=$((run * 7)) "$@" --timing >"$work/host$run.out" 2>"$work/host$run.err" &
  pid=$!
  win=""
  wait_for "a window named Zarn (run $run)" game_window_shown
  wait_for "the first drawn frame (run $run)" grep -q 'first frame drawn' "$work/host$run.err"
  sleep 2 # the menu's fade-in
  xdotool windowactivate --sync "$win" 2>/dev/null
}
host_alive() { kill -0 "$pid" 2>/dev/null || fail "the host ended early: $(cat "$work/host$run.err")"; }
game_window_shown() { host_alive; win=$(window_named Zarn); [ -n "$win" ]; }
turns_kept() {
  local n=0
  [ -s "$kept" ] && n=$(grep -c '^turn ' "$kept")
  echo "$n"
}
# The keys of the human's turn, whatever it is: lead the marked (lowest) card, or take the hint and
# play it, or pass. A key that does not apply answers with its error sound and nothing else.
human_keys() { xdotool key --window "$win" space Return h Return p 2>/dev/null; }
# Plays until the kept deal has taken at least $1 turns.
play_to_turn() {
  local end=$((SECONDS + wait_seconds))
  until [ "$(turns_kept)" -ge "$1" ]; do
    host_alive
    [ $SECONDS -lt $end ] || fail "the deal did not reach turn $1 (at $(turns_kept))"
    human_keys
    sleep 0.7
  done
}
# Settled scores of the match-points leaderboard (the fourth field of its line).
scores() { awk -F'\t' '$1 ~ /points/ {n = $4} END {print n + 0}' "$board" 2>/dev/null || echo 0; }
# Stops the host mid-deal, keeps what the next start will find, then kills it.
kill_mid_deal() {
  kill -STOP "$pid"
  cp "$kept" "$work/kept-$1.txt"
  cp "$ZARN_DATA_DIR/zarn_$2_data.save" "$work/record-$1.save" 2>/dev/null || : >"$work/record-$1.save"
  scores >"$work/scores-$1.txt"
  import -window root "$work/killed-$1.png" 2>/dev/null # the last frame shown
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
}
# Starts again and resumes through the menu's first or second button ($2: keys to reach it).
resume_and_check() {
  local what=$1 keys=$2 mode=$3 turns
  start_host "${host[@]}"
  import -window root "$work/menu-$what.png"
  turns=$(grep -c '^turn ' "$work/kept-$what.txt")
  # shellcheck disable=SC2086
  xdotool key --window "$win" $keys Return
  wait_for "the $what deal to resume" grep -q "D/table: resumed the deal in progress" "$work/host$run.err"
  grep -q "resumed the deal in progress ($mode mode, after $turns turns)" "$work/host$run.err" ||
    fail "$what: resumed after the $turns turns kept: $(grep 'D/table' "$work/host$run.err")"
  cmp -s "$ZARN_DATA_DIR/zarn_${mode}mode_data.save" "$work/record-$what.save" ||
    [ ! -s "$work/record-$what.save" ] || fail "$what: the record is the one before the deal"
  sleep 2
  import -window root "$work/resumed-$what.png"
  echo "$what: killed after $turns turns, resumed after $turns turns"
  # Played on, the same deal: its cards and turns so far are the ones kept before the kill.
  play_to_turn $((turns + 1))
  head -n $((6 + turns)) "$work/kept-$what.txt" | grep -v '^rules' >"$work/a.txt"
  head -n $((6 + turns)) "$kept" | grep -v '^rules' >"$work/b.txt"
  cmp -s "$work/a.txt" "$work/b.txt" || fail "$what: the resumed deal goes on from the kept turns"
  # To its settlement: one more score, the kept deal dropped or the next one dealt.
  local before end=$((SECONDS + 240))
  before=$(cat "$work/scores-$what.txt")
  until [ "$(scores)" -gt "$before" ]; do
    host_alive
    [ $SECONDS -lt $end ] || fail "$what: the resumed deal was not settled"
    human_keys
    sleep 0.7
  done
  sleep 3
  [ "$(scores)" -eq $((before + 1)) ] || fail "$what: booked once ($before scores before, $(scores) after)"
  if [ -s "$kept" ]; then
    [ "$(sed -n 5p "$kept")" != "$(sed -n 5p "$work/kept-$what.txt")" ] || fail "$what: the settled deal is kept no more"
  fi
  echo "$what: settled once ($before scores before, $(scores) after)"
}

# Free mode: the focus starts on its button.
start_host "$@"
host=("$@")
xdotool key --window "$win" Return
play_to_turn 6
kill_mid_deal free freemode
resume_and_check free "" free
# Chip mode, a new chip match: Escape asks to leave, Right and Return answer OK (the right-hand
# button), then Down to the chip button, Return, and Return on the panel's first button.
xdotool key --window "$win" Escape
sleep 1.5
import -window root "$work/leave-dialog.png"
xdotool key --window "$win" Right Return
sleep 2.5
import -window root "$work/menu-after-leaving.png"
xdotool key --window "$win" Down Return
sleep 1.5
xdotool key --window "$win" Return
play_to_turn 6
kill_mid_deal chip chipmode
resume_and_check chip "Down" chip
kill "$pid"
wait "$pid"
INNER
chmod +x "$work/session.sh"
host=("${host_env[@]}" "$java" -Xrs -Xss8m -Djava.awt.headless=false -Dzarn.library="$lib" -cp "$jar" org.zarn.game.AppActivity)
"$here/xsession.sh" 1600x1000 "$work/x" "$work/session.sh" "$work" "${host[@]}" || fail "window session"
echo "desktop resume test passed"
