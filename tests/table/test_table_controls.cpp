// The table's fixed buttons, sound, the leave dialog, the ready button and the game-over panel,
// pressed as a person would.
#include "ConfirmView.h"
#include "GameData.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each hand is one whole suit, so the four strings together use all 52 cards exactly once, 13 to a
// seat. The human gets the diamonds because they hold 3D, which the first play must contain, and
// because 3 to 2 in one run can be played as a single 13-card hand.
const char *const kHumanDragon = "3D 4D 5D 6D 7D 8D 9D 10D JD QD KD AD 2D";
const char *const kClubs = "3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 2C";
const char *const kHearts = "3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH 2H";
const char *const kSpades = "3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS 2S";

// Each test calls start(), which saves settings, builds the harness and opens a table in the given
// mode. The test then drives the table with taps and reads back the recorded sounds. m_t is a
// borrowed pointer into the harness's scene, so it must not be used after m_h is reset or the
// table is left.
class TableControls : public ::testing::Test
{
protected:
    // The seed is static state of PlayPokerView and has to be set before start() builds a table,
    // so that deals without a fixed supply repeat from run to run. TearDown clears it again, or
    // later tests in the same process would inherit it.
    void SetUp() override { PlayPokerView::setShuffleSeed(424242); }
    void TearDown() override
    {
        // The harness goes first, while the temporary data directory still exists; m_t dangles
        // from here on.
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
    }
    void start(int mode, bool soundOn = true)
    {
        // The settings go to disk before the harness and the table exist, so the sound choice is
        // in place when the table starts. Only the sound flag is set here; the other values are
        // those of a fresh CGameData.
        CGameData settings;
        settings.setSoundOn(soundOn);
        settings.SaveGameSetting();
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        m_t = zarn_test::StartTable(*m_h, mode);
        ASSERT_NE(m_t, nullptr);
    }
    std::vector<std::string> soundNames() const
    {
        // The names keep the order in which the sounds were recorded, whatever their action, so
        // music entries appear next to effects and back() is the latest sound.
        std::vector<std::string> out;
        for (const zge::SoundRecord &r : m_h->sounds())
            out.push_back(r.name);
        return out;
    }
    int count(const std::string &name) const
    {
        // Counts by name only, over everything recorded since the last clearSounds(). Tests that
        // want the sounds of a single press clear the record first.
        const auto names = soundNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    // The human wins the first match with a dragon, tapped card by card.
    void winWithDragon()
    {
        // The supply must be set before the cards are dealt. With 3D in hand the human opens, so
        // the wait for FRAME_HUMAN_TURN ends before another seat has played.
        m_t->setNextSupply(zarn_test::SupplyFor(kHumanDragon, kClubs, kHearts, kSpades));
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        // Iterates over a copy, so the loop does not depend on the live hand staying unchanged
        // while its cards are tapped.
        const VecCard hand = m_t->getSeat(0)->GetHandCard();
        for (const SCard &c : hand)
            ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, c));
        // Action 3 is the Play button. All 13 cards leave in one play, which empties the hand and
        // ends the match without another seat acting.
        ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, 3));
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_MATCH_OVER; }, 600));
    }
    zge::Button *panelButton(int index) const
    {
        // Buttons are numbered by their order among the panel's direct children, skipping labels
        // and other nodes. Without a panel, or with an index past the last button, the result is
        // nullptr, which callers must check before tapping.
        zge::Node *panel = m_t->getGameoverPannel();
        if (!panel)
            return nullptr;
        std::vector<zge::Button *> buttons;
        for (zge::Node *n : panel->getChildren())
            if (auto *b = dynamic_cast<zge::Button *>(n))
                buttons.push_back(b);
        return index < int(buttons.size()) ? buttons[index] : nullptr;
    }

    // Declared before m_h, so it is destroyed after it: the directory outlives the harness even if
    // TearDown has not reset the harness.
    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    PlayPokerView *m_t = nullptr;
};

TEST_F(TableControls, AMatchSoundsMusicSelectionPlaysPassesAndTheResult)
{
    start(0);
    ASSERT_FALSE(m_h->sounds().empty());
    // The music must be the very first record, before any effect, and it is the one sound checked
    // for looping; the loop over effects below demands the opposite.
    const zge::SoundRecord &first = m_h->sounds().front();
    EXPECT_EQ(first.action, "playMusic");
    EXPECT_EQ(first.name, "ingame.mp3");
    EXPECT_TRUE(first.loop);
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 20000));
    EXPECT_GT(count("sel.wav"), 0) << "the human's taps";
    EXPECT_GT(count("out.wav"), 0);
    EXPECT_GT(count("pass.wav"), 0);
    // The seed fixes the deal but the test does not assume who wins; it derives the expected sound
    // from the human's points. With 9 points won is true, so win.mp3 must be heard once and
    // lose.mp3 not at all; with -4 the counts swap.
    const bool won = m_t->getLastPoints()[0] >= 1;
    EXPECT_EQ(count("win.mp3"), won ? 1 : 0);
    EXPECT_EQ(count("lose.mp3"), won ? 0 : 1);
    EXPECT_EQ(soundNames().back(), won ? "win.mp3" : "lose.mp3") << "the result sounds last";
    for (const zge::SoundRecord &r : m_h->sounds()) {
        if (r.action == "playEffect") {
            EXPECT_FALSE(r.loop) << r.name;
            EXPECT_FLOAT_EQ(r.volume, 0.6f) << "the stored volume";
        }
    }
}

