// The human's hand and action buttons, driven by taps and drags as a person would.
#include "Cards.h"
#include "ClassicMode.h"
#include "ConfirmView.h"
#include "HumanDriver.h"
#include "Npc.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"
#include "zge/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using zarn_headless::CardTapPoint;
using zarn_headless::IsActionActive;
using zarn_headless::TapAction;
using zarn_headless::TapCard;
using zarntest::Cards;

// The rules' hand and buttons, in classic mode: outside it Hint also works when leading and a
// sort control stands beside the hand (test_table_player.cpp).
class TableHand : public ::testing::Test
{
protected:
    // The order counts: classic mode and the shuffle seed are set before the table is built, and
    // the fixed supply is handed over before the steps that lead to the first turn. Each test
    // therefore starts with seat 0 to lead and thirteen cards in hand. If an ASSERT here fails,
    // gtest skips the test body but still runs TearDown.
    void SetUp() override
    {
        SetClassicMode(true);
        PlayPokerView::setShuffleSeed(99);
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        m_t = zarn_test::StartTable(*m_h, 0);
        ASSERT_NE(m_t, nullptr);
        m_t->setNextSupply(zarn_test::HumanLeadsSupply());
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        // Drops what was recorded up to the first turn, so that the counts in the tests start from
        // zero.
        m_h->clearSounds();
    }
    // The harness goes first, while the seed, the mode and the data folder are still those the
    // table was played with. The seed and the mode outlive the fixture, so both are put back here
    // for the tests that follow in the same process.
    void TearDown() override
    {
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
        SetClassicMode(false);
    }

    // Looks the card up in seat 0's sprite map and gives null once the card has left it, as after
    // a play. The text must name at least one card; only the first is used.
    zge::Sprite *sprite(const char *card) const
    {
        const auto &map = m_t->getSeatViews(0).m_mapHandSprite;
        auto it = map.find(Cards(card).at(0));
        return it == map.end() ? nullptr : it->second;
    }
    // Also false for a card that has no sprite, so a false result alone does not prove that the
    // card is still in the hand.
    bool raised(const char *card) const { return sprite(card) && sprite(card)->getTag() == PlayPokerView::kTagRaised; }
    // Reads the tags, not the positions, and returns card names in a set, so a comparison ignores
    // the order in which cards were raised and still catches one too many or too few.
    std::set<std::string> raisedCards() const
    {
        std::set<std::string> out;
        for (const auto &e : m_t->getSeatViews(0).m_mapHandSprite)
            if (e.second->getTag() == PlayPokerView::kTagRaised)
                out.insert(zarntest::CardToString(e.first));
        return out;
    }
    // A failed ASSERT leaves only this helper. The test that called it is marked as failed but
    // runs on with the next line.
    void tapCard(const char *card) { ASSERT_TRUE(TapCard(*m_h, m_t, Cards(card).at(0))) << card; }
    // Counts exact matches of the name since the last clearSounds; each comparison adds 0 or 1.
    int countSounds(const std::string &name) const
    {
        int n = 0;
        for (const zge::SoundRecord &r : m_h->sounds())
            n += r.name == name;
        return n;
    }
    zge::Node *bubble() const { return m_h->findByTag(PlayPokerView::kMsgViewTag); }

    // Declared before the harness and so destroyed after it: the data folder is there for as long
    // as the table can use it.
    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    // Not owned by the fixture. It may be used only while m_h is alive.
    PlayPokerView *m_t = nullptr;
};

TEST_F(TableHand, TheTopmostOfOverlappingCardsIsHitAndATapTogglesIt)
{
    // A point on 3C's visible strip also lies in the box of 4D underneath it.
    const zge::Vec2 at = CardTapPoint(m_t, Cards("3C")[0]);
    // Without this overlap the tap would have just one candidate, and the test would say nothing
    // about which card wins.
    ASSERT_TRUE(sprite("4D")->getWorldBoundingBox().containsPoint(at));
    m_h->tap(at);
    EXPECT_TRUE(raised("3C"));
    EXPECT_FALSE(raised("4D"));
    const float base = m_t->getLayout().ptSeatPos[0].y;
    EXPECT_FLOAT_EQ(sprite("3C")->getPositionY(), base + m_t->getLayout().fSelectRaise);
    EXPECT_EQ(countSounds("sel.wav"), 1);

    // The same point is used again although 3C now sits higher by fSelectRaise, so it has to fall
    // on the raised card too.
    m_h->tap(at);
    EXPECT_FALSE(raised("3C")) << "a touch that begins on a selected card lowers it";
    EXPECT_FLOAT_EQ(sprite("3C")->getPositionY(), base);

    m_h->tap({5, 5});
    EXPECT_TRUE(raisedCards().empty()) << "a touch on no card does nothing";
    // One sound for raising and one for lowering; the tap at the corner adds none.
    EXPECT_EQ(countSounds("sel.wav"), 2);
}

