// What the table adds outside classic mode, driven as a person would: the hand sorted by suit
// (taps, drags, keys, the hint and the play name the same cards in either order), Hint when
// leading, the four-colour deck, the statistics of every deal, the chip-match summary, deal codes
// and "Play this deal again"; and in classic mode none of it.
#include "Cards.h"
#include "ChipMatchLog.h"
#include "ClassicMode.h"
#include "DealCode.h"
#include "HandOrder.h"
#include "HumanDriver.h"
#include "LeadHints.h"
#include "Match.h"
#include "MatchRules.h"
#include "PlayPokerView.h"
#include "PlayerOptions.h"
#include "PlayerStats.h"
#include "RecordSaves.h"
#include "TableCues.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"
#include "zge/KeyboardFocus.h"
#include "zge/Label.h"
#include "zge/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using zarn_headless::IsActionActive;
using zarn_headless::TapAction;
using zarn_headless::TapCard;
using zarntest::Cards;

// Gives the cards' names as a set, so two hands compare equal whatever order their cards are in:
// "3C 3D" and "3D 3C" give the same set. A failed check also prints readable names.
std::set<std::string> Names(const VecCard &cards)
{
    std::set<std::string> out;
    for (const SCard &c : cards)
        out.insert(zarntest::CardToString(c));
    return out;
}

// A table in free mode (or chip mode) outside classic mode, the human leading HumanLeadsSupply.
class TablePlayer : public ::testing::Test
{
protected:
    // start() leaves the mode alone, so a test that wants classic mode switches it on after this
    // and before it calls start().
    void SetUp() override { SetClassicMode(false); }
    void TearDown() override
    {
        // The harness goes first: the table must be gone before the seed and the mode, which
        // outlive a single test, are put back.
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
        SetClassicMode(false);
    }
    // Opens a window with a new table and returns once the human is to act. A test may call it
    // again after m_h.reset() to get a second table on the same data folder. It returns void
    // because gtest's ASSERT macros need that.
    void start(int mode = 0, bool humanLeads = true)
    {
        // Set before the table exists, so that its first deal already uses it, and set again on
        // each call, so every table of a test begins from the same seed.
        PlayPokerView::setShuffleSeed(99);
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        zge::KeyboardFocus::instance().enable();
        m_t = zarn_test::StartTable(*m_h, mode);
        ASSERT_NE(m_t, nullptr);
        // With humanLeads false the table's own supply stays. The deal-code tests need that, since
        // their cards must come from the seed or the key and not from a supply put in by hand.
        if (humanLeads)
            m_t->setNextSupply(zarn_test::HumanLeadsSupply());
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 2000));
        m_h->clearSounds();
    }
    // Null when seat 0 does not hold the card, or has already played it.
    zge::Sprite *sprite(const SCard &card) const
    {
        const auto &map = m_t->getSeatViews(0).m_mapHandSprite;
        auto it = map.find(card);
        return it == map.end() ? nullptr : it->second;
    }
    // The raised cards are read from the tags of the sprites, that is from what the table shows,
    // and not from its list of selected indices. The tests compare the two views separately.
    std::set<std::string> raised() const
    {
        VecCard out;
        for (const auto &e : m_t->getSeatViews(0).m_mapHandSprite)
            if (e.second->getTag() == PlayPokerView::kTagRaised)
                out.push_back(e.first);
        return Names(out);
    }
    // The hand's cards as laid out, from left to right.
    std::vector<std::string> leftToRight() const
    {
        // The layout gives only sprites and the map is keyed by card, so each sprite is looked up
        // backwards by its pointer to find the card it draws.
        std::vector<std::string> out;
        for (zge::Sprite *s : m_t->handSpritesLeftToRight())
            for (const auto &e : m_t->getSeatViews(0).m_mapHandSprite)
                if (e.second == s)
                    out.push_back(zarntest::CardToString(e.first));
        return out;
    }
    // The control toggles, so it is tapped only when the order differs. The order is kept between
    // tables, and a new one may therefore start in either; callers need not know which.
    void setOrder(EHandOrder order)
    {
        if (m_t->getHandOrder() != order) {
            ASSERT_TRUE(m_h->tapNode(m_t->getSortButton()));
        }
        ASSERT_EQ(m_t->getHandOrder(), order);
    }

    // Outlives each m_h.reset() within a test, which is how a second start() finds the options and
    // records that the first table kept.
    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    // Not owned here. It is stale from m_h.reset() until the next start() sets it again.
    PlayPokerView *m_t = nullptr;
};

