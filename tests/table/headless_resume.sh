#!/bin/bash
# zarn_headless left mid-deal and started again on its data folder: closed at a turn, or killed
# with SIGKILL, the next run comes back to the same deal at the same turn and plays on to the
# uninterrupted run's hash, booking the deal once; with --classic nothing is kept.
#   headless_resume.sh ZARN_HEADLESS
set -u
runner=$1
work=$(mktemp -d)
bg=""
cleanup() { [ -n "$bg" ] && kill -9 "$bg" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
kept=zarn_deal_in_progress.txt

# A data folder of a game that has started before (its settings written), so the menu shows its
# mode buttons at once.
fresh() {
  local d=$work/$1
  rm -rf "$d" && mkdir -p "$d"
  ZARN_DATA_DIR="$d/" "$runner" --autoplay 1 --no-draw --seed 1 --quit-at-turn 1 >/dev/null 2>&1 ||
    fail "the first run on $d"
  rm -f "$d/$kept"
  echo "$d"
}
run() { local d=$1; shift; ZARN_DATA_DIR="$d/" "$runner" --no-draw "$@" 2>"$d/err.txt"; }
hash_of() { grep '^hash:' <<<"$1"; }
# The 4-byte little-endian field i (0 the version) of a record file.
field() { od -An -t d4 -j $((4 * $2)) -N 4 "$1" | tr -d ' '; }

for mode in free chip; do
  d=$(fresh "whole-$mode")
  whole=$(hash_of "$(run "$d" --mode $mode --seed 11 --autoplay 3 --hash)")
  [ -n "$whole" ] || fail "$mode: the uninterrupted run prints its hash"
  [ ! -e "$d/$kept" ] || fail "$mode: a run that settles every deal keeps none"
  for turns in 1 9 30; do
    d=$(fresh "quit-$mode-$turns")
    out=$(run "$d" --mode $mode --seed 11 --autoplay 3 --hash --quit-at-turn $turns)
    grep -q "^quit mid-deal: match 0 after $turns turns$" <<<"$out" || fail "$mode: closed after $turns turns: $out"
    [ -s "$d/$kept" ] || fail "$mode: the deal closed after $turns turns is kept"
    [ "$(grep -c '^turn ' "$d/$kept")" -eq "$turns" ] || fail "$mode: the kept deal holds $turns turns"
    [ ! -e "$d/zarn_freemode_data.save" ] || fail "$mode: nothing is booked for the deal left"
    out=$(run "$d" --mode $mode --seed 999 --autoplay 3 --hash)
    grep -q "^resumed a deal in progress after $turns turns$" <<<"$out" || fail "$mode: resumed at turn $turns: $out"
    [ "$(hash_of "$out")" = "$whole" ] || fail "$mode, closed after $turns turns: $(hash_of "$out"), uninterrupted $whole"
    [ ! -e "$d/$kept" ] || fail "$mode: the resumed deal, settled, is kept no more"
  done
  echo "$mode mode: closed after 1, 9 and 30 turns, resumed to the uninterrupted $whole"
done

# SIGKILL in the middle of a later deal of a long run: stopped first, so the kept file read is
# the one the next run finds.
d=$(fresh kill)
ZARN_DATA_DIR="$d/" "$runner" --no-draw --autoplay 1000000 --seed 5 --speed 1 >/dev/null 2>"$d/long.err" &
bg=$!
end=$((SECONDS + 120))
mid_deal() { [ -e "$d/zarn_freemode_data.save" ] && [ -s "$d/$kept" ] && [ "$(grep -c '^turn ' "$d/$kept")" -ge 5 ]; }
while :; do
  kill -0 "$bg" 2>/dev/null || fail "the long run ended: $(cat "$d/long.err")"
  [ $SECONDS -lt $end ] || fail "the long run reached no later deal"
  if mid_deal; then
    kill -STOP "$bg"
    # Still mid-deal once stopped (the deal may have been settled meanwhile): then kill it.
    mid_deal && cp "$d/$kept" "$work/before.txt" 2>/dev/null && break
    kill -CONT "$bg"
  fi
  sleep 0.05
done
cp "$d/zarn_freemode_data.save" "$work/record-before.save"
kill -9 "$bg"
wait "$bg" 2>/dev/null
bg=""
turns=$(grep -c '^turn ' "$work/before.txt")
if grep -q '^booked ' "$work/before.txt"; then
  echo "killed while its settlement was saved; the next run sorts it out"
fi
out=$(run "$d" --autoplay 1 --seed 77)
grep -q "^resumed a deal in progress after $turns turns$" <<<"$out" || grep -q '^booked ' "$work/before.txt" ||
  fail "the killed deal resumes after its $turns turns: $out $(cat "$d/err.txt")"
games_before=$(($(field "$work/record-before.save" 5) + $(field "$work/record-before.save" 6)))
games_after=$(($(field "$d/zarn_freemode_data.save" 5) + $(field "$d/zarn_freemode_data.save" 6)))
[ "$games_after" -eq $((games_before + 1)) ] ||
  fail "the killed deal is booked once: $games_before deals before, $games_after after"
[ ! -e "$d/$kept" ] || fail "the resumed deal, settled, is kept no more"
echo "killed after $turns turns of a deal: resumed there, booked once ($games_before deals, then $games_after)"

# Classic: nothing is kept, and the next run deals anew.
d=$(fresh classic)
out=$(run "$d" --classic --seed 11 --autoplay 1 --quit-at-turn 9)
grep -q '^quit mid-deal' <<<"$out" || fail "classic: closed mid-deal: $out"
[ ! -e "$d/$kept" ] || fail "classic: nothing is kept"
out=$(run "$d" --classic --seed 11 --autoplay 1)
! grep -q '^resumed' <<<"$out" || fail "classic: nothing is resumed: $out"
echo "classic: nothing kept"
echo "headless resume test passed"