// The hand runs K, Q, J, T, 9 from the left, so the drag crosses four card steps in about sixteen
// moves. Several moves fall on the same card, and these must not toggle it again, or an even
// number of them would leave it lowered.
TEST_F(TableHand, ADragTogglesEachCardItEntersOneCardPerMove)
{
    // From KS (leftmost) rightwards to 9D in moves of a quarter step.
    const zge::Vec2 a = CardTapPoint(m_t, Cards("KS")[0]);
    const zge::Vec2 b = CardTapPoint(m_t, Cards("9D")[0]);
    m_h->touchBegan(a);
    size_t lastCount = raisedCards().size();
    // The touch itself toggles the first card, before any move.
    EXPECT_EQ(lastCount, 1u);
    const float step = m_t->getLayout().fHandCardStep / 4;
    // The half pixel makes up for rounding in the repeated additions, so the last move still
    // reaches 9D's point.
    for (float x = a.x + step; x <= b.x + 0.5f; x += step) {
        m_h->touchMoved({x, a.y});
        const size_t now = raisedCards().size();
        // The subtraction is unsigned, so a falling count is caught as well: going from 3 raised
        // cards to 2 wraps to a huge number, which is not at most 1.
        EXPECT_LE(now - lastCount, 1u) << "at most one card changes per move";
        lastCount = now;
    }
    m_h->touchEnded(b);
    EXPECT_EQ(raisedCards(), (std::set<std::string>{"KS", "QH", "JH", "TH", "9D"}));
}

