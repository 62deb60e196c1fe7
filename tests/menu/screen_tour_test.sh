#!/bin/bash
# zarn_screens walks every screen and saves each one: the first start, the menu and its panels,
# the settings (switch on and off, scrolled to the end), both dialogs, both tables and their
# settlements; every file is a PNG of the asked size.
#   screen_tour_test.sh ZARN_SCREENS WORKDIR
set -u
runner=$1 work=$2
rm -rf "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$runner" --out "$work" --size 960x540 --language 2 --classic >"$work.list" 2>"$work.err" ||
  fail "the tour ends well: $(cat "$work.err")"
expected="01_first_start 02_main_menu 03_help 04_chip_panel 05_settings 06_settings_switch_on 07_settings_end
08_confirm_clear 09_table_free 10_settlement_free 11_table_settings 12_table_settings_switch_on 13_confirm_quit
14_table_chip 15_settlement_chip"
for name in $expected; do
  f="$work/$name.png"
  [ -f "$f" ] || fail "$name.png is saved (got: $(ls "$work" | tr '\n' ' '))"
  grep -qx "$f" "$work.list" || fail "$name.png is listed on the output"
  [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$name.png is a PNG"
  size=$(od -An -tu1 -j16 -N8 "$f" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$size" = "960x540" ] || fail "$name.png is 960x540 (got $size)"
done
[ "$(ls "$work" | wc -l)" -eq 15 ] || fail "15 screens (got $(ls "$work" | wc -l))"
"$runner" --size 10x10 --out "$work" >/dev/null 2>&1; [ $? -eq 2 ] || fail "a bad size exits 2"
"$runner" >/dev/null 2>&1; [ $? -eq 2 ] || fail "no --out exits 2"
echo "screen tour test passed"