// ---- sorting ------------------------------------------------------------------------------

TEST_F(TablePlayer, TheSortControlLaysTheHandOutBySuitAndKeepsTheChoice)
{
    start();
    zge::Button *sort = m_t->getSortButton();
    ASSERT_NE(sort, nullptr);
    EXPECT_TRUE(m_h->isShown(sort));
    EXPECT_EQ(m_t->getHandOrder(), EHandOrder::ByValue) << "by value is the default";
    // Values fall from left to right; within one value clubs stand before diamonds, as 4C 4D and
    // 3C 3D show.
    const std::vector<std::string> byValue = {"KS", "QH", "JH", "TH", "9D", "8D", "7D",
                                              "6D", "5D", "4C", "4D", "3C", "3D"};
    EXPECT_EQ(leftToRight(), byValue);

    ASSERT_TRUE(m_h->tapNode(sort));
    EXPECT_EQ(m_t->getHandOrder(), EHandOrder::BySuit);
    // The groups run spades, hearts, clubs, diamonds (1 + 3 + 2 + 7 = 13 cards), with values
    // falling inside each group. Only the cards from the fifth on move, as the first four are the
    // same in both orders.
    const std::vector<std::string> bySuit = {"KS", "QH", "JH", "TH", "4C", "3C", "9D",
                                             "8D", "7D", "6D", "5D", "4D", "3D"};
    EXPECT_EQ(leftToRight(), bySuit);
    // The same step, centred, the rightmost card on top, as the rules lay the hand out.
    const STableLayout &l = m_t->getLayout();
    const std::vector<zge::Sprite *> sprites = m_t->handSpritesLeftToRight();
    for (size_t i = 1; i < sprites.size(); ++i) {
        EXPECT_NEAR(sprites[i]->getPositionX() - sprites[i - 1]->getPositionX(), l.fHandCardStep, 0.01f);
        EXPECT_GT(sprites[i]->getLocalZOrder(), sprites[i - 1]->getLocalZOrder());
    }
    // The midpoint between the outermost cards must be the seat's x. Equal steps alone would also
    // pass for a row shifted to one side.
    EXPECT_NEAR((sprites.front()->getPositionX() + sprites.back()->getPositionX()) / 2, l.ptSeatPos[0].x, 0.01f);
    EXPECT_EQ(LoadPlayerOptions().eHandOrder, EHandOrder::BySuit) << "the choice is kept";

    // The key S presses the control: back to value order.
    m_h->typeKey(zge::KeyCode::S);
    EXPECT_EQ(m_t->getHandOrder(), EHandOrder::ByValue);
    EXPECT_EQ(leftToRight(), byValue);
    // The tap chose by suit and the first S went back to by value. This second S returns to by
    // suit, so the new table below must start in an order that is not the default; otherwise
    // nothing would show that the choice was kept.
    m_h->typeKey(zge::KeyCode::S);

    // A new table starts in the order kept.
    m_h.reset();
    start();
    EXPECT_EQ(m_t->getHandOrder(), EHandOrder::BySuit);
    EXPECT_EQ(leftToRight(), bySuit);
}