TEST_F(TableHand, LeadingButtonsFollowTheSelectionAndTheReminder)
{
    const auto &buttons = m_t->getActionButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (int i : {PlayPokerView::kPromptButton, PlayPokerView::kReselectButton, PlayPokerView::kPassButton,
                  PlayPokerView::kPlayButton})
        EXPECT_FALSE(IsActionActive(m_t, i)) << "button " << i << " starts inactive when leading";
    // Four buttons, equally spaced, centred on the hand, above the raised cards.
    const STableLayout &l = m_t->getLayout();
    EXPECT_NEAR((buttons[0]->getPositionX() + buttons[3]->getPositionX()) / 2, l.ptSeatPos[0].x, 0.01f);
    // The sum is the top edge of a raised card: the hand's centre line, half a card height and the
    // raise.
    EXPECT_GT(buttons[0]->getPositionY(), l.ptSeatPos[0].y + l.fHandCardHeight / 2 + l.fSelectRaise);
    // The hand reads from the highest card at the left to 3D, rightmost and on top.
    for (const auto &e : m_t->getSeatViews(0).m_mapHandSprite) {
        // 3D is the card the others are measured against; the strict comparisons would fail
        // against itself.
        if (e.second == sprite("3D"))
            continue;
        EXPECT_LT(e.second->getPositionX(), sprite("3D")->getPositionX());
        EXPECT_LT(e.second->getLocalZOrder(), sprite("3D")->getLocalZOrder());
    }

    struct Step
    {
        const char *why;
        const char *tap;
        bool reselect, play, reminder;
    };
    // The taps add up, since each row toggles one card in the selection left by the row before:
    // {4D}, {4D 3D}, {3D}, {3D 3C}, {3C}. Play is active for the third and fourth only. The
    // reminder belongs to the two selections without 3D, not to {4D 3D}, which is refused for its
    // type. Changing or moving a row changes what all later rows test.
    const Step steps[] = {
        {"4D alone lacks 3D", "4D", true, false, true}, {"3D with 4D is no type", "3D", true, false, false},
        {"3D alone again", "4D", true, true, false},    {"the pair of threes", "3C", true, true, false},
        {"3C alone lacks 3D", "3D", true, false, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.why);
        tapCard(s.tap);
        EXPECT_EQ(IsActionActive(m_t, PlayPokerView::kReselectButton), s.reselect);
        EXPECT_EQ(IsActionActive(m_t, PlayPokerView::kPlayButton), s.play);
        m_h->step(37); // a reminder being sent away has faded by now
        EXPECT_EQ(bubble() != nullptr, s.reminder);
        if (s.reminder) {
            auto *label = m_h->findFirstOf<zge::Label>({}, bubble());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), PlayPokerView::kDiamond3Reminder[0]);
        }
        EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kPromptButton));
        EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kPassButton));
    }

    // Pressing the inactive play sounds the error and plays nothing.
    m_h->clearSounds();
    // TapAction returns true here although the button is inactive: it reports that the tap was
    // made, not that the action was accepted. The error sound and the thirteen cards show the
    // refusal.
    ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
    EXPECT_EQ(countSounds("error.wav"), 1);
    EXPECT_EQ(m_t->getSeat(0)->GetHandCardNum(), 13);

    // Reselect lowers everything and leaves reselect and play inactive.
    ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kReselectButton));
    EXPECT_TRUE(raisedCards().empty());
    EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kReselectButton));
    EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kPlayButton));
    // The table above left only 3C raised. The count starts at the clearSounds before the refused
    // play, so this one sound is that of the reselect.
    EXPECT_EQ(countSounds("sel.wav"), 1);

    // A legal pair with 3D is played; the rest of the hand is re-centred.
    tapCard("3D");
    tapCard("3C");
    ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
    EXPECT_TRUE(m_t->getActionButtons().empty());
    EXPECT_EQ(m_t->getDeskCard(), Cards("3D 3C"));
    EXPECT_EQ(countSounds("out.wav"), 1);
    const VecCard &hand = m_t->getSeat(0)->GetHandCard();
    ASSERT_EQ(hand.size(), 11u);
    const auto &map = m_t->getSeatViews(0).m_mapHandSprite;
    ASSERT_EQ(map.size(), 11u);
    // The cards are evenly spaced, so the mean of the first and last positions is the centre of
    // the row.
    const float centre = (map.at(hand.front())->getPositionX() + map.at(hand.back())->getPositionX()) / 2;
    EXPECT_NEAR(centre, l.ptSeatPos[0].x, 0.01f);
    // The hand is stored from the lowest card up and laid out from the right. Index 0 is the
    // rightmost card with order 11, on top; index 10 is the leftmost with order 1. Each card
    // therefore lies one step to the left of the one before it in the list.
    for (size_t i = 0; i < hand.size(); ++i) {
        zge::Sprite *s = map.at(hand[i]);
        EXPECT_EQ(s->getLocalZOrder(), int(11 - i));
        EXPECT_FLOAT_EQ(s->getPositionY(), l.ptSeatPos[0].y);
        if (i > 0) {
            EXPECT_NEAR(map.at(hand[i - 1])->getPositionX() - s->getPositionX(), l.fHandCardStep, 0.01f);
        }
    }

    // Touches while a computer seat is on turn change nothing and make no sound.
    m_h->clearSounds();
    tapCard("4D");
    EXPECT_TRUE(raisedCards().empty());
    EXPECT_EQ(countSounds("sel.wav"), 0);
}

// A pass pressed while leading that reaches its handler active (no turn builds it so) is refused
// by the match: the turn goes on with its buttons and its selection, and the lead is still played.
TEST_F(TableHand, APassRefusedWhileLeadingLeavesTheTurnAsItWas)
{
    // Gives the refused pass a selection that it could wrongly clear.
    tapCard("4D");
    zge::Button *pass = m_t->getActionButtons().at(PlayPokerView::kPassButton);
    pass->setTag(PlayPokerView::kTagActive);
    m_h->clearSounds();
    ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPassButton));
    EXPECT_EQ(countSounds("error.wav"), 1);
    EXPECT_EQ(countSounds("pass.wav"), 0);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN);
    EXPECT_EQ(m_t->getActionButtons().size(), 4u) << "the buttons stay for the lead";
    EXPECT_EQ(raisedCards(), std::set<std::string>{"4D"}) << "the selection stays";
    // The match itself took no turn, which the table's state alone would not show.
    EXPECT_EQ(m_t->getMatch().Turns(), 0);
    EXPECT_EQ(m_t->getSeatViews(0).m_pPassBubble, nullptr);

    // Runs past ten times the speed factor, so a wait begun by the refused pass would have ended
    // by now and moved the table out of the human's turn.
    m_h->step(m_t->getSpeedFactor() * 10 + 1);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN) << "no wait was started";
    // 4D is still raised, so this tap lowers it and the next leaves 3D as the whole selection.
    tapCard("4D");
    tapCard("3D");
    ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
    EXPECT_EQ(m_t->getDeskCard(), Cards("3D"));
}

