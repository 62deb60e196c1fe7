#!/usr/bin/env bash
# zarn_headless facing a broken installation, signals and a small address space:
#   headless_faults.sh RUNNER ASSETS WORKDIR SANITIZED
# A damaged packaged image stops it before any screen with a message naming the file and the
# folder (status 4); SIGTERM and SIGINT stop it with its own message (status 143 and 130); with
# little memory it ends with a message and a status of its own, never a crash.
set -u
runner=$1 assets=$2 work=$3 sanitized=$4
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# 1. One damaged file in a copy of the asset folder.
for name in heitao_2.png poker_back.png freemode_btn_up_0.png; do
  for how in empty half random; do
    dir="$work/assets-$name-$how"
    cp -r "$assets" "$dir"
    size=$(stat -c %s "$assets/$name")
    case $how in
      empty) : > "$dir/$name" ;;
      half) head -c $((size / 2)) "$assets/$name" > "$dir/$name" ;;
      random) head -c "$size" /dev/urandom > "$dir/$name" ;;
    esac
    ZARN_ASSETS_DIR="$dir" timeout 60 "$runner" --autoplay 1 --seed 1 --screenshot "$work/shots-$how" \
      > "$work/out.txt" 2> "$work/err.txt"
    rc=$?
    [ $rc -eq 4 ] || fail "$name ($how): status $rc, not 4"
    grep -q "\"$name\" cannot be read" "$work/err.txt" || fail "$name ($how): the message names the file: $(head -c 300 "$work/err.txt")"
    grep -qF "$dir/" "$work/err.txt" || fail "$name ($how): the message names the folder searched"
    [ ! -e "$work/shots-$how" ] || [ -z "$(ls -A "$work/shots-$how")" ] || fail "$name ($how): a screen was drawn"
    rm -rf "$dir"
  done
done

# 2. Signals: a long run stopped after a moment (SIGHUP, a closed terminal, as SIGTERM).
for sig in TERM INT HUP; do
  "$runner" --autoplay 1000000 --seed 1 --no-draw > "$work/out.txt" 2> "$work/err.txt" &
  pid=$!
  sleep 2
  kill -"$sig" "$pid"
  wait "$pid"
  rc=$?
  want=$(case $sig in TERM) echo 143 ;; INT) echo 130 ;; HUP) echo 129 ;; esac)
  [ $rc -eq "$want" ] || fail "SIG$sig: status $rc, not $want"
  grep -q "stopped by SIG$sig after [0-9]* finished matches" "$work/err.txt" || fail "SIG$sig: message: $(head -c 300 "$work/err.txt")"
  grep -q "did not settle" "$work/err.txt" && fail "SIG$sig is reported as a broken invariant"
done

# 3. A small address space (not under the sanitizers, whose shadow memory needs terabytes of it).
if [ "$sanitized" != "ON" ]; then
  for kb in 60000 90000 120000 160000 200000 240000 300000; do
    ( ulimit -v $kb; timeout 120 "$runner" --autoplay 2 --seed 1 > "$work/out.txt" 2> "$work/err.txt" )
    rc=$?
    case $rc in
      0) ;;
      4) grep -q "cannot go on\|cannot start" "$work/err.txt" || fail "ulimit -v $kb: status 4 without a message" ;;
      *) fail "ulimit -v $kb: status $rc: $(tail -c 300 "$work/err.txt")" ;;
    esac
    grep -q "terminate called" "$work/err.txt" && fail "ulimit -v $kb: an exception reached the top uncaught"
  done
fi

# 4. The data folder: a lock file that is no lock file refuses the run (status 3, naming it); a
#    folder where no save can be made names the failed save in the run's message.
for what in folder link pipe; do
  data="$work/data-$what"
  mkdir -p "$data"
  case $what in
    folder) mkdir "$data/zarn.lock" ;;
    link) ln -s /nonexistent "$data/zarn.lock" ;;
    pipe) mkfifo "$data/zarn.lock" ;;
  esac
  ZARN_DATA_DIR="$data" timeout 60 "$runner" --autoplay 1 --seed 1 --no-draw > "$work/out.txt" 2> "$work/err.txt"
  rc=$?
  [ $rc -eq 3 ] || fail "zarn.lock a $what: status $rc, not 3"
  grep -qF "\"$data/zarn.lock\" is a" "$work/err.txt" || fail "zarn.lock a $what: not named: $(head -c 300 "$work/err.txt")"
  [ "$(wc -l < "$work/err.txt")" -eq 1 ] || fail "zarn.lock a $what: not one line: $(cat "$work/err.txt")"
done
data="$work/data-settings-dir"
mkdir -p "$data/zarn_setting.save"
ZARN_DATA_DIR="$data" timeout 60 "$runner" --autoplay 1 --seed 1 --no-draw > "$work/out.txt" 2> "$work/err.txt"
rc=$?
if [ $rc -ne 0 ]; then
  grep -q "zarn_headless: .*after a failed save: cannot save \"$data/zarn_setting.save\"" "$work/err.txt" ||
    fail "an unsavable settings file: status $rc without naming the save: $(tail -c 400 "$work/err.txt")"
fi

rm -rf "$work"
[ $failures -eq 0 ] && echo "headless faults: all passed"
exit $((failures > 0))