// The same selection by hand index names the same cards in both orders; the play submitted is
// the same set of cards.
TEST_F(TablePlayer, ASelectionNamesTheSameCardsAndPlaysTheSameSetInBothOrders)
{
    struct Case
    {
        const char *why;
        const char *cards;
        bool legal;
    };
    // Each legal case holds the 3 of diamonds. In the straight, 4C lies in the clubs group when
    // sorted by suit, so its cards are not neighbours on the screen, though the selection is the
    // same.
    const Case cases[] = {
        {"the 3 of diamonds alone", "3D", true},
        {"a pair with it", "3D 3C", true},
        {"a straight with it, across the suits' groups", "3D 4C 5D 6D 7D", true},
        {"a flush with it", "3D 4D 5D 6D 8D", true},
        {"no hand", "3D QH", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<int> indices[2];
        std::set<std::string> played[2];
        // Each order gets a fresh table with the same supply, so that the indices and the played
        // cards of the two rounds can be compared.
        for (int o = 0; o < 2; ++o) {
            start();
            setOrder(o == 0 ? EHandOrder::ByValue : EHandOrder::BySuit);
            for (const SCard &card : Cards(c.cards))
                ASSERT_TRUE(TapCard(*m_h, m_t, card));
            EXPECT_EQ(raised(), Names(Cards(c.cards)));
            // Read before Play is tapped, while the cards are still selected in the hand.
            indices[o] = m_t->getPlayer0DiscardCard();
            EXPECT_EQ(IsActionActive(m_t, PlayPokerView::kPlayButton), c.legal);
            // Tapped even when Play is inactive: for "3D QH" the tap must leave all 13 cards in
            // the hand.
            ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
            if (c.legal) {
                EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
                played[o] = Names(m_t->getDeskCard());
            } else {
                EXPECT_EQ(m_t->getSeat(0)->GetHandCardNum(), 13) << "refused in both orders";
            }
            m_h.reset();
            SetClassicMode(false);
        }
        EXPECT_EQ(indices[0], indices[1]) << "positions in the hand, whatever the layout";
        EXPECT_EQ(played[0], played[1]);
        if (c.legal) {
            EXPECT_EQ(played[0], Names(Cards(c.cards)));
        }
    }
    start();
    setOrder(EHandOrder::ByValue); // leave the default for the next tests
}

// A drag toggles the cards it passes, as they are laid out: by suit it passes other cards.
TEST_F(TablePlayer, ADragTogglesTheCardsItPassesInEitherOrder)
{
    for (EHandOrder order : {EHandOrder::ByValue, EHandOrder::BySuit}) {
        SCOPED_TRACE(order == EHandOrder::BySuit ? "by suit" : "by value");
        start();
        setOrder(order);
        const std::vector<std::string> laid = leftToRight();
        // From the visible strip of the 5th card from the left to that of the 8th.
        const std::vector<zge::Sprite *> s = m_t->handSpritesLeftToRight();
        // The cards overlap with the right one on top, so a card shows only a strip one step wide
        // at its left edge. Half a step in from that edge hits the card itself, where its middle
        // would be covered by a neighbour.
        const float step = m_t->getLayout().fHandCardStep;
        const zge::Rect a = s[4]->getWorldBoundingBox(), b = s[7]->getWorldBoundingBox();
        m_h->drag({a.getMinX() + step / 2, a.getMidY()}, {b.getMinX() + step / 2, b.getMidY()}, 12);
        // Nothing was raised before, so toggling raises. By value the drag passes 9D 8D 7D 6D, by
        // suit 4C 3C 9D 8D.
        EXPECT_EQ(raised(), (std::set<std::string>{laid[4], laid[5], laid[6], laid[7]}));
        m_h.reset();
        SetClassicMode(false);
    }
    start();
    setOrder(EHandOrder::ByValue);
}

TEST_F(TablePlayer, TheKeysWalkTheHandAsItIsLaidOut)
{
    start();
    setOrder(EHandOrder::BySuit);
    const std::vector<std::string> laid = leftToRight();
    // Five steps right from the leftmost card reach laid[5]. That is 3C by suit but would be 8D by
    // value, so the check fails if the keys follow the order of values.
    for (int i = 0; i < 5; ++i)
        m_h->typeKey(zge::KeyCode::Right);
    m_h->typeKey(zge::KeyCode::Up);
    EXPECT_EQ(raised(), (std::set<std::string>{laid[5]}));
    setOrder(EHandOrder::ByValue);
}

// ---- the hint when leading ----------------------------------------------------------------

TEST_F(TablePlayer, HintWhenLeadingRaisesTheSeatsLeadThenTheNextOnes)
{
    start();
    ASSERT_TRUE(IsActionActive(m_t, PlayPokerView::kPromptButton)) << "Hint is offered when leading";
    ASSERT_FALSE(IsActionActive(m_t, PlayPokerView::kPassButton));
    // The same fewest-cards figure and play history go to RankedLeads and to the computer seat
    // below, so both choose from equal knowledge.
    const STurnArgs args = ComputeTurnArgs(m_t->getMatch().Seats(), m_t->getSeat(0));
    const std::vector<VecCard> leads = RankedLeads(*m_t->getSeat(0), args.nFewest, m_t->getOutHistory());
    // With a single lead, pressing again could not be told from doing nothing, and the steps after
    // the loop need a second one.
    ASSERT_GE(leads.size(), 2u);
    // What a computer seat would lead from this hand.
    CNpc seat(0);
    // The hand is copied into a separate seat, so that asking for its lead leaves the table's own
    // seat untouched.
    for (const SCard &c : m_t->getSeat(0)->GetHandCard())
        seat.HandCardIn(c);
    seat.m_pNextPlayer = m_t->getSeat(1);
    const VecCard computer = seat.AI_ActiveRight_OutCard(args.nFewest, m_t->getOutHistory());

    ASSERT_TRUE(TapCard(*m_h, m_t, Cards("KS").at(0))); // raised before: the hint replaces it
    // One press more than there are leads, to see the wrap: with 3 leads the presses show 0, 1, 2,
    // 0.
    for (size_t press = 0; press < leads.size() + 1; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPromptButton));
        EXPECT_EQ(raised(), Names(leads[press % leads.size()])) << "pressing again cycles, then wraps";
        if (press == 0) {
            EXPECT_EQ(raised(), Names(computer));
        }
        EXPECT_TRUE(IsActionActive(m_t, PlayPokerView::kPlayButton)) << "every hint is a lead the hand may play";
    }
    m_h->typeKey(zge::KeyCode::H); // the key too
    // The loop ended on the first lead again, so one more step by key gives the second.
    EXPECT_EQ(raised(), Names(leads[1 % leads.size()]));
    ASSERT_TRUE(TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
    EXPECT_EQ(Names(m_t->getDeskCard()), Names(leads[1 % leads.size()]));
}

