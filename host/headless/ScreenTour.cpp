/*
 * Drives the whole game offscreen through its buttons and keys, saving a numbered PNG at each
 * stop. TourMain parses the options and calls RunTour, which sets up the output folder, a
 * throwaway data folder, the shuffle seed and the harness, then hands over to Tour::run. The stops
 * depend on one another: a step expects the screen the step before it left, so their order
 * matters. A step that fails stores its reason and returns false, which ends the tour and travels
 * back up to TourMain's exit code.
 */
#include "ScreenTour.h"

#include "AppDelegate.h"
#include "ClassicMode.h"
#include "DealCode.h"
#include "GameData.h"
#include "HeadlessRunner.h"
#include "HumanDriver.h"
#include "Match.h"
#include "MatchRules.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "ScreenMeasure.h"
#include "UIMainMenu.h"

#include "zge/Harness.h"
#include "zge/SoundLog.h"
#include "zge/Switch.h"
#include "zge/TableView.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include <unistd.h>

namespace zarn_headless {

namespace {

// Frames for a slide (0.39 s) or a fade (0.6 s) to finish, with a margin.
constexpr int kSlideFrames = 40;
constexpr int kFadeFrames = 45;
constexpr int kMaxFramesPerMatch = 200000;

const char *const kLanguageButton[3] = {"English_btn_up", "fantizhognwen_btn_up", "jiantizhongwen_btn_up"};

// A whole number and nothing else: no spaces before or after it.
bool ParseInt(const std::string &s, long long lo, long long hi, long long &out)
{
    // strtoll would skip leading spaces and read an empty string as 0, so both are refused first.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])))
        return false;
    // strtoll sets errno on overflow but does not clear it, so an old error would spoil a good
    // number.
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // Text left after the digits makes *end non-zero: "12x" and "7 " are refused. out is written
    // only on success.
    if (errno || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// A fresh data folder for the tour, removed at the end: a player's own records are never read.
class TourDataDir
{
public:
    TourDataDir()
    {
        // mkdtemp writes the name into this array, which therefore cannot be a string literal. If
        // it fails, m_dir stays empty, ok() is false and the environment is left alone.
        char tmpl[] = "/tmp/zarn_screens_XXXXXX";
        if (const char *made = mkdtemp(tmpl)) {
            m_dir = made;
            const char *old = std::getenv("ZARN_DATA_DIR");
            m_hadOld = old != nullptr;
            if (old)
                m_old = old;
            setenv("ZARN_DATA_DIR", (m_dir + "/").c_str(), 1);
        }
    }
    ~TourDataDir()
    {
        if (m_dir.empty())
            return;
        if (m_hadOld)
            setenv("ZARN_DATA_DIR", m_old.c_str(), 1);
        else
            unsetenv("ZARN_DATA_DIR");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // A copy's destructor would restore the variable and delete the folder while the first object
    // still uses them.
    TourDataDir(const TourDataDir &) = delete;
    TourDataDir &operator=(const TourDataDir &) = delete;
    bool ok() const { return !m_dir.empty(); }

private:
    std::string m_dir, m_old;
    bool m_hadOld = false;
};

// Holds one walk through the game. saved, measures and sizes may each be null and are borrowed, as
// are the options and the harness, so they must outlive the Tour.
class Tour
{
public:
    Tour(const TourOptions &o, zge::Harness &h, std::vector<std::string> *saved, std::vector<std::string> *measures,
         const ImageTextSizes *sizes)
        : m_o(o), m_h(h), m_saved(saved), m_measures(measures), m_sizes(sizes)
    {
    }

    bool run(std::string *failure);

private:
    bool fail(const std::string &what)
    {
        m_failure = what;
        return false;
    }
    // Saves the frame and, with m_sizes set, measures it before another frame is stepped. The
    // counter rises first, so the first file is 01_first_start.png. The name joins m_saved before
    // the size check, and a screen that falls short is still listed.
    bool shot(const std::string &name)
    {
        char number[16];
        std::snprintf(number, sizeof number, "%02d_", ++m_shots);
        const std::string file = number + name + ".png";
        if (!m_h.saveScreenshot(m_o.outDir + "/" + file))
            return fail("cannot write " + m_o.outDir + "/" + file);
        if (m_saved)
            m_saved->push_back(file);
        if (m_sizes) {
            const SScreenMeasure m = MeasureScreen(*m_sizes);
            if (m_measures)
                m_measures->push_back("measure: " + file + ": " + MeasureLine(m));
            // Phones' minimums; card indices only where the screen stands upright.
            const std::string shortfall = m_o.checkSizes ? MeasureShortfall(m, m_o.height > m_o.width) : std::string();
            if (!shortfall.empty())
                return fail(file + " falls short: " + shortfall);
        }
        return true;
    }
    bool tap(const std::string &image, const std::string &what)
    {
        if (!TapButtonByImage(m_h, image))
            return fail("no " + what + " button (" + image + ") on the screen");
        return true;
    }
    void back() { m_h.keyReleased(zge::KeyCode::Back); }
    bool backToMenu();
    // Opens a panel that drops in by its button, saves it, and closes it with the back key.
    bool panel(const std::string &image, const std::string &what, const std::string &name);
    bool settingsWithSwitchOn(const std::string &name);
    bool tableScreens(const char *mode);
    bool featureScreens();
    bool typeCode(const std::string &code);
    PlayPokerView *waitForTable();
    bool playToSettlement(PlayPokerView *t);
    // The settled table deals its next deal (Ready) and plays until a seat is on turn.
    bool dealNextDeal();

    bool gameOverPanel();

    const TourOptions &m_o;
    zge::Harness &m_h;
    std::vector<std::string> *m_saved;
    std::vector<std::string> *m_measures;
    const ImageTextSizes *m_sizes;
    std::string m_failure;
    int m_shots = 0;
};

// Waits for a menu's choice to bring up the table. The predicate stores what it finds in t, which
// stays null when the 600 frames run out.
PlayPokerView *Tour::waitForTable()
{
    PlayPokerView *t = nullptr;
    m_h.stepUntil([&] { return (t = m_h.findFirstOf<PlayPokerView>()) != nullptr; }, 600);
    return t;
}

// Plays a match to its end, the human's seat by taps and the others by letting frames pass. A
// human turn already takes frames through its taps, so step is called just when the table is
// waiting for something else. The limit therefore counts passes of this loop, not frames.
bool Tour::playToSettlement(PlayPokerView *t)
{
    int frames = 0;
    while (t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER) {
        if (++frames > kMaxFramesPerMatch)
            return fail("the match did not settle");
        const HumanTurn turn = PlayHumanTurn(m_h, t);
        if (turn == HumanTurn::Stuck)
            return fail("the human's turn could not be played through its buttons");
        if (turn == HumanTurn::NotOurTurn)
            m_h.step();
    }
    m_h.step(90);
    return true;
}

bool Tour::dealNextDeal()
{
    PlayPokerView *t = m_h.findFirstOf<PlayPokerView>();
    if (!t || !m_h.tapTag(PlayPokerView::kReadyBtnTag))
        return fail("the settled table shows no ready button");
    // Both states have to pass: the table may still read as settled just after the tap, and then
    // deals. The wait ends with a seat on turn, not necessarily the human's.
    if (!m_h.stepUntil(
            [&] {
                return t->getFrameState() != PlayPokerView::FRAME_DEALING &&
                       t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER;
            },
            kMaxFramesPerMatch))
        return fail("the next deal was not dealt");
    m_h.step(10);
    return true;
}

// Records the human's first turn, the refused play and the settlement, and leaves the settled
// table on the screen for what follows in run. mode goes into the file names and messages and does
// not choose the rules.
bool Tour::tableScreens(const char *mode)
{
    PlayPokerView *t = waitForTable();
    if (!t)
        return fail(std::string("the menu did not lead to the ") + mode + "-mode table");
    // The human's first turn, with the action buttons shown.
    if (!m_h.stepUntil(
            [&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN && t->getActionButtons().size() == 4; },
            kMaxFramesPerMatch))
        return fail(std::string("the ") + mode + "-mode table never reached the human's turn");
    m_h.step(10);
    if (!shot(std::string("table_") + mode))
        return false;
    // Play pressed with nothing raised: the reason it is refused (a cue classic mode has not).
    if (!IsClassicMode()) {
        // TapAction does not ask whether the button is active, which is what lets this press an
        // inactive play.
        if (!TapAction(m_h, t, PlayPokerView::kPlayButton))
            return fail("the table shows no play button");
        m_h.step(20);
        if (!shot(std::string("table_refusal_") + mode))
            return false;
    }
    if (!playToSettlement(t) || !shot(std::string("settlement_") + mode))
        return false;
    return true;
}

bool Tour::panel(const std::string &image, const std::string &what, const std::string &name)
{
    if (!tap(image, what))
        return false;
    m_h.step(kSlideFrames);
    if (!shot(name))
        return false;
    back();
    m_h.step(kSlideFrames);
    return true;
}

// The auto-pass switch turned on for one frame (its caption shows only on that side), then off
// again, so the tables that follow play as before.
bool Tour::settingsWithSwitchOn(const std::string &name)
{
    zge::Switch *sw = m_h.findFirstOf<zge::Switch>([&](zge::Switch *s) { return m_h.isShown(s); });
    if (!sw || !m_h.tapNode(sw))
        return fail("the settings show no auto-pass switch");
    m_h.step(20);
    if (!shot(name))
        return false;
    m_h.tapNode(sw);
    m_h.step(20);
    return true;
}

// Leaves a table for the main menu, whether it is settled, in mid-deal or under a game-over panel.
// The back key raises a question, its OK leaves, and the menu is awaited and then given time to
// settle.
bool Tour::backToMenu()
{
    // A chip match's game-over panel closes first (its return button), then the table is left.
    if (PlayPokerView *t = m_h.findFirstOf<PlayPokerView>(); t && t->getGameoverPannel()) {
        if (!tap("gameover_return_up", "the game-over panel's return"))
            return false;
        m_h.stepUntil([&] { return t->getGameoverPannel() == nullptr; }, 120);
    }
    back();
    m_h.step(kFadeFrames);
    if (!tap("inquiry_ok_up", "OK"))
        return false;
    UIMainMenu *menu = nullptr;
    m_h.stepUntil([&] { return (menu = m_h.findFirstOf<UIMainMenu>()) != nullptr; }, 600);
    if (!menu)
        return fail("leaving the table did not lead back to the main menu");
    m_h.step(kFadeFrames + 30);
    return true;
}

// Starts the game and visits the screens in a fixed order: first start, menu panels, settings, a
// free-mode table, a chip-mode table, then the optional endings. Each stretch leaves the menu or a
// table ready for the next.
bool Tour::run(std::string *failure)
{
    auto done = [&](bool ok) {
        if (!ok && failure)
            *failure = m_failure;
        return ok;
    };
    AppDelegate app;
    if (!m_h.launch(app))
        return done(fail("the application did not start"));
    m_h.step(kFadeFrames);
    if (!shot("first_start"))
        return done(false);

    if (!tap(kLanguageButton[m_o.language], "language"))
        return done(false);
    m_h.step(2 * kFadeFrames + 30);
    if (!shot("main_menu"))
        return done(false);

    if (!panel("help_up", "help", "help") || !panel("chipmode_btn_up", "chip mode", "chip_panel"))
        return done(false);

    if (!tap("set_btn_up", "settings"))
        return done(false);
    m_h.step(kSlideFrames);
    if (!shot("settings") || !settingsWithSwitchOn("settings_switch_on"))
        return done(false);
    // The rows below the fold: contact, sharing, version.
    if (zge::TableView *rows = m_h.findFirstOf<zge::TableView>([&](zge::TableView *v) { return m_h.isShown(v); })) {
        const float start = rows->getStartOffset();
        // Jumps to whichever end the list did not start at: with offsets from -300 to 0 and a
        // start at 0, it goes to -300.
        rows->setContainerOffset(start == rows->getMaxOffset() ? rows->getMinOffset() : rows->getMaxOffset());
        m_h.step(2);
        if (!shot("settings_end"))
            return done(false);
        // Back to the start, because the search for the clear-data row looks there first.
        rows->setContainerOffset(start);
        m_h.step(2);
    }
    // The clear-data row asks first; cancel keeps the records. Rows a phone's height cannot
    // show at once are scrolled to.
    auto clearRowShown = [&] {
        // The row is known by its cell tag 6. isShown is part of the test because a cell scrolled
        // out of the window could not be tapped.
        return m_h.findFirst(
            [&](zge::Node *n) { return dynamic_cast<zge::TableViewCell *>(n) && n->getTag() == 6 && m_h.isShown(n); });
    };
    zge::Node *clearRow = clearRowShown();
    if (!clearRow) {
        if (zge::TableView *rows = m_h.findFirstOf<zge::TableView>([&](zge::TableView *v) { return m_h.isShown(v); })) {
            rows->setContainerOffset(rows->getStartOffset() == rows->getMaxOffset() ? rows->getMinOffset()
                                                                                    : rows->getMaxOffset());
            m_h.step(2);
            clearRow = clearRowShown();
        }
    }
    if (!clearRow || !m_h.tapNode(clearRow))
        return done(fail("the settings show no clear-data row"));
    m_h.step(kFadeFrames);
    if (!shot("confirm_clear"))
        return done(false);
    if (!tap("inquiry_cancel_up", "cancel"))
        return done(false);
    m_h.step(kFadeFrames);
    back();
    m_h.step(kSlideFrames);

    if (!tap("freemode_btn_up", "free mode"))
        return done(false);
    if (!tableScreens("free"))
        return done(false);
    if (!tap("set_btn_up", "table settings"))
        return done(false);
    m_h.step(kSlideFrames);
    if (!shot("table_settings") || !settingsWithSwitchOn("table_settings_switch_on"))
        return done(false);
    // The first back closes the settings, the second raises the question about leaving, which is
    // answered with cancel so the table stays.
    back();
    m_h.step(kSlideFrames);
    back();
    m_h.step(kFadeFrames);
    if (!shot("confirm_quit"))
        return done(false);
    if (!tap("inquiry_cancel_up", "cancel"))
        return done(false);
    m_h.step(kFadeFrames);
    // Outside classic mode a deal left mid-way is kept: the menu then offers "Resume" for it.
    const bool resume = !IsClassicMode();
    // The table is settled here, so a further deal must be under way before leaving, or there
    // would be nothing to resume.
    if (resume && !dealNextDeal())
        return done(false);
    if (!backToMenu())
        return done(false);
    if (resume && !shot("main_menu_resume"))
        return done(false);

    if (!tap("chipmode_btn_up", "chip mode"))
        return done(false);
    m_h.step(kSlideFrames);
    if (!tap("startgame_up", "start"))
        return done(false);
    if (!tableScreens("chip"))
        return done(false);
    // Both endings begin with backToMenu, so they need a table on the screen and can follow one
    // another; the game-over panel left by the first is closed there.
    if (m_o.gameOver && !gameOverPanel())
        return done(false);
    if (m_o.features && !m_o.classic && !featureScreens())
        return done(false);
    return done(true);
}

// Types a code through the keyboard, one key for one character, skipping characters that have no
// key. The result is true whatever happens, so that calls can be chained with the screenshots.
bool Tour::typeCode(const std::string &code)
{
    for (char c : code) {
        const zge::KeyCode key = (c >= '0' && c <= '9') ? zge::digitKey(c) : zge::letterKey(c);
        if (key == zge::KeyCode::Unknown)
            continue;
        m_h.typeKey(key);
    }
    m_h.step(2);
    return true;
}

// A deal (its shuffle key) in which the human holds the 3 of diamonds, and so leads first.
std::uint32_t DealTheHumanLeads(std::uint64_t seed)
{
    // Tries match seeds in order until one fits, so the same tour seed gives the same deal. The
    // human holds 13 of the 52 cards, so about one deal in four fits and the search is short.
    for (std::uint64_t i = 0;; ++i) {
        // The deal is rebuilt from the 32-bit key, not from the match seed, because the key is
        // what the deal code carries.
        const std::uint32_t key = zarn::DealKeyOfSeed(MatchSeed(seed, i));
        const VecCard supply = CMatch::ShuffledSupply(zarn::SeedOfDealKey(key));
        // The human's 13 cards are taken from the end of the supply, every fourth one: indices 51,
        // 47, 43 down to 3.
        for (int j = 0; j < 13; ++j)
            if (supply[51 - 4 * j] == SCard(0, 0))
                return key;
    }
}

// Starts from a table and visits the statistics, the typed deal, the hint, the sort, the player's
// options and a chip match near its end. It ends on the game-over panel with its summary. What one
// part leaves behind is used by the next: the typed deal supplies the table on which the hint, the
// sort and the four-colour deck are shown.
bool Tour::featureScreens()
{
    if (!backToMenu() || !shot("features_main_menu"))
        return false;
    // The statistics of the two deals the tour played, and the reset's question (cancelled).
    if (!tap("stats_btn_up", "statistics"))
        return false;
    m_h.step(kSlideFrames);
    if (!shot("features_statistics") || !tap("stats_reset_up", "reset"))
        return false;
    m_h.step(kFadeFrames);
    if (!shot("features_statistics_reset") || !tap("inquiry_cancel_up", "cancel"))
        return false;
    m_h.step(kFadeFrames);
    back();
    m_h.step(kSlideFrames);

    // A deal code typed on the keyboard: half of it, then a mistyped one, then the right one.
    const std::string code = zarn::FormatDealCode(DealTheHumanLeads(m_o.seed));
    std::string plain;
    for (char c : code)
        if (c != '-')
            plain += c;
    if (!tap("dealcode_btn_up", "deal code"))
        return false;
    m_h.step(kSlideFrames);
    if (!shot("features_deal_code") || !typeCode(plain.substr(0, 5)) || !shot("features_deal_code_typing"))
        return false;
    std::string typo = plain.substr(5);
    // Guarantees a wrong character: Z, or Y where the right one is Z.
    typo[0] = typo[0] == 'Z' ? 'Y' : 'Z';
    if (!typeCode(typo) || !shot("features_deal_code_mistyped"))
        return false;
    // Three deletions and substr(5) fit a code of eight characters without its dashes: five stay
    // and the last three are typed again. Another code length would need other numbers here.
    for (int i = 0; i < 3; ++i)
        m_h.typeKey(zge::KeyCode::Backspace);
    if (!typeCode(plain.substr(5)) || !tap("dealcode_play_up", "play this deal"))
        return false;

    // That deal at the table: the human leads; the hint raises the seats' own lead, then the next.
    PlayPokerView *t = waitForTable();
    if (!t)
        return fail("the deal code did not lead to the table");
    if (!m_h.stepUntil(
            [&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN && t->getActionButtons().size() == 4; },
            kMaxFramesPerMatch))
        return fail("the deal of the code never reached the human's turn");
    // Proves that the typed characters, not the tour's seed, chose the deal.
    if (t->getDealCode() != code)
        return fail("the table dealt " + t->getDealCode() + ", not " + code);
    m_h.step(10);
    if (!m_h.tapNode(t->getActionButtons()[PlayPokerView::kPromptButton]))
        return fail("no hint button");
    m_h.step(3);
    if (!shot("features_hint_lead") || !m_h.tapNode(t->getActionButtons()[PlayPokerView::kPromptButton]))
        return false;
    m_h.step(3);
    if (!shot("features_hint_lead_next"))
        return false;
    if (!m_h.tapNode(t->getSortButton()))
        return fail("no sort control");
    m_h.step(3);
    if (!shot("features_by_suit"))
        return false;

    // The player's options from the table's settings: the four-colour deck.
    if (!tap("set_btn_up", "table settings"))
        return false;
    m_h.step(kSlideFrames);
    // Its last row, scrolled into the window where the rows are taller than the window holds.
    if (zge::TableView *rows = m_h.findFirstOf<zge::TableView>([&](zge::TableView *v) { return m_h.isShown(v); })) {
        const float start = rows->getStartOffset();
        rows->setContainerOffset(start == rows->getMinOffset() ? rows->getMaxOffset() : rows->getMinOffset());
        m_h.step(2);
    }
    zge::Node *more = m_h.findFirst(
        [&](zge::Node *n) { return dynamic_cast<zge::TableViewCell *>(n) && n->getTag() == 5 && m_h.isShown(n); });
    if (!more || !m_h.tapNode(more))
        return fail("the settings show no row of the player's options");
    m_h.step(kSlideFrames);
    if (!shot("features_player_options"))
        return false;
    // Another OptionView may lie underneath with a switch of its own. The page is therefore picked
    // by isPlayerOptionsPage, and the switch is searched for under that page alone.
    OptionView *page = m_h.findFirstOf<OptionView>([](OptionView *v) { return v->isPlayerOptionsPage(); });
    zge::Switch *four = page ? m_h.findFirstOf<zge::Switch>({}, page) : nullptr;
    if (!four)
        return fail("the player's options show no four-colour switch");
    if (!m_h.tapNode(four))
        return fail("the four-colour switch cannot be tapped");
    m_h.step(20);
    back();
    m_h.step(kSlideFrames);
    back();
    m_h.step(kSlideFrames);
    if (!shot("features_four_colour"))
        return false;
    // The hint's cards down again before the human's seat plays on.
    if (IsActionActive(t, PlayPokerView::kReselectButton))
        TapAction(m_h, t, PlayPokerView::kReselectButton);
    if (!playToSettlement(t) || !shot("features_settlement_replay"))
        return false;

    // A chip match near its end, continued: its summary when a seat runs out of chips.
    if (!backToMenu())
        return false;
    if (UIMainMenu *menu = m_h.findFirstOf<UIMainMenu>()) {
        // Gives the seats 64, 62, 60 and 58 chips, so that one of them can run out within the
        // deals allowed below. They are saved before the chip panel is opened, whose continue
        // takes up the saved match.
        for (int p = 0; p < 4; ++p)
            menu->m_pGameData->m_nChip[p] = 64 - 2 * p;
        menu->m_pGameData->SaveChipmodeData();
    }
    if (!tap("chipmode_btn_up", "chip mode"))
        return false;
    m_h.step(kSlideFrames);
    if (!tap("continue_up", "continue"))
        return false;
    t = waitForTable();
    if (!t)
        return fail("continue did not lead to the chip table");
    // The table opens settled until its first deal starts.
    m_h.stepUntil([&] { return t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER; }, 600);
    // Thirty deals are the limit. The panel is tested after the settlement as well as here,
    // because a finished chip match is not asked for a ready button.
    for (int deal = 0; deal < 30 && !t->getGameoverPannel(); ++deal) {
        if (!playToSettlement(t))
            return false;
        if (t->getGameoverPannel())
            break;
        zge::Node *ready = m_h.findByTag(PlayPokerView::kReadyBtnTag, t);
        if (!ready || !m_h.tapNode(ready))
            return fail("no ready button after a chip deal");
        // Without this wait playToSettlement could find the old settlement and return at once.
        m_h.stepUntil([&] { return t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER; }, 600);
    }
    if (!t->getGameoverPannel() || !t->getChipMatchSummary())
        return fail("the chip match did not end with its summary");
    m_h.step(kFadeFrames);
    return shot("features_chip_summary");
}

// A chip match whose computer seats hold one chip each: whoever loses it ends the chip match.
bool Tour::gameOverPanel()
{
    if (!backToMenu())
        return false;
    UIMainMenu *menu = m_h.findFirstOf<UIMainMenu>();
    if (!menu || !menu->m_pGameData)
        return fail("no main menu to start the last chip match from");
    // Seats 1 to 3 get one chip; seat 0 keeps what the chip match before it left.
    for (int p = 1; p < 4; ++p)
        menu->m_pGameData->m_nChip[p] = 1;
    menu->m_pGameData->SaveChipmodeData();
    if (!tap("chipmode_btn_up", "chip mode"))
        return false;
    m_h.step(kSlideFrames);
    if (!tap("continue_up", "continue"))
        return false;
    PlayPokerView *t = waitForTable();
    if (!t)
        return fail("the chip panel's continue did not lead to the table");
    // The table opens settled until its deal starts.
    if (!m_h.stepUntil([&] { return t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER; }, 600))
        return fail("the last chip match was not dealt");
    // One deal has to be enough, so there is no loop over deals as in featureScreens.
    if (!playToSettlement(t))
        return false;
    if (!t->getGameoverPannel())
        return fail("the chip match did not end with its game-over panel");
    m_h.step(kFadeFrames);
    return shot("gameover");
}

} // namespace

// Reads the options from left to right into out, where a repeated one overwrites the earlier
// value. On failure out may be partly filled, and error, if given, holds the reason.
bool ParseTourOptions(const std::vector<std::string> &args, TourOptions &out, std::string *error)
{
    auto bad = [&](const std::string &why) {
        if (error)
            *error = why;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it as
        // an option. Fails when the option comes last.
        auto value = [&](std::string &v) {
            if (i + 1 >= args.size())
                return false;
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--classic") {
            out.classic = true;
        } else if (a == "--features") {
            out.features = true;
        } else if (a == "--gameover") {
            out.gameOver = true;
        } else if (a == "--measure") {
            out.measure = true;
        } else if (a == "--check-sizes") {
            out.checkSizes = true;
        } else if (a == "--text-sizes") {
            if (!value(v) || v.empty())
                return bad("--text-sizes needs a file");
            out.textSizes = v;
        } else if (a == "--density") {
            char *end = nullptr;
            // end stays null when no value follows. An empty value leaves d at 0, which the range
            // refuses, and the negated range also refuses NaN.
            const double d = value(v) ? std::strtod(v.c_str(), &end) : 0;
            if (!end || *end != '\0' || !(d >= 0.5 && d <= 8))
                return bad("--density wants a number from 0.5 to 8");
            out.density = static_cast<float>(d);
        } else if (a == "--out") {
            if (!value(v) || v.empty())
                return bad("--out needs a folder");
            out.outDir = v;
        } else if (a == "--language") {
            if (!value(v) || !ParseInt(v, 0, 2, n))
                return bad("--language wants 0, 1 or 2");
            out.language = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, 0, (1LL << 62), n))
                return bad("--seed wants a whole number");
            out.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--size") {
            long long w = 0, h = 0;
            // Splits at the first x: 1280x720 gives x = 4, then 1280 and 720. A second x stays in
            // the height, where ParseInt refuses it.
            const size_t x = value(v) ? v.find_first_of("xX") : std::string::npos;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 320, 8192, w) ||
                !ParseInt(v.substr(x + 1), 240, 8192, h))
                return bad("--size wants WIDTHxHEIGHT (320x240 to 8192x8192)");
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else {
            return bad("unknown option " + a);
        }
    }
    // Help needs no folder, though a bad option beside it is still an error.
    if (!out.help && out.outDir.empty())
        return bad("--out DIR is required");
    return true;
}

const char *TourUsage()
{
    return "Usage: zarn_screens --out DIR [--size WxH] [--language 0|1|2] [--classic] [--seed S]\n"
           "                    [--density D] [--gameover] [--measure] [--check-sizes] [--text-sizes FILE]\n"
           "                    [--features]\n"
           "Walks every screen of the game offscreen and saves one PNG per screen into DIR.\n"
           "  --size WxH       frame size (default 1280x720)\n"
           "  --language L     0 English, 1 traditional Chinese, 2 simplified Chinese (default 0)\n"
           "  --classic        the table without the desktop's extra cues\n"
           "  --seed S         the deals (default 1)\n"
           "  --density D      frame pixels per screen point (default 1; a phone's is 2 or 3)\n"
           "  --gameover       also end a chip match and save its game-over panel\n"
           "  --measure        print each screen's smallest touch target, text and card index, in points\n"
           "  --check-sizes    fail when a screen has a touch target under 44 points or text under 12\n"
           "                   (card indices under 16 on a screen taller than wide)\n"
           "  --text-sizes F   the images' text sizes (default: tools/art/text-sizes.txt of the source tree)\n"
           "  --features       then the screens of what the desktop adds outside classic mode\n";
}

// Prepares everything a tour touches, runs it and returns whether it reached the end. saved and
// measures are filled as it goes, so they hold the screens up to a failure. Folders and size table
// come before the harness, and a bad path is reported without starting the game.
bool RunTour(const TourOptions &o, std::vector<std::string> *saved, std::string *failure,
             std::vector<std::string> *measures)
{
    std::error_code ec;
    std::filesystem::create_directories(o.outDir, ec);
    if (ec) {
        if (failure)
            *failure = "cannot create " + o.outDir + ": " + ec.message();
        return false;
    }
    // Declared before the harness, so it is destroyed after it: the folder is there for as long as
    // the game runs.
    TourDataDir data;
    if (!data.ok()) {
        if (failure)
            *failure = "cannot create a data folder under /tmp";
        return false;
    }
    ImageTextSizes sizes;
    if (o.measure || o.checkSizes) {
#ifdef ZARN_TEXT_SIZES
        const std::string file = o.textSizes.empty() ? std::string(ZARN_TEXT_SIZES) : o.textSizes;
#else
        const std::string file = o.textSizes;
#endif
        std::string error;
        if (!sizes.load(file, &error)) {
            if (failure)
                *failure = error + " (--text-sizes names the images' text sizes)";
            return false;
        }
    }
    // Mode and seed are set before the application starts, so its first deal already follows them.
    SetClassicMode(o.classic);
    PlayPokerView::setShuffleSeed(o.seed);
    const zge::SoundLogOff quiet;
    bool ok = false;
    {
        zge::Harness h(o.width, o.height, true, o.density);
        if (!h.ok()) {
            if (failure)
                *failure = "the offscreen backend did not start: " + h.error();
            return false;
        }
        // An empty table means that no measuring was asked for, since load refuses a file without
        // sizes; the null turns measuring off in shot.
        Tour tour(o, h, saved, measures, sizes.empty() ? nullptr : &sizes);
        ok = tour.run(failure);
    }
    PlayPokerView::clearShuffleSeed();
    return ok;
}

// Exit codes: 0 for a finished tour or help, 1 for a tour that failed, 2 for bad arguments.
int TourMain(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    TourOptions o;
    std::string error;
    if (!ParseTourOptions(args, o, &error)) {
        err << "zarn_screens: " << error << "\n" << TourUsage();
        return 2;
    }
    if (o.help) {
        out << TourUsage();
        return 0;
    }
    std::vector<std::string> saved, measures;
    std::string failure;
    bool ok = false;
    {
        QuietStdout quiet;
        ok = RunTour(o, &saved, &failure, &measures);
    }
    // Printed after a failure too, so the last name shows how far the tour came.
    for (const std::string &f : saved)
        out << o.outDir << "/" << f << "\n";
    // --check-sizes alone gathers the measures as well but does not print them.
    if (o.measure)
        for (const std::string &m : measures)
            out << m << "\n";
    if (!ok) {
        err << "zarn_screens: " << failure << "\n";
        return 1;
    }
    return 0;
}

} // namespace zarn_headless