// A play goes into the match once and comes back once: one turn taken, its cards laid once on
// the desk, one sound; the hand's sprites of the played cards are gone.
TEST_F(TableHand, APlayIsTakenAndShownOnce)
{
    int told = 0;
    struct Count : CMatchObserver
    {
        int *n;
        explicit Count(int *count) : n(count) {}
        void OnTurn(const SPlayRecord &, const CMatch &) override { ++*n; }
    } count(&told);
    // The match keeps a pointer to a local object, so the observer has to be removed before the
    // test ends. Removing it straight after the tap also keeps later turns of the other seats out
    // of the count.
    m_t->getMatch().AddObserver(&count);
    tapCard("3D");
    tapCard("3C");
    m_h->clearSounds();
    ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
    m_t->getMatch().RemoveObserver(&count);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(m_t->getMatch().Turns(), 1);
    EXPECT_EQ(m_t->getSeatViews(0).m_vOutSprite.size(), 2u);
    EXPECT_EQ(countSounds("out.wav"), 1);
    EXPECT_EQ(m_h->sounds().size(), 1u) << "no other sound";
    EXPECT_EQ(sprite("3D"), nullptr);
    EXPECT_EQ(sprite("3C"), nullptr);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
}

// Plays a whole match and checks the buttons at each turn on which the human follows. One pass of
// the loop is either a single step or a complete human turn, and the limit of 20000 ends a match
// that never finishes.
TEST_F(TableHand, FollowingButtonsPromptReplacesTheSelection)
{
    // The cast is unchecked and relies on seat 0 being a CNpc. The test needs it to ask for the
    // same suggestions that the buttons are measured against.
    CNpc *human = static_cast<CNpc *>(m_t->getSeat(0));
    int followTurns = 0, promptTurns = 0;
    bool checkedPrompt = false, checkedIllegal = false;
    for (int f = 0; f < 20000 && m_t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER; ++f) {
        // The state can be the human's turn while the four buttons are not there; stepping on
        // waits for both.
        if (m_t->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN || m_t->getActionButtons().size() != 4) {
            m_h->step();
            continue;
        }
        if (!m_t->getDeskCard().empty()) {
            ++followTurns;
            const VecCard desk = m_t->getDeskCard();
            const bool canFollow = human->AI_Suggest_Can_Follow(desk);
            EXPECT_EQ(IsActionActive(m_t, PlayPokerView::kPromptButton), canFollow);
            EXPECT_TRUE(IsActionActive(m_t, PlayPokerView::kPassButton)) << "a follower may always pass";
            EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kReselectButton));
            EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kPlayButton));
            if (canFollow && !checkedIllegal && desk.size() >= 2) {
                // A single against a pair or more stays unplayable.
                tapCard(zarntest::CardToString(human->GetHandCard().back()).c_str());
                EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kPlayButton));
                m_h->clearSounds();
                TapAction(*m_h, m_t, PlayPokerView::kPlayButton);
                EXPECT_EQ(countSounds("error.wav"), 1);
                checkedIllegal = true;
            }
            if (canFollow && !checkedPrompt) {
                // Raises the lowest card first, so that the prompt has a selection to replace. The
                // highest card may be up as well, left from the check above when both run in the
                // same turn.
                tapCard(zarntest::CardToString(human->GetHandCard().front()).c_str());
                TapAction(*m_h, m_t, PlayPokerView::kPromptButton);
                // Asks for the suggestion again with the same desk and hand, so it must come out
                // the same each time it is asked.
                std::set<std::string> expected;
                for (const SCard &c : human->AI_Suggest_Player0_Follow(desk))
                    expected.insert(zarntest::CardToString(c));
                EXPECT_EQ(raisedCards(), expected) << "exactly the suggestion is raised";
                EXPECT_TRUE(IsActionActive(m_t, PlayPokerView::kPlayButton));
                checkedPrompt = true;
            }
            if (canFollow)
                ++promptTurns;
        }
        // Finishes the turn from whatever selection the checks left. A stuck turn has to stop the
        // test at once, or the loop would come back to the same turn again and again.
        const zarn_headless::HumanTurn turn = zarn_headless::PlayHumanTurn(*m_h, m_t);
        ASSERT_NE(turn, zarn_headless::HumanTurn::Stuck);
    }
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_MATCH_OVER);
    EXPECT_GT(followTurns, 0);
    // A run in which no turn could be followed would pass the loop without testing the prompt, so
    // the check is required to have happened.
    EXPECT_TRUE(checkedPrompt);
}

