// The table from the keyboard: the hand's focus marker and its keys, the action keys through
// the buttons' own handlers (an inactive one answers with its error sound alone), Tab onto
// the buttons and back, the marker absent in classic mode, a click after a resize, pointer
// motion that redraws only when it changes the button under the pointer; where the focus goes
// outside the human's turn (held by the table, Ready, the game-over panel, which alone takes
// input while open), and Escape on the leave dialog.
#include "Cards.h"
#include "ClassicMode.h"
#include "ConfirmView.h"
#include "GameData.h"
#include "HumanDriver.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/Harness.h"
#include "zge/KeyboardFocus.h"
#include "zge/SceneChanges.h"
#include "zge/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using zarn_headless::CardTapPoint;
using zarn_headless::IsActionActive;
using zarntest::Cards;
using zge::KeyCode;

// The human leads holding 3D; left to right its hand reads KS QH JH 10H 9D ... 3C 3D.
class TableKeys : public ::testing::Test
{
protected:
    void start(bool draw = false)
    {
        PlayPokerView::setShuffleSeed(99);
        m_h = std::make_unique<zge::Harness>(1280, 720, draw);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        zge::View *view = zge::Director::getInstance()->getView();
        view->setDesignFollowsFrame(true); // as the application sets it up
        zge::KeyboardFocus::instance().enable();
        m_t = zarn_test::StartTable(*m_h, 0);
        ASSERT_NE(m_t, nullptr);
        m_t->setNextSupply(zarn_test::HumanLeadsSupply());
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        m_h->clearSounds();
    }
    void TearDown() override
    {
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
        SetClassicMode(false);
    }
    std::string focusedCard() const
    {
        zge::Sprite *s = m_t->getHandFocusSprite();
        for (const auto &e : m_t->getSeatViews(0).m_mapHandSprite)
            if (e.second == s)
                return zarntest::CardToString(e.first);
        return "";
    }
    std::set<std::string> raisedCards() const
    {
        std::set<std::string> out;
        for (const auto &e : m_t->getSeatViews(0).m_mapHandSprite)
            if (e.second->getTag() == PlayPokerView::kTagRaised)
                out.insert(zarntest::CardToString(e.first));
        return out;
    }
    std::vector<std::string> soundNames() const
    {
        std::vector<std::string> out;
        for (const zge::SoundRecord &r : m_h->sounds())
            out.push_back(r.name);
        return out;
    }

    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    PlayPokerView *m_t = nullptr;
};

TEST_F(TableKeys, ArrowsMoveTheMarkerUpAndSpaceRaiseDownLowersEnterPlays)
{
    start();
    EXPECT_TRUE(zge::KeyboardFocus::instance().isParked()) << "the hand has the keys on the human's turn";
    EXPECT_EQ(focusedCard(), "KS") << "the leftmost card first";
    EXPECT_NE(m_h->findByTag(PlayPokerView::kHandMarkerTag), nullptr);
    m_h->typeKey(KeyCode::Left);
    EXPECT_EQ(focusedCard(), "KS") << "no wrap at the ends";
    for (int i = 0; i < 12; ++i)
        m_h->typeKey(KeyCode::Right);
    EXPECT_EQ(focusedCard(), "3D");
    m_h->typeKey(KeyCode::Right);
    EXPECT_EQ(focusedCard(), "3D");

    m_h->typeKey(KeyCode::Up);
    EXPECT_EQ(raisedCards(), (std::set<std::string>{"3D"}));
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"sel.wav"})) << "the touch's own handler and sound";
    m_h->typeKey(KeyCode::Space);
    EXPECT_TRUE(raisedCards().empty()) << "Space raises and lowers";
    m_h->typeKey(KeyCode::Space);
    m_h->typeKey(KeyCode::Left);
    m_h->typeKey(KeyCode::Down);
    EXPECT_EQ(raisedCards(), (std::set<std::string>{"3D"})) << "Down on a lowered card does nothing";
    m_h->typeKey(KeyCode::Right);
    m_h->typeKey(KeyCode::Down);
    EXPECT_TRUE(raisedCards().empty());
    m_h->typeKey(KeyCode::Down);
    EXPECT_TRUE(raisedCards().empty());

    m_h->typeKey(KeyCode::Up);
    ASSERT_TRUE(IsActionActive(m_t, PlayPokerView::kPlayButton));
    m_h->typeKey(KeyCode::Enter);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
    EXPECT_EQ(m_t->getDeskCard(), Cards("3D"));
    EXPECT_TRUE(m_t->getActionButtons().empty());
    EXPECT_EQ(m_t->getHandFocusSprite(), nullptr) << "no marker outside the human's turn";
    EXPECT_FALSE(zge::KeyboardFocus::instance().isParked());
}