TEST_F(TablePlayer, ClassicModeHasNoneOfIt)
{
    SetClassicMode(true);
    start();
    EXPECT_EQ(m_t->getSortButton(), nullptr);
    EXPECT_FALSE(IsActionActive(m_t, PlayPokerView::kPromptButton)) << "the rules' Hint, inactive when leading";
    const std::vector<std::string> before = leftToRight();
    m_h->typeKey(zge::KeyCode::S);
    EXPECT_EQ(leftToRight(), before) << "S does nothing";
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 100000));
    m_h->step(5);
    EXPECT_EQ(m_t->getReplayButton(), nullptr);
    // Saves are written on another thread. The flush puts them on disk before the folder is
    // listed; without it a file could turn up after the check.
    zarn::FlushRecordSaves();
    for (const std::string &name : m_data.entries())
        EXPECT_TRUE(name.find(".save") != std::string::npos || name == "leaderboards.txt")
            << name << ": classic mode writes none of the game's own files";
}

// ---- the four-colour deck -----------------------------------------------------------------

TEST_F(TablePlayer, TheFourColourDeckDrawsTheFourColourFacesAndSwitchesAtOnce)
{
    // The file name of the card's face without its folder, or an empty string when the card has no
    // sprite or texture. A path without a slash comes back whole, as npos + 1 is 0.
    auto faceOf = [&](const SCard &card) {
        zge::Sprite *s = sprite(card);
        if (!s || !s->getTexture())
            return std::string();
        const std::string &path = s->getTexture()->getPath();
        return path.substr(path.find_last_of('/') + 1);
    };
    start();
    EXPECT_EQ(faceOf(Cards("QH").at(0)), "hongtao_Q.png") << "two colours by default";
    SPlayerOptions o;
    o.bFourColourDeck = true;
    SavePlayerOptions(o);
    // Saving the options does not touch the table by itself; this call makes it read them again
    // and change the faces already on show.
    m_t->OptionViewRemoved(false); // as when the settings close
    EXPECT_EQ(faceOf(Cards("QH").at(0)), "four_hongtao_Q.png");
    EXPECT_EQ(faceOf(Cards("4C").at(0)), "four_meihua_4.png");
    // A new table starts with the four-colour faces.
    m_h.reset();
    start();
    EXPECT_EQ(faceOf(Cards("9D").at(0)), "four_fangpian_9.png");
    // The options are left as they were, so classic mode alone must bring the two-colour face
    // back.
    SetClassicMode(true);
    m_h.reset();
    start();
    EXPECT_EQ(faceOf(Cards("9D").at(0)), "fangpian_9.png") << "classic mode keeps the rules' deck";
}