TEST_F(TableControls, WithSoundOffNothingSounds)
{
    start(0, false);
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 20000));
    // The record must be completely empty, so even a start or stop of the music would fail here,
    // over a whole match.
    EXPECT_TRUE(m_h->sounds().empty()) << ::testing::PrintToString(soundNames());
}

TEST_F(TableControls, AWonChipMatchSoundsTheRecordAlone)
{
    // The chip data is loaded before it is changed, so only the four chip counts differ from what
    // was stored. It has to be saved before start(1) opens the chip table.
    CGameData chips;
    chips.LoadChipmodeData();
    for (int p = 0; p < 4; ++p)
        chips.m_nChip[p] = 50;
    chips.SaveChipmodeData();
    start(1);
    winWithDragon();
    EXPECT_TRUE(m_t->isChallengeWon());
    // Winning the challenge replaces the ordinary result sound: record.mp3 is heard once and
    // neither win.mp3 nor lose.mp3 joins it.
    EXPECT_EQ(count("record.mp3"), 1);
    EXPECT_EQ(count("win.mp3"), 0);
    EXPECT_EQ(count("lose.mp3"), 0);
}

TEST_F(TableControls, SoundButtonTurnsSoundOffAndOnAndSavesEachTime)
{
    start(0);
    zge::Button *sound = m_t->getSoundButton();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getTag(), PlayPokerView::kTagSoundOn);
    struct Press
    {
        bool on;
        const char *action;
    };
    // The order matters, because the table starts with sound on: the first press must turn it off
    // and the second on again. Clearing the record before each press makes back() the action of
    // that press.
    for (const Press p : {Press{false, "stopMusic"}, Press{true, "playMusic"}}) {
        m_h->clearSounds();
        ASSERT_TRUE(m_h->tapNode(sound));
        // The button carries its state in its tag: kTagSoundOn while sound is on, 0 while it is
        // off.
        EXPECT_EQ(sound->getTag(), p.on ? PlayPokerView::kTagSoundOn : 0);
        EXPECT_EQ(m_t->getGameData()->isSoundOn(), p.on);
        ASSERT_FALSE(m_h->sounds().empty());
        EXPECT_EQ(m_h->sounds().back().action, p.action);
        // A new CGameData is read from disk, so this checks the saved file and not the object the
        // table holds in memory.
        CGameData saved;
        ASSERT_TRUE(saved.LoadGameSetting());
        EXPECT_EQ(saved.isSoundOn(), p.on) << "the settings file follows the button";
    }
    // The record was last cleared before the second press, so this is the music that press started
    // again.
    EXPECT_EQ(m_h->sounds().back().name, "ingame.mp3");
}

TEST_F(TableControls, ExitButtonAsksAndCancelResumesTheTable)
{
    start(0);
    m_h->step(37);
    m_h->clearSounds();
    ASSERT_TRUE(m_h->tapNode(m_t->getExitButton()));
    EXPECT_EQ(count("btn.wav"), 1);
    auto *dialog = m_h->findFirstOf<ConfirmView>();
    ASSERT_NE(dialog, nullptr);
    // The cast converts the table to its delegate base, so that both sides of the comparison have
    // the same pointer type and any base-class offset is accounted for.
    EXPECT_EQ(dialog->getDelegate(), static_cast<ConfirmViewDelegate *>(m_t));
    m_h->step(36);

    // While it is open the table's buttons take nothing.
    m_h->clearSounds();
    // The result of the tap is ignored on purpose; what counts is that the sound setting has not
    // changed.
    m_h->tapNode(m_t->getSoundButton());
    EXPECT_TRUE(m_t->getGameData()->isSoundOn());

    // Cancel: the left of the dialog's two buttons.
    std::vector<zge::Button *> buttons;
    for (zge::Node *n : dialog->getChildren())
        if (auto *b = dynamic_cast<zge::Button *>(n))
            buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 2u);
    // The two buttons are told apart by their x position, so the test does not depend on the order
    // in which the dialog adds them.
    zge::Button *cancel = buttons[0]->getPositionX() < buttons[1]->getPositionX() ? buttons[0] : buttons[1];
    ASSERT_TRUE(m_h->tapNode(cancel));
    m_h->step(37);
    EXPECT_EQ(m_h->findFirstOf<ConfirmView>(), nullptr);
    // Sound is still on from the start, so one accepted tap must turn it off. That shows the table
    // reacts again once the dialog has gone.
    ASSERT_TRUE(m_h->tapNode(m_t->getSoundButton()));
    EXPECT_FALSE(m_t->getGameData()->isSoundOn()) << "the table takes input again";
}

