# shellcheck shell=bash
# Polling waits for the real-window tests under Xvfb (sourced by the tests and their session
# scripts). Every wait is for a condition, with a generous deadline for a loaded machine.

wait_seconds=${ZARN_WAIT_SECONDS:-60}

# fail WHY: the test fails naming WHY; a host started as $pid is stopped first.
fail() { echo "FAILED: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# sanitizer_env LIB: sets the array host_env to the `env` words that put an ASan/UBSan build's
# runtimes first in the host's process and leave the JVM's SIGSEGV handling alone (empty for a
# plain build). Only the host gets them: the X server, the window manager and the tools run as
# they are.
sanitizer_env() {
  local preload
  preload=$(ldd "$1" | awk '/lib(asan|ubsan)\.so/ {print $3}' | tr '\n' ' ')
  host_env=()
  [ -z "$preload" ] ||
    host_env=(env LD_PRELOAD="$preload" ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1")
}

# wait_for WHAT COMMAND...: polls COMMAND until it succeeds; after $wait_seconds fails naming WHAT
# and, when $wait_detail holds a command, what it prints. COMMAND runs in this shell, so the
# variables it sets are kept.
wait_for() {
  local what=$1; shift
  local end=$((SECONDS + wait_seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "waited ${wait_seconds} s for: $what${wait_detail:+: $(eval "$wait_detail")}"
    sleep 0.1
  done
}

# The mapped window of that name (a plain name search misses SDL's window: look by class).
window_named() {
  local w
  for w in $(xdotool search --onlyvisible --classname . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
  done
}
# Sets $found to the viewable window named $1.
window_shown() {
  found=$(window_named "$1")
  [ -n "$found" ] && xwininfo -id "$found" 2>/dev/null | grep -q IsViewable
}
window_gone() { [ -z "$(window_named "$1")" ]; }
# The host process $pid has ended.
host_ended() { ! kill -0 "$pid" 2>/dev/null; }
# A window manager runs on the display.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A checksum of a window's pixels.
window_hash() { import -window "$1" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# A window's pixels have more than $2 colours (it is drawn, not blank).
window_colours_over() {
  local n
  n=$(import -window "$1" miff:- 2>/dev/null | convert - -format %k info: 2>/dev/null)
  [ -n "$n" ] && [ "$n" -gt "$2" ]
}

# Succeeds once window $1's pixels differ from checksum $2 (empty: any) and have stayed the same
# for a second and a half of polls, so a fade or slide has ended; sets $screen to their checksum.
settle_hash="" settle_since=0
now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
window_settled() {
  local h now
  h=$(window_hash "$1") now=$(now_ms)
  if [ -z "$h" ] || [ "$h" = "${2:-}" ] || [ "$h" != "$settle_hash" ]; then
    settle_hash=$h settle_since=$now
    return 1
  fi
  [ $((now - settle_since)) -ge 1500 ] && screen=$h
}
# wait_settled WHAT WINDOW [CHECKSUM]: waits until the window shows a still picture other than CHECKSUM.
wait_settled() {
  settle_hash="" settle_since=0
  wait_for "$1" window_settled "$2" "${3:-}"
}

window_changed() { [ "$(window_hash "$1")" != "$2" ]; }
# press WHAT WINDOW X Y: a click on a game button as a person's: the press, held until the game
# draws the button pressed, then the release. (A press and release sent together can pass
# unanswered.)
press() {
  xdotool mousemove --window "$2" "$3" "$4"
  wait_settled "$1: the window still under the pointer" "$2"
  xdotool mousedown 1
  wait_for "$1: the button drawn pressed" window_changed "$2" "$screen"
  xdotool mouseup 1
}
