// The table from the keyboard: the hand's focus marker and its keys, the action keys through
// the buttons' own handlers (an inactive one answers with its error sound alone), Tab onto
// the buttons and back, the marker absent in classic mode, a click after a resize, and pointer
// motion that redraws only when it changes the button under the pointer.
#include "Cards.h"
#include "ClassicMode.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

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