TEST_F(TableKeys, AnInactiveButtonsKeyGivesTheErrorSoundAndNothingElse)
{
    SetClassicMode(true); // the rules' lead, where Hint is inactive
    start();
    // Leading with nothing raised: hint, reset, pass and play are all inactive.
    const struct
    {
        KeyCode key;
        int button;
    } cases[] = {{KeyCode::P, PlayPokerView::kPassButton},
                 {KeyCode::H, PlayPokerView::kPromptButton},
                 {KeyCode::R, PlayPokerView::kReselectButton},
                 {KeyCode::Enter, PlayPokerView::kPlayButton}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.key));
        ASSERT_FALSE(IsActionActive(m_t, c.button));
        m_h->clearSounds();
        m_h->typeKey(c.key);
        m_h->step(5);
        EXPECT_EQ(soundNames(), (std::vector<std::string>{"error.wav"}));
        EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN);
        EXPECT_EQ(m_t->getActionButtons().size(), 4u);
        EXPECT_EQ(m_t->getSeat(0)->GetHandCardNum(), 13);
        EXPECT_TRUE(raisedCards().empty());
    }
    // Active now: R resets through its button.
    m_h->typeKey(KeyCode::Left);
    m_h->typeKey(KeyCode::Up);
    ASSERT_TRUE(IsActionActive(m_t, PlayPokerView::kReselectButton));
    m_h->clearSounds();
    m_h->typeKey(KeyCode::R);
    EXPECT_TRUE(raisedCards().empty());
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"sel.wav"}));
}

TEST_F(TableKeys, HintAndPassWhenFollowing)
{
    start();
    for (int i = 0; i < 12; ++i)
        m_h->typeKey(KeyCode::Right);
    m_h->typeKey(KeyCode::Up);
    m_h->typeKey(KeyCode::Enter); // 3D led
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 2000));
    ASSERT_FALSE(m_t->getDeskCard().empty());
    m_h->clearSounds();
    m_h->typeKey(KeyCode::H);
    if (IsActionActive(m_t, PlayPokerView::kPromptButton))
        EXPECT_FALSE(raisedCards().empty()) << "the hint raises its suggestion";
    else
        EXPECT_EQ(soundNames(), (std::vector<std::string>{"error.wav"}));
    const int before = m_t->getSeat(0)->GetHandCardNum();
    m_h->typeKey(KeyCode::P);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PASS);
    EXPECT_EQ(m_t->getSeat(0)->GetHandCardNum(), before);
}

TEST_F(TableKeys, TabTakesTheFocusOntoTheButtonsAndBackToTheHand)
{
    SetClassicMode(true); // the rules' buttons: Hint inactive when leading, no sort control
    start();
    zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
    m_h->typeKey(KeyCode::Tab);
    ASSERT_FALSE(focus.isParked());
    EXPECT_EQ(m_t->getHandFocusSprite(), nullptr) << "the marker goes while a button has the focus";
    EXPECT_EQ(focus.focused(), m_t->getActionButtons()[PlayPokerView::kPromptButton])
        << "the action buttons before the corner icons";
    // Enter and Space are the button's now: the inactive hint answers with its error sound.
    m_h->clearSounds();
    m_h->typeKey(KeyCode::Enter);
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"error.wav"}));
    EXPECT_TRUE(raisedCards().empty());
    m_h->typeKey(KeyCode::Right);
    EXPECT_EQ(focus.focused(), m_t->getActionButtons()[PlayPokerView::kReselectButton])
        << "arrows move between the buttons";
    // Shift+Tab back past the first control returns to the hand.
    m_h->typeKey(KeyCode::Tab, zge::kModShift);
    m_h->typeKey(KeyCode::Tab, zge::kModShift);
    EXPECT_TRUE(focus.isParked());
    EXPECT_EQ(focusedCard(), "KS");
}

