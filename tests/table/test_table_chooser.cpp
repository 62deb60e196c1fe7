// A computer seat that takes its choices from a chooser of its own (a search elsewhere, say): the
// table asks when the seat's turn comes, waits frame by frame, and plays the choice on the frame
// it arrives; the cues mark the seat meanwhile. Seats without one choose at once.
#include "Cards.h"
#include "ClassicMode.h"
#include "MatchCheck.h"
#include "PlayPokerView.h"
#include "SeatChooser.h"
#include "TableCues.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Answers what the seat's own strategy would choose, `delay` frames after it was asked; or, when
// told, a card the seat does not hold.
class DelayedChooser : public CSeatChooser
{
public:
    // The delay counts polls of Ready() that answer false, so 0 gives an answer on the first poll.
    explicit DelayedChooser(int delay) : m_delay(delay) {}
    void Ask(const CMatch &match) override
    {
        ++asked;
        seat = match.Active()->GetPos();
        // The strategy runs on a copy, so whatever ComputerChoice does to its match stays out of
        // the table's own, which arrives as const.
        CMatch copy(match);
        choice = copy.ComputerChoice();
        // Replaces the choice with the first card of seat 0's hand. The tests put the chooser on
        // seat 1, which cannot hold that same card; front() needs seat 0 to have a card left.
        if (answerBadly)
            choice = VecCard{copy.Seat(0).GetHandCard().front()};
        m_left = m_delay;
    }
    bool Ready() override
    {
        ++readies;
        // The count drops after the comparison, so a delay of 3 answers false at 3, 2 and 1 and
        // true at 0, on the fourth poll. Ask() sets it anew for the next turn.
        return m_left-- <= 0;
    }
    VecCard Take() override
    {
        ++taken;
        return choice;
    }
    void Cancel() override { ++cancelled; }

    int asked = 0, readies = 0, taken = 0, cancelled = 0, seat = -1;
    bool answerBadly = false;
    VecCard choice;

private:
    int m_delay;
    int m_left = 0;
};

// Starts a table in mode 0 from a fixed seed, with the cues on, since classic mode builds none.
// m_t points into the harness's scene and is dead once m_h is reset.
class TableChooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_classic = IsClassicMode();
        SetClassicMode(false);
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        m_t = zarn_test::StartSeededTable(*m_h, 31, 0);
        ASSERT_NE(m_t, nullptr);
    }
    void TearDown() override
    {
        // The harness goes before the mode is put back, so the table is torn down in the mode it
        // was built in.
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
        SetClassicMode(m_classic);
    }
    // Steps until seat 1 waits for its chooser; the human's turns are played meanwhile.
    bool untilSeat1Waits(int maxFrames)
    {
        return m_h->stepUntil(
            [&] {
                if (m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN)
                    zarn_test::ActForHuman(*m_h, m_t);
                // The state is read again here, since acting for the human may have moved the
                // table on.
                return m_t->getFrameState() == PlayPokerView::FRAME_COMPUTER_TURN;
            },
            maxFrames);
    }

    bool m_classic = false;
    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    PlayPokerView *m_t = nullptr;
};

TEST_F(TableChooser, TheChoiceIsPlayedOnTheFrameItArrives)
{
    constexpr int kDelay = 25;
    DelayedChooser chooser(kDelay);
    m_t->setSeatChooser(1, &chooser);
    ASSERT_TRUE(untilSeat1Waits(4000));
    ASSERT_EQ(chooser.asked, 1);
    EXPECT_EQ(chooser.seat, 1);
    EXPECT_EQ(m_t->getActivePlayer()->GetPos(), 1);
    const int turns = m_t->getMatch().Turns();
    int waited = 0;
    // The cap of 100 keeps a choice that fails to arrive from hanging the test; waited would then
    // differ from kDelay and fail below.
    while (m_t->getFrameState() == PlayPokerView::FRAME_COMPUTER_TURN && waited < 100) {
        EXPECT_EQ(m_t->getMatch().Turns(), turns) << "nothing is played before the choice is there";
        EXPECT_TRUE(m_t->getMatch().OnTurn());
        EXPECT_EQ(m_t->getCues()->getMarkedSeat(), 1) << "the marker stays on the seat that chooses";
        m_h->step();
        ++waited;
    }
    EXPECT_EQ(waited, kDelay);
    EXPECT_EQ(chooser.taken, 1);
    ASSERT_EQ(m_t->getMatch().Turns(), turns + 1);
    const STurnEntry &entry = m_t->getMatch().TurnLog().back();
    EXPECT_EQ(entry.nSeat, 1);
    EXPECT_EQ(entry.Cards(), chooser.choice);
    EXPECT_EQ(m_t->getFrameState(),
              chooser.choice.empty() ? PlayPokerView::FRAME_AFTER_PASS : PlayPokerView::FRAME_AFTER_PLAY);
    EXPECT_EQ(m_t->getFrameCount(), 1) << "its wait started on the frame of the play";
}

