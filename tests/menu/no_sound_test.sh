#!/bin/bash
# On a machine without a sound device the game says so in one line and plays on silently: no
# lines of the audio library's own. Runs a headless match on SDL's ALSA driver.
#   no_sound_test.sh ZARN_HEADLESS
# Exit 77 (skipped) where there is a sound card or no ALSA library.
set -u
runner=$1
if [ -e /dev/snd ] || ! ldconfig -p 2>/dev/null | grep -q 'libasound\.so\.2'; then
  echo "SKIPPED: this machine has a sound device, or no ALSA library" >&2
  exit 77
fi
err=$(mktemp)
SDL_AUDIODRIVER=alsa SDL_VIDEODRIVER=dummy "$runner" --autoplay 1 --seed 3 --no-draw >/dev/null 2>"$err"; rc=$?
[ $rc -eq 0 ] || { cat "$err" >&2; echo "FAILED: the match plays without sound (exit $rc)" >&2; exit 1; }
lines=$(wc -l <"$err")
if [ "$lines" -ne 1 ] || ! grep -q '^zge: no sound device; playing silently' "$err"; then
  cat "$err" >&2
  echo "FAILED: one line about the missing sound device (got $lines lines)" >&2
  exit 1
fi
echo "no-sound test passed: $(cat "$err")"