TEST_F(TableKeys, ClassicModeDrawsNoMarkerButTheKeysWork)
{
    SetClassicMode(true);
    start();
    EXPECT_EQ(m_h->findByTag(PlayPokerView::kHandMarkerTag), nullptr);
    m_h->typeKey(KeyCode::Up);
    EXPECT_EQ(raisedCards(), (std::set<std::string>{"KS"}));
}

// Moving the pointer counts as a change of the scene (a frame to draw) only when the button
// under it changes: never over empty table space, and never in classic mode (no hover look).
// A checked run proves every frame not drawn looked like the scene.
TEST_F(TableKeys, PointerMotionIsAChangeOnlyWhenTheHoveredButtonChanges)
{
    for (bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "with the hover look");
        SetClassicMode(classic);
        start(true);
        zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
        focus.setIndicatorsShown(!classic); // as the application sets it up
        m_h->setCheckSkippedFrames(true);
        m_h->step(1);
        zge::Button *play = m_t->getActionButtons()[PlayPokerView::kPlayButton];
        const zge::Rect box = play->getWorldBoundingBox();
        using K = zge::InputEvent::Kind;
        const struct
        {
            const char *what;
            zge::InputEvent motion;
            zge::Control *hovered;
            bool changes;
        } cases[] = {
            {"over empty table space", {K::Hover, {640, 420}}, nullptr, false},
            {"across empty table space", {K::Hover, {400, 460}}, nullptr, false},
            {"onto the play button", {K::Hover, {box.getMidX(), box.getMidY()}}, play, !classic},
            {"within the play button", {K::Hover, {box.getMidX() + 3, box.getMidY() - 2}}, play, false},
            {"off the button onto empty space", {K::Hover, {640, 420}}, nullptr, !classic},
            {"out of the window", {K::HoverEnded, {}}, nullptr, false},
        };
        zge::EventDispatcher *dispatcher = zge::Director::getInstance()->getEventDispatcher();
        for (const auto &c : cases) {
            const uint64_t before = zge::sceneGeneration();
            dispatcher->queueInput(c.motion);
            dispatcher->dispatchQueuedInput(m_h->scene());
            EXPECT_EQ(focus.hovered(), c.hovered) << c.what;
            EXPECT_EQ(zge::sceneGeneration() != before, c.changes) << c.what;
            m_h->step(1); // draws the frame if it changed
        }
        EXPECT_EQ(m_h->skippedFrameMismatches(), 0u);
        focus.setIndicatorsShown(true);
        TearDown();
    }
}

// A window resized mid-match: the table stays as laid out, scaled to fit, and a click on the
// window lands on the card drawn under it.
TEST_F(TableKeys, AClickAfterAResizeLandsOnTheCardUnderIt)
{
    start(true);
    ASSERT_TRUE(m_h->resize(1000, 1000)); // scale 1000/1280, bars above and below
    zge::View *view = zge::Director::getInstance()->getView();
    ASSERT_FLOAT_EQ(view->getScaleX(), 1000.0f / 1280.0f);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN) << "no match is lost";
    for (const char *card : {"9D", "3D"}) {
        const zge::Vec2 at = CardTapPoint(m_t, Cards(card).at(0));
        const int px = int(view->originPixelX() + at.x * view->getScaleX());
        const int py = int(1000 - (view->originPixelYFromBottom() + at.y * view->getScaleY()));
        zge::BackendSignals signals;
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = px;
        e.button.y = py;
        e.type = SDL_MOUSEBUTTONDOWN;
        m_h->backend()->translateEvent(e, signals);
        e.type = SDL_MOUSEBUTTONUP;
        m_h->backend()->translateEvent(e, signals);
        m_h->step(1);
    }
    EXPECT_EQ(raisedCards(), (std::set<std::string>{"9D", "3D"}));
    // The whole table shows: the letterbox bars are black, the table is drawn between them.
    zge::Color4B inside = m_h->pixelAt(640, 360);
    EXPECT_EQ(inside.a, 255);
    EXPECT_FALSE(inside.r == 0 && inside.g == 0 && inside.b == 0);
}

} // namespace

