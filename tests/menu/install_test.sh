#!/bin/bash
# An installed game looks for its files only in $ZARN_ASSETS_DIR and its own prefix, also after
# the installation is moved, and never falls back to the source tree it was built from:
#   install_test.sh JAVA BUILD_DIR SOURCE_ASSETS WORKDIR
# Exit 77 (skipped) without xvfb-run: the host looks for a display before it checks its files.
set -u
java=$1 build=$2 source_assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "SKIPPED: needs xvfb-run" >&2; exit 77; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.txt" 2>&1 || fail "cmake --install: $(tail -5 "$work/install.txt")"
lib=$(ls "$work"/prefix/lib*/zarn/libzarn.so 2>/dev/null | head -n 1)
[ -n "$lib" ] || fail "no installed library"
preload=$(ldd "$lib" | awk '/lib(asan|ubsan)\.so/ {print $3}' | tr '\n' ' ')
if [ -n "$preload" ]; then
  export LD_PRELOAD="$preload"
  export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1"
fi
export JAVA="$java" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER ZARN_ASSETS_DIR

# Runs the installed launcher under Xvfb for at most $1 seconds; status in $rc, stderr in $work/err.txt.
run() {
  local seconds=$1 prefix=$2; shift 2
  rm -rf "$work/data" && mkdir -p "$work/data"
  ZARN_DATA_DIR="$work/data" timeout -s TERM "$seconds" xvfb-run -a "$prefix/bin/zarn" "$@" >"$work/out.txt" 2>"$work/err.txt"
  rc=$?
}

check_missing_card() {
  local prefix=$1
  rm -f "$prefix/share/zarn/assets/heitao_2.png"
  run 120 "$prefix" --timing
  [ $rc -eq 1 ] || fail "$prefix: a missing card face exits 1 (got $rc): $(head -c 400 "$work/err.txt")"
  grep -q '"heitao_2.png" is missing' "$work/err.txt" || fail "$prefix: the message names the card: $(head -c 400 "$work/err.txt")"
  grep -qF "$prefix/share/zarn/assets/" "$work/err.txt" || fail "$prefix: the message names its own folder"
  grep -qF "$source_assets" "$work/err.txt" && fail "$prefix: the installed game searched the source tree"
  grep -q "/usr/local/share/zarn" "$work/err.txt" && fail "$prefix: the installed game searched another prefix"
  cp "$source_assets/heitao_2.png" "$prefix/share/zarn/assets/"
}

check_missing_card "$work/prefix"
# Moved as a whole, it still finds its own files.
mv "$work/prefix" "$work/moved"
check_missing_card "$work/moved"
# A damaged card back (half the file) stops the start before any screen.
back="$work/moved/share/zarn/assets/poker_back.png"
head -c $(($(stat -c %s "$back") / 2)) "$source_assets/poker_back.png" >"$back"
run 120 "$work/moved" --timing
[ $rc -eq 1 ] && grep -q '"poker_back.png" cannot be read' "$work/err.txt" || fail "a damaged card back stops the start ($rc): $(head -c 400 "$work/err.txt")"
grep -q "first frame drawn" "$work/err.txt" && fail "a screen was drawn with a damaged card back"
cp "$source_assets/poker_back.png" "$back"
# An empty manifest does not switch the check off.
cp "$work/moved/share/zarn/assets/manifest.txt" "$work/manifest.txt"
: >"$work/moved/share/zarn/assets/manifest.txt"
run 120 "$work/moved"
[ $rc -eq 1 ] && grep -q '"manifest.txt" is empty' "$work/err.txt" || fail "an empty manifest stops the start ($rc): $(head -c 400 "$work/err.txt")"
cp "$work/manifest.txt" "$work/moved/share/zarn/assets/manifest.txt"
# The moved, complete installation starts and draws its menu; then it is stopped.
rm -rf "$work/data" && mkdir -p "$work/data"
ZARN_DATA_DIR="$work/data" timeout -s TERM 120 xvfb-run -a "$work/moved/bin/zarn" --timing >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
end=$((SECONDS + 110))
until grep -q "first frame drawn" "$work/err.txt" || ! kill -0 $pid 2>/dev/null || [ $SECONDS -ge $end ]; do sleep 0.2; done
kill -TERM $pid 2>/dev/null
wait $pid
grep -q "first frame drawn" "$work/err.txt" || fail "the moved installation starts: $(head -c 400 "$work/err.txt")"
rm -rf "$work"
echo "install: all passed"