// Gives the file name of the image behind a button state, such as "play_up_1.png" for a path
// ending in "/play_up_1.png". A path without a slash comes back whole, because npos + 1 is 0. A
// background that is no nine-slice, or has no texture, gives an empty string, so the comparison
// fails instead of the test crashing.
std::string BackgroundPath(zge::Button *button, zge::ButtonState state)
{
    auto *slice = dynamic_cast<zge::NineSlice *>(button->getBackgroundForState(state));
    if (!slice || !slice->getTexture())
        return "";
    const std::string &path = slice->getTexture()->getPath();
    return path.substr(path.find_last_of('/') + 1);
}

TEST_F(TableHand, SettingsViewPausesTheTableAndALanguageChangeReskinsTheButtons)
{
    const auto &buttons = m_t->getActionButtons();
    ASSERT_EQ(buttons.size(), 4u);
    // The number at the end of the image name is the language: 0 here, 1 after the change below.
    EXPECT_EQ(BackgroundPath(buttons[PlayPokerView::kPromptButton], zge::ButtonState::Normal), "prompt_gray_0.png");

    ASSERT_TRUE(m_h->tapNode(m_t->getSetButton()));
    EXPECT_EQ(countSounds("btn.wav"), 1);
    auto *view = m_h->findFirstOf<OptionView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), m_t);
    EXPECT_EQ(view->getLocalZOrder(), 100);
    m_h->step(30);
    tapCard("3D");
    EXPECT_TRUE(raisedCards().empty()) << "the hand takes no touch while the settings view is open";

    // The language row switches to traditional Chinese; the back key closes the view.
    m_t->getGameData()->setLanguage(1);
    m_h->keyReleased(zge::KeyCode::Back);
    // Closing takes some frames, so the view is awaited for up to 60 steps before the buttons are
    // checked.
    ASSERT_TRUE(m_h->stepUntil([&] { return m_h->findFirstOf<OptionView>() == nullptr; }, 60));
    EXPECT_EQ(m_h->findFirstOf<ConfirmView>(), nullptr) << "the back key belonged to the settings view";

    struct Expect
    {
        int button;
        zge::ButtonState state;
        const char *image;
    };
    for (const Expect e : {Expect{PlayPokerView::kPromptButton, zge::ButtonState::Normal, "prompt_gray_1.png"},
                           Expect{PlayPokerView::kPassButton, zge::ButtonState::Normal, "pass_gray_1.png"},
                           Expect{PlayPokerView::kPlayButton, zge::ButtonState::Normal, "play_gray_1.png"}})
        EXPECT_EQ(BackgroundPath(buttons[e.button], e.state), e.image);
    // The slash before the name makes the match start at the file name, so an image whose name
    // merely ends in win_1.png is not taken for it.
    EXPECT_NE(m_h->findFirst([](zge::Node *n) {
        auto *s = dynamic_cast<zge::Sprite *>(n);
        return s && s->getTexture() && s->getTexture()->getPath().find("/win_1.png") != std::string::npos;
    }),
              nullptr)
        << "the panel shows the new language's label";

    tapCard("3D");
    EXPECT_TRUE(raised("3D")) << "the table takes touches again";
    // 3D alone is a legal lead, so play changes from its gray image to the active one. That change
    // must use the new language too, not only the images swapped when the view closed.
    EXPECT_EQ(BackgroundPath(buttons[PlayPokerView::kPlayButton], zge::ButtonState::Normal), "play_up_1.png");
    EXPECT_EQ(BackgroundPath(buttons[PlayPokerView::kPlayButton], zge::ButtonState::Highlighted), "play_down_1.png");
    EXPECT_EQ(m_t->getLanguage(), 0) << "the bubble's timing keeps the language of the table's creation";
}

} // namespace