namespace {

using zge::KeyCode;

const char *const kHumanDragon = "3D 4D 5D 6D 7D 8D 9D 10D JD QD KD AD 2D";
const char *const kClubs = "3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 2C";
const char *const kHearts = "3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH 2H";
const char *const kSpades = "3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS 2S";

// Where the keyboard focus goes at the table when nobody moves it: it stays with the table
// during play (Enter presses nothing), goes to Ready when it appears and to the game-over
// panel's first button when that opens; the panel alone takes input while it is open.
class TableFocus : public ::testing::Test
{
protected:
    void start(int mode, const VecCard &supply)
    {
        CGameData settings;
        settings.setSoundOn(true);
        settings.SaveGameSetting();
        PlayPokerView::setShuffleSeed(99);
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        zge::Director::getInstance()->getView()->setDesignFollowsFrame(true);
        zge::KeyboardFocus::instance().enable();
        m_t = zarn_test::StartTable(*m_h, mode);
        ASSERT_NE(m_t, nullptr);
        m_t->setNextSupply(supply);
    }
    // Chips that the human's dragon breaks: the chip match ends with the game-over panel.
    static void SeedBreakingChips()
    {
        CGameData chips;
        chips.LoadChipmodeData();
        for (int p = 0; p < 4; ++p)
            chips.m_nChip[p] = 50;
        chips.SaveChipmodeData();
    }
    void playDragonToSettlement()
    {
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        for (const SCard &c : VecCard(m_t->getSeat(0)->GetHandCard()))
            ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, c));
        ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_MATCH_OVER; }, 600));
    }
    zge::Button *panelButton(int index) const
    {
        std::vector<zge::Button *> buttons;
        if (zge::Node *panel = m_t->getGameoverPannel())
            for (zge::Node *n : panel->getChildren())
                if (auto *b = dynamic_cast<zge::Button *>(n))
                    buttons.push_back(b);
        return index < int(buttons.size()) ? buttons[size_t(index)] : nullptr;
    }
    zge::Control *focused() const { return zge::KeyboardFocus::instance().focused(); }
    void TearDown() override
    {
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
        SetClassicMode(false);
    }

    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    PlayPokerView *m_t = nullptr;
};

TEST_F(TableFocus, EnterDuringTheComputersTurnsPressesNothing)
{
    start(0, zarn_test::HumanLeadsSupply());
    EXPECT_EQ(focused(), nullptr) << "the deal: the table holds the focus";
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
    for (int i = 0; i < 12; ++i)
        m_h->typeKey(KeyCode::Right);
    m_h->typeKey(KeyCode::Up);
    m_h->typeKey(KeyCode::Enter); // 3D led
    ASSERT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
    zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
    for (int turn = 0; turn < 3 && m_t->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN; ++turn) {
        EXPECT_EQ(focused(), nullptr) << "no control takes the focus on its own";
        EXPECT_TRUE(focus.isHeld());
        for (KeyCode key : {KeyCode::Enter, KeyCode::Space}) {
            m_h->clearSounds();
            m_h->typeKey(key);
            EXPECT_TRUE(m_t->getGameData()->isSoundOn()) << "Enter and Space never reach the sound button";
            EXPECT_EQ(m_h->findFirstOf<ConfirmView>(), nullptr);
            EXPECT_EQ(m_h->findFirstOf<OptionView>(), nullptr);
        }
        m_h->step(10);
    }
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 2000));
    EXPECT_TRUE(focus.isParked()) << "the next turn gives the hand the keys again";
    // Tab still reaches the buttons from a held focus, and the arrows too.
    m_h->typeKey(KeyCode::P); // pass (or an error sound when leading)
    if (m_t->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN) {
        ASSERT_TRUE(focus.isHeld());
        m_h->typeKey(KeyCode::Tab);
        EXPECT_EQ(focused(), m_t->getSoundButton()) << "the first corner icon, moved to by the player";
        m_h->typeKey(KeyCode::Tab, zge::kModShift);
        EXPECT_TRUE(focus.isHeld()) << "Shift+Tab past the first control: back to the table";
    }
}