TEST_F(TableControls, BackTwiceLeavesForTheMainMenu)
{
    start(0);
    m_h->step(37);
    m_h->clearSounds();
    m_h->keyReleased(zge::KeyCode::Back);
    EXPECT_EQ(count("btn.wav"), 0) << "the back key makes no click";
    ASSERT_NE(m_h->findFirstOf<ConfirmView>(), nullptr);
    m_h->keyReleased(zge::KeyCode::Back);
    // Checked right after the key, before any further frame: the answered dialog is still in the
    // tree, so a second dialog would make the count 2.
    EXPECT_EQ(m_h->findAll([](zge::Node *n) { return dynamic_cast<ConfirmView *>(n) != nullptr; }).size(), 1u)
        << "the second back answers the dialog instead of opening another";
    ASSERT_TRUE(m_h->stepUntil([&] { return m_h->findFirstOf<UIMainMenu>() != nullptr; }, 120));
    // The table has left the scene, so m_t must not be used after this point.
    EXPECT_EQ(m_h->findFirstOf<PlayPokerView>(), nullptr);
}

TEST_F(TableControls, ReadyButtonDealsTheNextMatchOnce)
{
    start(0);
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 20000));
    zge::Node *ready = m_h->findByTag(PlayPokerView::kReadyBtnTag);
    ASSERT_NE(ready, nullptr);
    // Read before the taps, so that the later comparison with match + 1 also catches a double
    // start, which would give match + 2.
    const int match = m_t->getMatchIndex();
    ASSERT_TRUE(m_h->tapNode(ready));
    m_h->tapNode(ready); // a second tap during the fade does nothing
    // The taps only begin the fade. The state stays FRAME_MATCH_OVER until later frames run, which
    // is why the deal is awaited below.
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_MATCH_OVER);
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 40));
    EXPECT_EQ(m_t->getMatchIndex(), match + 1);
    EXPECT_EQ(m_h->findByTag(PlayPokerView::kReadyBtnTag), nullptr);
    // Either the old hand sprites are gone or the new deal has already put cards down; which one
    // holds depends on the frame at which the wait stopped.
    EXPECT_TRUE(m_t->getSeatViews(0).m_mapHandSprite.empty() || m_t->getDealtCount() > 0);
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 20000)) << "the next match runs to its end";
}

TEST_F(TableControls, GameOverPanelReturnKeepsTheTableAndNewGameDeals)
{
    struct Case
    {
        const char *why;
        int button; // 0 return, 1 new game
        int stateAfter;
    };
    for (const Case c :
         {Case{"return", 0, PlayPokerView::FRAME_MATCH_OVER}, Case{"new game", 1, PlayPokerView::FRAME_DEALING}}) {
        SCOPED_TRACE(c.why);
        // Both cases share one data directory, so the chips are set back to 50 each before the
        // second table opens.
        CGameData chips;
        chips.LoadChipmodeData();
        for (int p = 0; p < 4; ++p)
            chips.m_nChip[p] = 50;
        chips.SaveChipmodeData();
        start(1);
        winWithDragon();
        ASSERT_NE(m_t->getGameoverPannel(), nullptr);
        zge::Button *button = panelButton(c.button);
        ASSERT_NE(button, nullptr);
        m_h->step(36);
        ASSERT_TRUE(m_h->tapNode(button));
        m_h->step(37);
        EXPECT_EQ(m_t->getGameoverPannel(), nullptr);
        EXPECT_EQ(m_t->getFrameState(), c.stateAfter);
        // The ready button must exist exactly when the case is "return": button 0 expects it,
        // button 1 expects it gone because a new deal has begun.
        EXPECT_EQ(m_h->findByTag(PlayPokerView::kReadyBtnTag) != nullptr, c.button == 0)
            << "return leaves the settled table with its ready button";
        // start() builds the new harness before the assignment would destroy the old one, so
        // resetting here keeps two harnesses from living at the same time.
        m_h.reset();
    }
}

