/*
 * Turns a table of file-name patterns into the flat list of images and sounds that have to be
 * present. A row holds a plain name, or a pattern with the language indexes to put into it; the
 * expansion walks the rows in table order and then appends the names that follow a regular scheme,
 * the card faces and the digit images, from nested loops. Nothing is sorted and duplicates are not
 * removed, so the promise that a name comes once rests on the rows and loops not overlapping.
 */
#include "AssetNames.h"

#include <cstdio>

namespace zarn {

namespace {

// The pattern is handed to snprintf as its format string, so it must come from the constants in
// this file and hold exactly one %d and no other conversion. The result is cut at 127 characters
// without a sign of it; the names here are far shorter, but a much longer one would need a bigger
// buffer.
std::string Format(const char *pattern, int n)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Both lists are spelled as the image files are, so a changed string here means a renamed file.
// Together they give 4 * 13 = 52 faces for a deck.
const char *const kSuits[] = {"fangpian", "meihua", "hongtao", "heitao"};
const char *const kValues[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "1", "2"};

} // namespace

// A row's list and its pattern have to agree. With an empty list the name is taken as it stands,
// so the 0 in "back_btn_up_0.png" is a literal part of the name; with a list the pattern needs its
// %d. A row with {0} demands the index 0 image alone, so images for other languages are not asked
// for here.
const std::vector<AssetName> &AssetNamePatterns()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<AssetName> names = {
        // game table: fixed images
        {"poker_back.png", {}},
        {"desktop.png", {}},
        {"jinqian_minus.png", {}},
        {"cal_jian.png", {}},
        {"cal_jia.png", {}},
        {"chipIcon.png", {}},
        {"coinIcon.png", {}},
        {"jifen_pannel_2.png", {}},
        {"jifen_pannel_3.png", {}},
        {"bubble_you.png", {}},
        {"bubble_zuo.png", {}},
        {"exit_btn_up.png", {}},
        {"exit_btn_down.png", {}},
        {"set_btn_up.png", {}},
        {"set_btn_down.png", {}},
        {"sound_btn_on.png", {}},
        {"sound_btn_off.png", {}},
        {"gameover_successful.png", {}},
        {"gameover_failed.png", {}},
        // game table: by language, with fallback
        {"win_%d.png", {0}},
        {"lost_%d.png", {0}},
        {"topScore_%d.png", {0}},
        {"pass_%d.png", {0}},
        {"prompt_up_%d.png", {0}},
        {"prompt_down_%d.png", {0}},
        {"prompt_gray_%d.png", {0}},
        {"reselect_up_%d.png", {0}},
        {"reselect_down_%d.png", {0}},
        {"reselect_gray_%d.png", {0}},
        {"pass_up_%d.png", {0}},
        {"pass_down_%d.png", {0}},
        {"pass_gray_%d.png", {0}},
        {"play_up_%d.png", {0}},
        {"play_down_%d.png", {0}},
        {"play_gray_%d.png", {0}},
        {"ready_up_%d.png", {0}},
        {"ready_down_%d.png", {0}},
        {"gameover_successful_%d.png", {0}},
        {"gameover_failed_%d.png", {0}},
        {"gameover_return_up_%d.png", {0}},
        {"gameover_newgame_up_%d.png", {0}},
        {"new_record_%d.png", {0}},
        {"quit_inquiry_msg_%d.png", {0, 1, 2}},
        // main menu and its panels
        {"main_bg.png", {}},
        {"game_logo_%d.png", {0, 1, 2}},
        {"freemode_btn_up_%d.png", {0, 1}},
        {"freemode_btn_down_%d.png", {0, 1}},
        {"chipmode_btn_up_%d.png", {0, 1, 2}},
        {"chipmode_btn_down_%d.png", {0, 1, 2}},
        {"help_up_%d.png", {0, 1, 2}},
        {"help_down_%d.png", {0, 1, 2}},
        {"resume_btn_up_%d.png", {0, 1, 2}},
        {"resume_btn_down_%d.png", {0, 1, 2}},
        {"gamecenter_up.png", {}},
        {"gamecenter_down.png", {}},
        {"English_btn_up.png", {}},
        {"English_btn_down.png", {}},
        {"fantizhognwen_btn_up.png", {}},
        {"fantizhognwen_btn_down.png", {}},
        {"jiantizhongwen_btn_up.png", {}},
        {"jiantizhongwen_btn_down.png", {}},
        {"startgame_up_%d.png", {0, 1, 2}},
        {"startgame_down_%d.png", {0, 1, 2}},
        {"continue_up_%d.png", {0, 1, 2}},
        {"continue_down_%d.png", {0, 1, 2}},
        {"continue_gray_%d.png", {0, 1, 2}},
        {"back_btn_up_0.png", {}},
        {"back_btn_down_0.png", {}},
        // settings view
        {"set_background.png", {}},
        {"set_table_bar_0.png", {}},
        {"set_table_bar_1.png", {}},
        {"radio_bg_off.png", {}},
        {"radio_bg_on.png", {}},
        {"radio_circle_on.png", {}},
        {"switch_bg_mask.png", {}},
        {"switch_bg_on.png", {}},
        {"switch_bg_off.png", {}},
        {"switch_circle_on.png", {}},
        {"segmentedUp.png", {}},
        {"segmentedDown.png", {}},
        // confirmation dialog
        {"inquiry_pannel.png", {}},
        {"clear_inquiry_msg_%d.png", {0, 1, 2}},
        {"inquiry_ok_up_%d.png", {0, 1, 2}},
        {"inquiry_ok_down_%d.png", {0, 1, 2}},
        {"inquiry_cancel_up_%d.png", {0, 1}},
        {"inquiry_cancel_down_%d.png", {0, 1}},
        // outside classic mode: statistics, deal codes, sorting the hand, replaying a deal
        {"stats_btn_up.png", {}},
        {"stats_btn_down.png", {}},
        {"key_up.png", {}},
        {"key_down.png", {}},
        {"key_back_up.png", {}},
        {"key_back_down.png", {}},
        {"dealcode_btn_up_%d.png", {0, 1, 2}},
        {"dealcode_btn_down_%d.png", {0, 1, 2}},
        {"dealcode_play_up_%d.png", {0, 1, 2}},
        {"dealcode_play_down_%d.png", {0, 1, 2}},
        {"stats_reset_up_%d.png", {0, 1, 2}},
        {"stats_reset_down_%d.png", {0, 1, 2}},
        {"stats_reset_msg_%d.png", {0, 1, 2}},
        {"replay_up_%d.png", {0}},
        {"replay_down_%d.png", {0}},
        {"sort_value_up_%d.png", {0}},
        {"sort_value_down_%d.png", {0}},
        {"sort_suit_up_%d.png", {0}},
        {"sort_suit_down_%d.png", {0}},
        // sounds
        {"btn.wav", {}},
        {"sel.wav", {}},
        {"error.wav", {}},
        {"out.wav", {}},
        {"pass.wav", {}},
        {"win.mp3", {}},
        {"lose.mp3", {}},
        {"record.mp3", {}},
        {"title.mp3", {}},
        {"ingame.mp3", {}},
    };
    return names;
}