TEST_F(TableFocus, ReadyTakesTheFocusAndEnterDeals)
{
    start(0, zarn_test::SupplyFor(kHumanDragon, kClubs, kHearts, kSpades));
    ASSERT_NO_FATAL_FAILURE(playDragonToSettlement());
    zge::Node *ready = m_h->findByTag(PlayPokerView::kReadyBtnTag);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(focused(), ready);
    m_h->typeKey(KeyCode::Enter);
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 120));
    EXPECT_TRUE(m_t->getGameData()->isSoundOn());
    EXPECT_EQ(focused(), nullptr) << "Ready gone: the table holds the focus again";
    EXPECT_TRUE(zge::KeyboardFocus::instance().isHeld());
}

TEST_F(TableFocus, TheGameOverPanelTakesTheFocusAndAloneTakesInput)
{
    SeedBreakingChips();
    start(1, zarn_test::SupplyFor(kHumanDragon, kClubs, kHearts, kSpades));
    ASSERT_NO_FATAL_FAILURE(playDragonToSettlement());
    ASSERT_NE(m_t->getGameoverPannel(), nullptr);
    m_h->step(37); // the panel fades in
    zge::Button *back = panelButton(0), *newGame = panelButton(1);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(focused(), back) << "the panel's first button";
    // Tab goes round the panel's two buttons only.
    m_h->typeKey(KeyCode::Tab);
    EXPECT_EQ(focused(), newGame);
    m_h->typeKey(KeyCode::Tab);
    EXPECT_EQ(focused(), back);
    // Nothing behind it takes a click: not Ready, which shows between the panel's two buttons
    // (a click just off New game landed on it), not the corner icons.
    zge::Node *ready = m_h->findByTag(PlayPokerView::kReadyBtnTag);
    ASSERT_NE(ready, nullptr);
    const float gapY = (newGame->getWorldBoundingBox().getMaxY() + back->getWorldBoundingBox().getMinY()) / 2;
    ASSERT_TRUE(ready->getWorldBoundingBox().containsPoint({ready->getWorldBoundingBox().getMidX(), gapY}));
    m_h->tap({ready->getWorldBoundingBox().getMidX(), gapY});
    EXPECT_TRUE(m_h->tapNode(m_t->getSoundButton()));
    m_h->step(40);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_MATCH_OVER) << "Ready behind the panel deals nothing";
    EXPECT_TRUE(m_t->getGameData()->isSoundOn());
    EXPECT_NE(m_t->getGameoverPannel(), nullptr);

    // New game from the keys: the panel goes and the next match is dealt.
    m_h->typeKey(KeyCode::Tab);
    ASSERT_EQ(focused(), newGame);
    m_h->typeKey(KeyCode::Enter);
    m_h->step(40);
    EXPECT_EQ(m_t->getGameoverPannel(), nullptr);
    EXPECT_EQ(m_h->findFirst([&](zge::Node *n) { return n == back || n == newGame; }), nullptr)
        << "no panel is left over the table";
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_DEALING);
    EXPECT_EQ(focused(), nullptr);
    // The table takes input again.
    ASSERT_TRUE(m_h->tapNode(m_t->getSoundButton()));
    EXPECT_FALSE(m_t->getGameData()->isSoundOn());
}