TEST_F(TableControls, AWeakHandLosesAMatchPlayedThroughTheButtons)
{
    start(0);
    // The deck is dealt in rank order: the human gets all the 3s, 4s and 5s plus 6D, and seat 3
    // gets the aces and 2s. The human still has to open with 3D, but is outranked from then on.
    m_t->setNextSupply(
        zarn_test::SupplyFor("3D 3C 3H 3S 4D 4C 4H 4S 5D 5C 5H 5S 6D", "6C 6H 6S 7D 7C 7H 7S 8D 8C 8H 8S 9D 9C",
                             "9H 9S 10D 10C 10H 10S JD JC JH JS QD QC QH", "QS KD KC KH KS AD AC AH AS 2D 2C 2H 2S"));
    const int lostBefore = m_t->getGameData()->m_nLost;
    int led = 0, passed = 0;
    // The limit counts loop passes, not frames: a pass that plays or passes a turn goes straight
    // on to the next check, and only the default case steps the harness itself. Getting stuck ends
    // the test at once.
    for (int f = 0; f < 20000 && !(m_t->getActivePlayer() && m_t->getFrameState() == PlayPokerView::FRAME_MATCH_OVER);
         ++f) {
        switch (zarn_headless::PlayHumanTurn(*m_h, m_t)) {
        case zarn_headless::HumanTurn::Led:
            ++led;
            break;
        case zarn_headless::HumanTurn::Passed:
            ++passed;
            break;
        case zarn_headless::HumanTurn::Stuck:
            FAIL() << "stuck";
            break;
        default:
            m_h->step();
            break;
        }
    }
    ASSERT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_MATCH_OVER);
    EXPECT_GT(led, 0) << "the human led 3D through its buttons";
    EXPECT_GT(passed, 0);
    // The loss is checked from several sides: cards left in hand, negative points, the lost
    // counter up by exactly one, and the losing sound alone.
    EXPECT_GT(m_t->getSeat(0)->GetHandCardNum(), 0);
    EXPECT_LT(m_t->getLastPoints()[0], 0);
    EXPECT_EQ(m_t->getGameData()->m_nLost, lostBefore + 1);
    EXPECT_EQ(count("lose.mp3"), 1);
    EXPECT_EQ(count("win.mp3"), 0);
}

TEST_F(TableControls, ButtonsOfATurnThatStartsUnderTheLeaveDialogStayInert)
{
    start(0);
    m_h->step(37);
    m_h->keyReleased(zge::KeyCode::Back);
    ASSERT_NE(m_h->findFirstOf<ConfirmView>(), nullptr);
    // The dialog does not pause the match. The human's turn, with its action buttons, therefore
    // begins while the dialog is already open, which is the case under test.
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 6000))
        << "the match goes on meanwhile";
    m_h->step(30);
    m_h->clearSounds();
    const int held = m_t->getSeat(0)->GetHandCardNum();
    // Tap the action buttons that the dialog's own buttons do not cover.
    auto *open = m_h->findFirstOf<ConfirmView>();
    ASSERT_NE(open, nullptr);
    int tapped = 0;
    for (int i = 0; i < 4; ++i) {
        // A tap on a spot covered by a dialog button would answer the dialog and spoil the test,
        // so each action button's center is checked against the dialog's buttons first and skipped
        // if one contains it.
        const zge::Vec2 at = zge::Harness::worldCenter(m_t->getActionButtons().at(i));
        bool covered = false;
        for (zge::Node *n : open->getChildren())
            covered = covered || (dynamic_cast<zge::Button *>(n) && n->getWorldBoundingBox().containsPoint(at));
        if (!covered) {
            zarn_headless::TapAction(*m_h, m_t, i);
            ++tapped;
        }
    }
    // At least two buttons must really have been tapped, or the checks for no sound, no state
    // change and an unchanged hand would prove little.
    EXPECT_GE(tapped, 2);
    EXPECT_FALSE(open->isAnswered());
    zarn_headless::TapCard(*m_h, m_t, m_t->getSeat(0)->GetHandCard().front());
    EXPECT_TRUE(m_h->sounds().empty()) << ::testing::PrintToString(soundNames());
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN);
    EXPECT_EQ(m_t->getSeat(0)->GetHandCardNum(), held);

    auto *dialog = m_h->findFirstOf<ConfirmView>();
    ASSERT_NE(dialog, nullptr);
    // Calls the cancel handler directly instead of tapping; the tap itself is covered by the exit
    // button's test.
    dialog->cancelBtnDownAction(nullptr, zge::ControlEvent::TouchUpInside);
    m_h->step(37);
    EXPECT_NE(zarn_headless::PlayHumanTurn(*m_h, m_t), zarn_headless::HumanTurn::Stuck)
        << "after cancel the turn is played through the same buttons";
}

} // namespace
