#!/bin/bash
# Runs a command in an X session of its own: an Xvfb on a display number the server picks itself
# (-displayfd: no race with other tests' servers), openbox when it is installed (started again
# if it dies before it has taken the screen), then COMMAND with DISPLAY set. Exits with
# COMMAND's status, or 1 (with the server's or window manager's log) when the session cannot
# be set up. The servers' logs stay in LOG_DIR.
#   xsession.sh WxH LOG_DIR COMMAND...
set -u
size=$1 logs=$2
shift 2
mkdir -p "$logs"
xvfb_pid="" wm_pid="" cmd_pid=""
stop_all() {
  local p
  for p in $cmd_pid $wm_pid $xvfb_pid; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap stop_all EXIT
trap 'exit 143' TERM INT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
deadline=${ZARN_WAIT_SECONDS:-60}

: >"$logs/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
end=$((SECONDS + deadline))
until grep -q '^[0-9]' "$logs/display"; do
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended at start: $(tail -n 5 "$logs/xvfb.log")"
  [ $SECONDS -lt $end ] || fail "waited $deadline s for Xvfb: $(tail -n 5 "$logs/xvfb.log")"
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$logs/display")"

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if command -v openbox >/dev/null; then
  starts=0
  end=$((SECONDS + deadline))
  until wm_running; do
    if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
      [ $starts -lt 3 ] || fail "openbox ended $starts times at start: $(tail -n 5 "$logs/openbox.log")"
      openbox >>"$logs/openbox.log" 2>&1 &
      wm_pid=$!
      starts=$((starts + 1))
    fi
    [ $SECONDS -lt $end ] || fail "waited $deadline s for the window manager: $(tail -n 5 "$logs/openbox.log")"
    sleep 0.1
  done
fi

"$@" &
cmd_pid=$!
wait "$cmd_pid"
rc=$?
cmd_pid=""
exit $rc