// ---- statistics, deal codes, replays ------------------------------------------------------

TEST_F(TablePlayer, EverySettledDealIsCountedInTheStatistics)
{
    start(0, false);
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 100000));
    const SDealStats s = CPlayerStats::Load().Get(SStatsKey{0, ""});
    EXPECT_EQ(s.nPlayed, 1);
    const int points = m_t->getLastPoints()[0];
    // Gains and payments are kept apart and both counted as positive numbers: 12 points give won
    // 1, gained 12, paid 0, while -7 points give won 0, gained 0, paid 7.
    EXPECT_EQ(s.nWon, points > 0 ? 1 : 0);
    EXPECT_EQ(s.nGained, points > 0 ? points : 0);
    EXPECT_EQ(s.nPaid, points < 0 ? -points : 0);
    EXPECT_EQ(s.nCardsLeft, m_t->getSeat(0)->GetHandCardNum());
    // The deal was played in mode 0, so the count of mode 1 must stay at zero.
    EXPECT_EQ(CPlayerStats::Load().Get(SStatsKey{1, ""}).nPlayed, 0);
}

TEST_F(TablePlayer, TheBannerShowsTheDealsCodeAndPlayThisDealAgainDealsItAgain)
{
    start(0, false);
    // Taken at the human's first turn: other seats may have led already, but this hand is still
    // whole and can be compared with the one dealt again.
    const VecCard hand = m_t->getSeat(0)->GetHandCard();
    const std::uint64_t seed = m_t->getDealSeed();
    const std::string code = m_t->getDealCode();
    EXPECT_EQ(code, zarn::DealCodeOfSeed(seed));
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 100000));
    // A copy, since the replayed deal gives the match a new result.
    const SMatchResult first = m_t->getMatch().Result();
    m_h->step(30);
    ASSERT_NE(m_t->getCues(), nullptr);
    ASSERT_NE(m_t->getCues()->getBanner(), nullptr);
    bool shown = false;
    for (zge::Node *n :
         m_h->findAll([](zge::Node *x) { return dynamic_cast<zge::Label *>(x); }, m_t->getCues()->getBanner()))
        shown = shown || static_cast<zge::Label *>(n)->getString() == zarn::DealCodeCaption(code, 0);
    EXPECT_TRUE(shown) << "the banner names the deal's code";

    const int index = m_t->getMatchIndex();
    zge::Button *replay = m_t->getReplayButton();
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(m_h->tapNode(replay));
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER; }, 600));
    EXPECT_EQ(m_t->getReplayButton(), nullptr);
    // The dealing has to finish before the hand is compared; until then seat 0 may not hold all
    // its cards.
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() != PlayPokerView::FRAME_DEALING; }, 2000));
    EXPECT_EQ(m_t->getSeat(0)->GetHandCard(), hand) << "the same deal";
    EXPECT_EQ(m_t->getDealCode(), code);
    EXPECT_EQ(m_t->getMatchIndex(), index) << "the deals after it keep their order";
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 100000));
    // PlayToSettlement acts for the human the same way both times, so the same cards must lead to
    // the same turns. An equal hash shows that the computer seats repeated their choices too.
    EXPECT_EQ(m_t->getMatch().Result().uHash, first.uHash) << "the same choices, turn by turn";
    EXPECT_EQ(m_t->getMatch().Result().nTurns, first.nTurns);
}

TEST_F(TablePlayer, ADealCodeDealsItsDealFirst)
{
    const std::uint32_t key = 0xBADC0DEu;
    // Must come before start(), whose table takes the key for its first deal in place of the
    // shuffle seed set there.
    PlayPokerView::setFirstDealKey(key);
    start(0, false);
    EXPECT_EQ(m_t->getDealCode(), zarn::FormatDealCode(key));
    // The first hand is the code's: seat 0 receives every fourth card from the supply's back.
    const VecCard supply = CMatch::ShuffledSupply(zarn::SeedOfDealKey(key));
    VecCard want;
    // The indices run 51, 47, 43 and so on down to 3, which makes 13 cards. They are compared as
    // sets because the hand is sorted and the supply is not.
    for (int j = 0; j < 13; ++j)
        want.push_back(supply[static_cast<size_t>(51 - 4 * j)]);
    EXPECT_EQ(Names(m_t->getSeat(0)->GetHandCard()), Names(want));
}