// Builds a fresh vector at each call, so the caller may add to it or reorder it without touching
// the table. A new image whose name is neither in a row nor produced by the loops below is missing
// from the result.
std::vector<std::string> PackagedAssetNames()
{
    std::vector<std::string> out;
    for (const AssetName &a : AssetNamePatterns()) {
        // A plain name goes in without formatting. Its list is empty, so the loop after it adds
        // nothing and the row yields exactly one name.
        if (a.languages.empty())
            out.push_back(a.pattern);
        // One name for each listed index: "quit_inquiry_msg_%d.png" with {0, 1, 2} gives
        // quit_inquiry_msg_0.png, quit_inquiry_msg_1.png and quit_inquiry_msg_2.png.
        for (int language : a.languages)
            out.push_back(Format(a.pattern, language));
    }
    // Suit outside, value inside: the names run from fangpian_3.png to heitao_2.png. The second
    // deck repeats them with "four_" in front.
    for (const char *suit : kSuits)
        for (const char *value : kValues)
            out.push_back(std::string(suit) + "_" + value + ".png");
    // The four-colour deck (an option outside classic mode).
    for (const char *suit : kSuits)
        for (const char *value : kValues)
            out.push_back(std::string("four_") + suit + "_" + value + ".png");
    // Ten images a set, digits 0 to 9, so 40 names; with the two decks the loops add 52 + 52 + 40
    // = 144 names to those of the table.
    for (const char *digits : {"pai_num_%d.png", "jinqian_num_%d.png", "cal_num_hong_%d.png", "cal_num_lan_%d.png"})
        for (int d = 0; d < 10; ++d)
            out.push_back(Format(digits, d));
    return out;
}

} // namespace zarn
