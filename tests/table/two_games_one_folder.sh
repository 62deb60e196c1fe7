#!/bin/bash
# Two runs of zarn_headless on one data folder: the second says so in one line and exits 3; a
# run killed with SIGKILL leaves its lock file, which does not block the next run, and the next
# run removes the temporaries of interrupted saves.
#   two_games_one_folder.sh ZARN_HEADLESS
set -u
runner=$1
data=$(mktemp -d)
first=""
cleanup() { [ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$data"; }
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
deadline=120
wait_for() {
  local what=$1; shift
  local end=$((SECONDS + deadline))
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "waited ${deadline} s for: $what"
    sleep 0.1
  done
}
export ZARN_DATA_DIR="$data/" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

first_alive() { kill -0 "$first" 2>/dev/null || fail "the first run ended early: $(cat "$data/first.err")"; }

"$runner" --autoplay 1000000 --no-draw --seed 1 >/dev/null 2>"$data/first.err" &
first=$!
wait_for "the first run to hold the folder" sh -c "kill -0 $first && [ -e '$data/zarn.lock' ] && ! flock -n '$data/zarn.lock' true"

"$runner" --autoplay 1 --no-draw --seed 2 >"$data/second.out" 2>"$data/second.err"; rc=$?
[ $rc -eq 3 ] || fail "the second run exits 3 (got $rc): $(cat "$data/second.err")"
grep -q "already running on the data folder \"$data/\"" "$data/second.err" || fail "the second run names the folder: $(cat "$data/second.err")"
[ "$(wc -l <"$data/second.err")" -eq 1 ] || fail "one line: $(cat "$data/second.err")"
[ ! -s "$data/second.out" ] || fail "the second run plays nothing: $(cat "$data/second.out")"
first_alive

kill -9 "$first"
wait "$first" 2>/dev/null
first=""
[ -e "$data/zarn.lock" ] || fail "the killed run left its lock file"
printf 'x' >"$data/zarn_freemode_data.save.tmp.AbC123"
"$runner" --autoplay 1 --no-draw --seed 3 >/dev/null 2>"$data/third.err" || fail "a run after a killed one starts: $(cat "$data/third.err")"
[ ! -e "$data/zarn_freemode_data.save.tmp.AbC123" ] || fail "the stale temporary is removed at start"
echo "two games on one folder: passed"
