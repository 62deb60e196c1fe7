/*
 * Drives the game's own screens through the harness: from the main menu to a table, out of it
 * again, and through the settings opened on it. The steps tap a button and then run frames until
 * the expected screen has come or gone; a missing button or a wait that runs out ends the function
 * with a reason in `why`. EnterTable hands out the table pointer the other two work on, and after
 * LeaveTable succeeds a new one has to come from EnterTable.
 */
#include "Detours.h"

#include "ClassicMode.h"
#include "HumanDriver.h"
#include "OptionView.h"
#include "UIMainMenu.h"

#include "zge/Switch.h"
#include "zge/TableView.h"

namespace zarn_headless {

namespace {

constexpr int kScreenWait = 600; // frames: ten seconds of the game's time

template <class T>
std::vector<T *> allUnder(zge::Harness &h, zge::Node *root)
{
    std::vector<T *> out;
    // The static_cast relies on the filter: only nodes whose dynamic_cast to T succeeded get this
    // far.
    for (zge::Node *n : h.findAll([](zge::Node *n) { return dynamic_cast<T *>(n) != nullptr; }, root))
        out.push_back(static_cast<T *>(n));
    return out;
}

} // namespace

bool EnterTable(zge::Harness &h, int mode, bool continueChip, PlayPokerView *&table, std::string &why)
{
    // Cleared first, so each failing return leaves the caller with null rather than an earlier
    // table.
    table = nullptr;
    // Waiting for the old table to go matters as much as the menu's return: the search at the end
    // takes the first table it finds and could otherwise pick the one being left.
    if (!h.stepUntil([&] { return h.findFirstOf<UIMainMenu>() && !h.findFirstOf<PlayPokerView>(); }, kScreenWait)) {
        why = "the main menu did not come back";
        return false;
    }
    h.step(40);
    // A deal kept for this mode: its button reads "Resume" and comes back to it.
    const UIMainMenu *menu = h.findFirstOf<UIMainMenu>();
    // A kept deal of this mode goes first, and `continueChip` has no effect then; one kept for the
    // other mode is passed over.
    if (menu && menu->getKeptDealMode() == mode) {
        if (!TapButtonByImage(h, "resume_btn_up")) {
            why = "the main menu shows no resume button for the deal it keeps";
            return false;
        }
    } else if (mode == 1) {
        if (!TapButtonByImage(h, "chipmode_btn_up")) {
            why = "the main menu shows no chip-mode button";
            return false;
        }
        h.step(30);
        // Continuing is tried only when asked for, and a panel without that button falls back to a
        // new match. A true return therefore does not tell which of the two happened.
        const bool continued = continueChip && TapButtonByImage(h, "continue_up");
        if (!continued && !TapButtonByImage(h, "startgame_up")) {
            why = "the chip-mode panel shows no start button";
            return false;
        }
    } else if (!TapButtonByImage(h, "freemode_btn_up")) {
        why = "the main menu shows no free-mode button";
        return false;
    }
    // The result of the wait can be ignored because `table` is assigned inside the condition and
    // stays null when the 300 frames run out.
    h.stepUntil([&] { return (table = h.findFirstOf<PlayPokerView>()) != nullptr; }, 300);
    if (!table) {
        why = "the main menu did not lead to the table";
        return false;
    }
    return true;
}

bool LeaveTable(zge::Harness &h, PlayPokerView *table, std::string &why)
{
    // An open game-over panel takes every click (not in classic mode): back to the table first.
    if (zge::Node *panel = table->getGameoverPannel(); panel && !IsClassicMode()) {
        const std::vector<zge::Button *> buttons = allUnder<zge::Button>(h, panel);
        // The first button found under the panel is taken for the return button; the panel's
        // disappearance is what confirms it.
        if (buttons.empty() || !h.tapNode(buttons.front()) ||
            !h.stepUntil([&] { return table->getGameoverPannel() == nullptr; }, kScreenWait)) {
            why = "the game-over panel did not close through its return button";
            return false;
        }
    }
    if (!table->getExitButton() || !h.tapNode(table->getExitButton())) {
        why = "the table shows no exit button";
        return false;
    }
    // The condition itself does the tapping: it is tried until the button is there and the tap
    // succeeds, which also ends the wait, so OK is not tapped twice.
    if (!h.stepUntil([&] { return TapButtonByImage(h, "inquiry_ok_up"); }, kScreenWait)) {
        why = "the leave dialog shows no OK button";
        return false;
    }
    if (!h.stepUntil([&] { return h.findFirstOf<PlayPokerView>() == nullptr; }, kScreenWait)) {
        why = "the table did not close after OK";
        return false;
    }
    return true;
}

bool VisitSettings(zge::Harness &h, PlayPokerView *table, bool flipAutoPass, int language, std::string &why)
{
    if (!table->getSetButton() || !h.tapNode(table->getSetButton())) {
        why = "the table shows no settings button";
        return false;
    }
    OptionView *view = nullptr;
    // The view alone is not enough: its rows are used below, so the wait also needs getTable() to
    // be non-null.
    if (!h.stepUntil([&] { return (view = h.findFirstOf<OptionView>()) != nullptr && view->getTable(); },
                     kScreenWait)) {
        why = "the settings button opened no settings view";
        return false;
    }
    h.step(40); // the view slides down
    zge::TableView *rows = view->getTable();
    if (flipAutoPass) {
        // Rows are addressed by position. Requiring exactly one switch in row 2 turns a changed
        // row order into an error in most cases instead of a tap on another control.
        const std::vector<zge::Switch *> sw = allUnder<zge::Switch>(h, rows->cellAtIndex(2));
        if (sw.size() != 1 || !h.tapNode(sw[0])) {
            why = "the settings show no auto-pass switch";
            return false;
        }
        h.step(12);
    }
    if (language >= 0) {
        // `language` is the index of the button in row 4, so the caller must keep it at 2 or
        // below; a negative value skips the step.
        const std::vector<zge::Button *> seg = allUnder<zge::Button>(h, rows->cellAtIndex(4));
        if (seg.size() != 3 || !h.tapNode(seg[static_cast<size_t>(language)])) {
            why = "the settings show no language choice";
            return false;
        }
        h.step(1);
    }
    h.keyReleased(zge::KeyCode::Back);
    if (!h.stepUntil([&] { return h.findFirstOf<OptionView>() == nullptr; }, kScreenWait)) {
        why = "the settings view did not close with the back key";
        return false;
    }
    return true;
}

} // namespace zarn_headless