// ---- the chip-match summary ---------------------------------------------------------------

TEST_F(TablePlayer, AChipMatchEndsWithItsStandingsDealsAndChart)
{
    {
        CGameData data; // a chip match about to end after a first deal: every seat has 2 chips
        // So few chips that the next settled deal ends the match.
        for (int p = 0; p < 4; ++p)
            data.m_nChip[p] = 2;
        data.SaveChipmodeData();
        CChipMatchLog log;
        // The log starts at 50 chips each and its one deal ends at 2 each, the same chips as in
        // the saved record, so the table can take up this history.
        log.Begin({50, 50, 50, 50});
        log.AddDeal({2, 2, 2, 2});
        log.Save();
    }
    start(1, false);
    EXPECT_EQ(m_t->getChipMatchLog().Deals(), 1) << "the history goes on";
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 100000));
    ASSERT_NE(m_t->getGameoverPannel(), nullptr);
    zge::Node *summary = m_t->getChipMatchSummary();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->getParent(), m_t->getGameoverPannel());
    std::vector<std::string> texts;
    for (zge::Node *n : m_h->findAll([](zge::Node *x) { return dynamic_cast<zge::Label *>(x); }, summary))
        texts.push_back(static_cast<zge::Label *>(n)->getString());
    // One deal comes from the saved log and one was played here.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Chip match over after 2 deals"), texts.end());
    int standings = 0;
    // Counts lines that begin like "1. ", with the digit itself unchecked; a rank of one digit is
    // enough for four seats.
    for (const std::string &t : texts)
        standings += (t.size() > 3 && t[1] == '.' && t[2] == ' ') ? 1 : 0;
    EXPECT_EQ(standings, 4) << "every seat's chips at the end";
    // Below the panel's own content.
    for (zge::Node *n : m_t->getGameoverPannel()->getChildren()) {
        // Colour layers are passed over, so only the panel's other children are measured. The y
        // axis points up, so "below" means that a part's top is no higher than the other node's
        // bottom, with half a unit for rounding.
        if (n == summary || dynamic_cast<zge::ColorLayer *>(n))
            continue;
        for (zge::Node *part : summary->getChildren())
            EXPECT_LE(part->getBoundingBox().getMaxY(), n->getBoundingBox().getMinY() + 0.5f);
    }
    // The history also holds the starting chips, so one entry means no deals yet, and the log on
    // disk must agree with the one in memory.
    ASSERT_EQ(m_t->getChipMatchLog().History().size(), 1u) << "the next chip match's history starts";
    // The next chip match's history starts from the new chips.
    EXPECT_EQ(CChipMatchLog::Load().Deals(), 0);
    const SDealStats s = CPlayerStats::Load().Get(SStatsKey{1, ""});
    EXPECT_EQ(s.nChipMatches, 1);
    EXPECT_EQ(s.nChipMatchesWon, m_t->isChallengeWon() ? 1 : 0);
}

TEST_F(TablePlayer, AChipMatchContinuedWithoutItsHistorySaysSo)
{
    {
        // Only the chips are saved, with no log beside them, so the table has to count from the
        // moment the match is continued: the one deal played here.
        CGameData data; // chips of a chip match whose history is not kept
        for (int p = 0; p < 4; ++p)
            data.m_nChip[p] = 2;
        data.SaveChipmodeData();
    }
    start(1, false);
    EXPECT_TRUE(m_t->getChipMatchLog().StartedMidway());
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 100000));
    ASSERT_NE(m_t->getChipMatchSummary(), nullptr);
    bool said = false;
    for (zge::Node *n :
         m_h->findAll([](zge::Node *x) { return dynamic_cast<zge::Label *>(x); }, m_t->getChipMatchSummary()))
        said = said || static_cast<zge::Label *>(n)->getString() == "Chip match over: 1 deal since it was continued";
    EXPECT_TRUE(said);
}

} // namespace