TEST_F(TableChooser, AWholeMatchPlaysThroughTheChooserAndTheRulesHold)
{
    DelayedChooser chooser(3);
    m_t->setSeatChooser(1, &chooser);
    CMatchChecker checker;
    m_t->getMatch().AddObserver(&checker);
    int waitingFrames = 0, waitingOthers = 0;
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 60000, [&] {
        if (m_t->getFrameState() == PlayPokerView::FRAME_COMPUTER_TURN) {
            ++waitingFrames;
            waitingOthers += m_t->getActivePlayer()->GetPos() != 1;
        }
    }));
    // The checker is a local that dies before TearDown destroys the match, so it is taken off the
    // observers first.
    m_t->getMatch().RemoveObserver(&checker);
    EXPECT_TRUE(checker.Ok()) << checker.Violation();
    EXPECT_TRUE(m_t->getMatch().Result().bFinished);
    EXPECT_GT(chooser.asked, 0);
    EXPECT_EQ(chooser.taken, chooser.asked);
    // A delay of 3 costs three waiting frames per question: 10 questions must give exactly 30.
    EXPECT_EQ(waitingFrames, 3 * chooser.asked);
    EXPECT_EQ(waitingOthers, 0) << "seats without a chooser choose at once";
    int seat1Turns = 0;
    for (const STurnEntry &e : m_t->getMatch().TurnLog())
        seat1Turns += e.nSeat == 1;
    // A pass is logged as a turn without cards, so seat 1's entries and its questions match one to
    // one.
    EXPECT_EQ(seat1Turns, chooser.asked);
}

TEST_F(TableChooser, LeavingTheTableWithdrawsTheQuestion)
{
    // Far more frames than the test steps, so the answer cannot arrive before the table is left.
    DelayedChooser chooser(1000000);
    m_t->setSeatChooser(1, &chooser);
    ASSERT_TRUE(untilSeat1Waits(4000));
    // Replacing the scene destroys the table; m_t must not be used from here on.
    m_h->runScene(zge::Scene::create());
    m_h->step(3);
    EXPECT_EQ(m_h->findFirstOf<PlayPokerView>(), nullptr) << "the table is gone";
    EXPECT_EQ(chooser.cancelled, 1);
    EXPECT_EQ(chooser.taken, 0);
}

TEST_F(TableChooser, ARefusedChoiceEndsTheGameSayingWhy)
{
    DelayedChooser chooser(2);
    chooser.answerBadly = true;
    m_t->setSeatChooser(1, &chooser);
    ASSERT_TRUE(untilSeat1Waits(4000));
    const VecCard hand = m_t->getSeat(1)->GetHandCard();
    // The choice arrives after two waiting frames, so ten are ample for the game to end.
    ASSERT_TRUE(m_h->stepUntil([] { return zge::Director::getInstance()->isEnded(); }, 10));
    const std::string &why = zge::Director::getInstance()->getEndError();
    EXPECT_NE(why.find("a computer seat's play was refused"), std::string::npos) << why;
    EXPECT_EQ(m_t->getSeat(1)->GetHandCard(), hand) << "the refused choice took nothing";
}

} // namespace