TEST_F(TableFocus, BackToTheTableFromThePanelPutsTheFocusOnReady)
{
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Enter on the return button");
        SeedBreakingChips();
        start(1, zarn_test::SupplyFor(kHumanDragon, kClubs, kHearts, kSpades));
        ASSERT_NO_FATAL_FAILURE(playDragonToSettlement());
        m_h->step(37);
        if (byEscape)
            m_h->typeKey(KeyCode::Escape);
        else
            m_h->typeKey(KeyCode::Enter);
        m_h->step(40);
        EXPECT_EQ(m_t->getGameoverPannel(), nullptr);
        EXPECT_EQ(m_h->findFirstOf<ConfirmView>(), nullptr) << "Escape closes the panel, not the table";
        zge::Node *ready = m_h->findByTag(PlayPokerView::kReadyBtnTag);
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(focused(), ready);
        m_h->typeKey(KeyCode::Enter);
        EXPECT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 120));
        TearDown();
    }
}

// With --classic the panel is as the rules have it: the table beneath still takes input.
TEST_F(TableFocus, ClassicModeLeavesTheTableBeneathThePanelLive)
{
    SetClassicMode(true);
    SeedBreakingChips();
    start(1, zarn_test::SupplyFor(kHumanDragon, kClubs, kHearts, kSpades));
    ASSERT_NO_FATAL_FAILURE(playDragonToSettlement());
    m_h->step(37);
    zge::Button *back = panelButton(0), *newGame = panelButton(1);
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(focused(), back) << "the keys still start on the panel";
    zge::Node *ready = m_h->findByTag(PlayPokerView::kReadyBtnTag);
    ASSERT_NE(ready, nullptr);
    const float gapY = (newGame->getWorldBoundingBox().getMaxY() + back->getWorldBoundingBox().getMinY()) / 2;
    m_h->tap({ready->getWorldBoundingBox().getMidX(), gapY});
    EXPECT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 120))
        << "Ready deals the next match";
    EXPECT_NE(m_t->getGameoverPannel(), nullptr) << "and the panel stays until one of its buttons closes it";
}

// Escape and Backspace cancel the leave dialog (a desktop's dialogs); the platform's back key
// answers it as the rules do, and classic mode keeps that answer for every back key.
TEST_F(TableFocus, EscapeAndBackspaceCancelTheLeaveDialog)
{
    const struct
    {
        const char *why;
        bool classic;
        KeyCode key;
        bool leaves;
    } cases[] = {
        {"Escape cancels", false, KeyCode::Escape, false},
        {"Backspace cancels", false, KeyCode::Backspace, false},
        {"the back key answers OK", false, KeyCode::Back, true},
        {"classic: Escape answers OK", true, KeyCode::Escape, true},
        {"classic: Backspace answers OK", true, KeyCode::Backspace, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        SetClassicMode(c.classic);
        start(0, zarn_test::HumanLeadsSupply());
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        m_h->keyReleased(KeyCode::Escape);
        ASSERT_NE(m_h->findFirstOf<ConfirmView>(), nullptr);
        m_h->keyPressed(c.key);
        m_h->keyReleased(c.key);
        m_h->step(40);
        EXPECT_EQ(m_h->findFirstOf<ConfirmView>(), nullptr) << "the dialog is answered";
        if (c.leaves) {
            EXPECT_TRUE(m_h->stepUntil([&] { return m_h->findFirstOf<UIMainMenu>() != nullptr; }, 120));
        } else {
            EXPECT_EQ(m_h->findFirstOf<PlayPokerView>(), m_t) << "still at the table";
            EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN) << "the deal goes on";
            EXPECT_TRUE(zge::KeyboardFocus::instance().isParked()) << "the hand has the keys again";
            m_h->typeKey(KeyCode::Up);
            EXPECT_FALSE(m_t->getPlayer0DiscardCard().empty()) << "and takes them";
        }
        TearDown();
    }
}

} // namespace
