// The table's cues: their texts, the refusal reasons and their note, the settlement banner, the
// marker and the glow, the slides, and that they leave the table as it is (positions, opacity,
// z-order, waits and sounds); classic mode has none.
#include "Cards.h"
#include "ClassicMode.h"
#include "GameData.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "PlayRefusal.h"
#include "RefusalNote.h"
#include "TableCueTexts.h"
#include "TableCues.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/KeyboardFocus.h"
#include "zge/Label.h"
#include "zge/Sprite.h"
#include "zge/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using zarntest::Cards;

// --- texts ---------------------------------------------------------------------------------------

TEST(TableCueTexts, EveryRefusalInEveryLanguage)
{
    // A row gives the reason, the cards on the desk and the expected text for languages 0 to 2:
    // English, Traditional and Simplified Chinese. The desk matters for DoesNotBeat, whose text
    // names the kind of play lying there. From straight to four of a kind the player is told to
    // find a higher five-card hand; against a straight flush, a higher straight flush.
    const struct
    {
        EPlayRefusal reason;
        const char *desk;
        const char *text[3];
    } cases[] = {
        {EPlayRefusal::NothingChosen,
         "",
         {"Raise the cards you want to play first", "請先選出要出的牌", "请先选出要出的牌"}},
        {EPlayRefusal::NoDiamond3,
         "",
         {"Your first play must include the 3 of diamonds", "第一手牌必須包含方塊3", "第一手牌必须包含方块3"}},
        {EPlayRefusal::NotAHand,
         "5D",
         {"These cards are not a valid hand", "這些牌不是有效的牌型", "这些牌不是有效的牌型"}},
        {EPlayRefusal::DoesNotBeat,
         "9D",
         {"Beat the single on the table with a higher single", "請出比桌上單張更大的單張", "请出比桌上单张更大的单张"}},
        {EPlayRefusal::DoesNotBeat,
         "9D 9S",
         {"Beat the pair on the table with a higher pair", "請出比桌上對子更大的對子", "请出比桌上对子更大的对子"}},
        {EPlayRefusal::DoesNotBeat,
         "9D 9C 9S",
         {"Beat the three on the table with a higher three", "請出比桌上三條更大的三條", "请出比桌上三条更大的三条"}},
        {EPlayRefusal::DoesNotBeat,
         "3D 4C 5H 6S 7D",
         {"Beat the straight on the table with a higher five-card hand", "請出比桌上順子更大的五張牌型",
          "请出比桌上顺子更大的五张牌型"}},
        {EPlayRefusal::DoesNotBeat,
         "3D 5D 8D 10D KD",
         {"Beat the flush on the table with a higher five-card hand", "請出比桌上同花更大的五張牌型",
          "请出比桌上同花更大的五张牌型"}},
        {EPlayRefusal::DoesNotBeat,
         "9D 9C 9S 4D 4C",
         {"Beat the full house on the table with a higher five-card hand", "請出比桌上葫蘆更大的五張牌型",
          "请出比桌上葫芦更大的五张牌型"}},
        {EPlayRefusal::DoesNotBeat,
         "9D 9C 9H 9S 4D",
         {"Beat the four of a kind on the table with a higher five-card hand", "請出比桌上鐵支更大的五張牌型",
          "请出比桌上铁支更大的五张牌型"}},
        {EPlayRefusal::DoesNotBeat,
         "3H 4H 5H 6H 7H",
         {"Beat the straight flush on the table with a higher straight flush", "請出比桌上同花順更大的同花順",
          "请出比桌上同花顺更大的同花顺"}},
    };
    // One set per language holds the texts as strings, so insert() reports false when two rows
    // read the same. A new refusal that shares its text with an existing one fails here.
    std::set<std::string> seen[3];
    for (const auto &c : cases) {
        for (int l = 0; l < 3; ++l) {
            SCOPED_TRACE(std::string(c.desk) + " language " + std::to_string(l));
            EXPECT_EQ(RefusalText(c.reason, Cards(c.desk), l), c.text[l]);
            EXPECT_TRUE(seen[l].insert(c.text[l]).second) << "each reason reads differently";
        }
    }
    // None gives an empty text even with a card on the desk, and language 7, outside 0 to 2, falls
    // back to English.
    EXPECT_EQ(RefusalText(EPlayRefusal::None, Cards("5D"), 0), "");
    EXPECT_EQ(RefusalText(EPlayRefusal::NotAHand, {}, 7), "These cards are not a valid hand") << "unknown: English";
}

TEST(TableCueTexts, SettlementBannerForWinAndLossInBothModes)
{
    // The points are the human's, signed: positive when seat 0 wins, negative otherwise. The text
    // drops the minus, since its words already say who pays: winner 2 with -4 reads as paying 4.
    // Mode 1 adds the unit, chips, and mode 0 shows the bare number.
    const struct
    {
        int winner, points, mode, language;
        const char *text;
    } cases[] = {
        {0, 9, 0, 0, "You win! +9"},       {2, -4, 0, 0, "Seat 2 wins \xE2\x80\x94 you pay 4"},
        {0, 9, 1, 0, "You win! +9 chips"}, {3, -12, 1, 0, "Seat 3 wins \xE2\x80\x94 you pay 12 chips"},
        {0, 9, 0, 1, "你贏了！+9"},        {1, -4, 0, 1, "1號玩家獲勝，你付出 4"},
        {0, 30, 1, 1, "你贏了！+30 籌碼"}, {2, -7, 1, 1, "2號玩家獲勝，你付出 7 籌碼"},
        {0, 9, 0, 2, "你赢了！+9"},        {1, -4, 0, 2, "1号玩家获胜，你付出 4"},
        {0, 30, 1, 2, "你赢了！+30 筹码"}, {2, -7, 1, 2, "2号玩家获胜，你付出 7 筹码"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettlementText(c.winner, c.points, c.mode, c.language), c.text);
}

// --- the reasons -----------------------------------------------------------------------------------

std::vector<int> Positions(CPlayer &seat, const char *cards)
{
    // Turns card names into ascending indexes into the seat's hand, the form in which
    // ExplainRefusal takes a selection. The search runs on the hand as the seat keeps it, so a
    // test may write its cards in any order.
    std::vector<int> index;
    for (const SCard &c : Cards(cards)) {
        const VecCard &hand = seat.GetHandCard();
        const auto it = std::find(hand.begin(), hand.end(), c);
        EXPECT_NE(it, hand.end());
        index.push_back(static_cast<int>(it - hand.begin()));
    }
    std::sort(index.begin(), index.end());
    return index;
}

TEST(PlayRefusal, NamesWhyASelectionCannotBePlayed)
{
    // The rows fix which reason wins when several could apply. An empty selection is
    // NothingChosen, with or without a desk. When the holder of 3D leads, a valid pair without it
    // gives NoDiamond3, but 3D with 4C gives NotAHand. On a desk, a valid hand of another size,
    // such as 9S against a pair, is DoesNotBeat, while cards that form no hand, such as 4C 9S, are
    // NotAHand.
    const struct
    {
        const char *hand, *desk, *selection;
        EPlayRefusal reason;
    } cases[] = {
        {"3D 4C 5H", "", "", EPlayRefusal::NothingChosen},
        {"3D 4C 5H", "", "4C", EPlayRefusal::NoDiamond3},
        {"3D 4C 4H", "", "4C 4H", EPlayRefusal::NoDiamond3},
        {"3D 4C 5H", "", "3D 4C", EPlayRefusal::NotAHand},
        {"3D 4C 5H 6S 8D", "", "3D 4C 5H 6S 8D", EPlayRefusal::NotAHand},
        {"3D 4C 5H 6S 7D", "", "3D 4C 5H 6S 7D", EPlayRefusal::None},
        {"4C 4H 9S", "", "4C 4H", EPlayRefusal::None},
        {"4C 4H 9S", "5D 5C", "4C 4H", EPlayRefusal::DoesNotBeat},
        {"4C 4H 9S", "5D 5C", "9S", EPlayRefusal::DoesNotBeat},
        {"4C 4H 9S 9D", "5D", "4C 4H 9S 9D", EPlayRefusal::NotAHand},
        {"4C 4H 9S", "5D", "4C 9S", EPlayRefusal::NotAHand},
        {"4C 4H 9S", "5D", "", EPlayRefusal::NothingChosen},
        {"4C 4H 9S", "5D", "9S", EPlayRefusal::None},
        {"3C 4C 5C 6C 7C 9H", "4D 5D 6D 7D 8D", "3C 4C 5C 6C 7C", EPlayRefusal::DoesNotBeat},
        {"3S 4D 5C 6H 7S 8D 9C TH JS QD KC AH 2S", "2D 2C", "3S 4D 5C 6H 7S 8D 9C TH JS QD KC AH 2S",
         EPlayRefusal::None},
    };
    // Two rows stand apart: a leader who does not hold 3D may open with 4C 4H, and the
    // thirteen-card run is accepted on a pair although its size differs.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " / " + c.desk + " / " + c.selection);
        CPlayer seat(0);
        for (const SCard &card : Cards(c.hand))
            seat.HandCardIn(card);
        const VecCard before = seat.GetHandCard();
        EXPECT_EQ(ExplainRefusal(seat, Cards(c.desk), Positions(seat, c.selection)), c.reason);
        EXPECT_EQ(seat.GetHandCard(), before) << "the hand is only read";
    }
}

// --- on the table ----------------------------------------------------------------------------------

// The human holds 3D and leads; seat 3 holds the top cards.
const char *const kHuman = "3D 3C 4D 4C 5D 6D 7D 8D 9D 10H JH QH KS";
// The four hands make up the pack of 52, 13 cards each and none twice, so a card moved into one
// hand must be made good in another. Seat 1 also has to be able to answer 3D, as the slide test
// waits for its play right after the human's.
const char *const kSeat1 = "3H 3S 4H 4S 5C 5H 5S 6C 6H 6S 7C 7H 7S";
const char *const kSeat2 = "8C 8H 8S 9C 9H 9S 10D 10C 10S JD JC JS QD";
const char *const kSeat3 = "QC QS KD KC KH AD AC AH AS 2D 2C 2H 2S";

// Loads the stored settings first, so that saving changes the language and speed and leaves the
// rest as they were. The tests set up a TempDataDir before calling it, to keep the write away from
// real settings.
void SaveSettings(int language, float speed = 1.0f)
{
    CGameData data;
    data.LoadGameSetting();
    data.setLanguage(language);
    data.setSpeed(speed);
    data.SaveGameSetting();
}

// Sets the mode for a scope and puts the former value back at its end, also when a failed
// assertion leaves the test early.
struct ClassicGuard
{
    explicit ClassicGuard(bool classic) : saved(IsClassicMode()) { SetClassicMode(classic); }
    ~ClassicGuard() { SetClassicMode(saved); }
    bool saved;
};

// The newest message bubble's text.
std::string BubbleText(zge::Harness &h, PlayPokerView *t)
{
    zge::Node *bubble = nullptr;
    // The loop runs on past a match, so with two bubbles on the table the last one in the
    // children's order is read.
    for (zge::Node *child : t->getChildren())
        if (child->getTag() == PlayPokerView::kMsgViewTag)
            bubble = child;
    if (!bubble)
        return "";
    zge::Label *label = h.findFirstOf<zge::Label>({}, bubble);
    return label ? label->getString() : "";
}

class TableCuesOnTable : public ::testing::Test
{
protected:
    void start(int language, int mode = 0)
    {
        // The order matters: language and seed are in place before the table is built, and the
        // supply is set before the frames that deal it. The sounds of the deal are cleared at the
        // end, so a test hears what it causes itself.
        SaveSettings(language);
        PlayPokerView::setShuffleSeed(99);
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        m_t = zarn_test::StartTable(*m_h, mode);
        ASSERT_NE(m_t, nullptr);
        m_t->setNextSupply(zarn_test::SupplyFor(kHuman, kSeat1, kSeat2, kSeat3));
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        m_h->clearSounds();
    }
    void TearDown() override
    {
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
    }
    void tap(const char *card) { ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, Cards(card).at(0))) << card; }
    std::vector<std::string> sounds() const
    {
        std::vector<std::string> out;
        for (const zge::SoundRecord &r : m_h->sounds())
            out.push_back(r.name);
        return out;
    }

    // The member order is part of the setup: the mode is set first and restored last, and the data
    // directory outlives the harness, whose scene holds the table m_t points to.
    ClassicGuard m_cues{false};
    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    PlayPokerView *m_t = nullptr;
};

TEST_F(TableCuesOnTable, AnInactivePlaySaysWhyInTheCurrentLanguage)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        start(language);
        ASSERT_NE(m_t->getCues(), nullptr);
        // The steps build on one another, as the selection is not cleared between them: the third
        // presses Play with both 4D and 3D raised. 3D is then included, so the missing card is no
        // longer the reason, and two different ranks make no pair.
        const struct
        {
            const char *raise; // cards tapped before Play
            EPlayRefusal reason;
        } steps[] = {
            {"", EPlayRefusal::NothingChosen},
            {"4D", EPlayRefusal::NoDiamond3},
            {"3D", EPlayRefusal::NotAHand}, // 3D joins 4D: not a pair
        };
        for (const auto &s : steps) {
            if (*s.raise)
                tap(s.raise);
            // Raising a card may sound too, so the record is emptied between the tap and the
            // press.
            m_h->clearSounds();
            ASSERT_FALSE(zarn_headless::IsActionActive(m_t, 3));
            ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, 3));
            m_h->step(2);
            const std::string want = RefusalText(s.reason, {}, language);
            EXPECT_EQ(BubbleText(*m_h, m_t), want);
            EXPECT_EQ(m_t->getCues()->getLastRefusal(), want);
            EXPECT_EQ(sounds(), std::vector<std::string>{"error.wav"}) << "the buzz stays, and only it";
            EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN);
        }
        // The assignment in start() would build the next harness before freeing the old one, so
        // the old one is dropped first.
        m_h.reset();
    }
}

TEST_F(TableCuesOnTable, AFollowingRefusalNamesThePlayToBeat)
{
    start(0);
    // Lead 3D; play on until the human follows a single.
    tap("3D");
    ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, 3));
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 2000));
    ASSERT_FALSE(m_t->getDeskCard().empty());
    const VecCard desk = m_t->getDeskCard();
    // The lowest card of the hand cannot beat what the computer seats put on a 3D.
    tap("3C");
    ASSERT_FALSE(zarn_headless::IsActionActive(m_t, 3));
    ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, 3));
    m_h->step(2);
    EXPECT_EQ(BubbleText(*m_h, m_t), RefusalText(EPlayRefusal::DoesNotBeat, desk, 0));
    // With position 0, rfind can match at the start alone, so this is a starts-with test that
    // holds whichever kind of play is on the desk.
    EXPECT_EQ(BubbleText(*m_h, m_t).rfind("Beat the ", 0), 0u) << BubbleText(*m_h, m_t);
}

TEST_F(TableCuesOnTable, MarkerGoesToTheSeatToActAndTheGlowToThePlayToBeat)
{
    start(0);
    TableCues *cues = m_t->getCues();
    ASSERT_NE(cues, nullptr);
    // start() stops as soon as the human's turn begins; one more frame lets the cues take it in.
    m_h->step();
    EXPECT_EQ(cues->getMarkedSeat(), 0) << "the human's turn";
    EXPECT_EQ(cues->getGlowSeat(), -1) << "nothing to beat when leading";

    tap("3D");
    ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, 3));
    m_h->step();
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
    EXPECT_EQ(cues->getMarkedSeat(), 1) << "seat 1 acts next";
    EXPECT_EQ(cues->getGlowSeat(), 0) << "the human's 3D is the play to beat";

    // Every frame of the rest of the trick: the glow is on the seat whose play lies on the desk.
    for (int f = 0; f < 400 && m_t->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN; ++f) {
        m_h->step();
        CPlayer *last = m_t->getLastOutPlayer();
        // With no last player or an empty desk there is no play for the glow to name, so such
        // frames are skipped.
        if (last && !m_t->getDeskCard().empty()) {
            EXPECT_EQ(cues->getGlowSeat(), last->GetPos());
        }
        // During the wait after a play or a pass the active player is still the seat that has just
        // acted, so the marker is expected one seat further on: on 1 while the human's 3D waits.
        // Once the match is over no seat acts next, and the check is left out.
        const bool waiting = m_t->getFrameState() == PlayPokerView::FRAME_AFTER_PLAY ||
                             m_t->getFrameState() == PlayPokerView::FRAME_AFTER_PASS;
        if (waiting && !m_t->getMatch().Over()) {
            EXPECT_EQ(cues->getMarkedSeat(), m_t->getActivePlayer()->m_pNextPlayer->GetPos());
        }
    }
    m_h->step();
    EXPECT_EQ(cues->getMarkedSeat(), 0);
}

TEST_F(TableCuesOnTable, PlaysSlideFromTheirSeatAndArriveBeforeTheWaitEnds)
{
    start(0);
    tap("3D");
    ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, 3));
    // Seat 1 plays at the end of the human's wait.
    ASSERT_TRUE(m_h->stepUntil([&] { return !m_t->getSeatViews(1).m_vOutSprite.empty(); }, 200));
    TableCues *cues = m_t->getCues();
    ASSERT_TRUE(cues->isSliding());
    zge::Sprite *card = m_t->getSeatViews(1).m_vOutSprite.front();
    const zge::Vec2 seat = m_t->getLayout().ptSeatPos[1];
    // In the frame of the play the card has just left the seat.
    const zge::Vec2 first = card->getPosition();
    // Starts at 1 because the frame of the play already counts as part of the slide: a limit of 10
    // would allow nine more steps. The bound of 40 below stops a slide that fails to end.
    int frames = 1;
    zge::Vec2 last = first;
    while (cues->isSliding() && frames < 40) {
        m_h->step();
        ++frames;
        EXPECT_NE(card->getPosition(), last) << "it moves every frame of the slide";
        last = card->getPosition();
    }
    auto distance = [](zge::Vec2 a, zge::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The card must be off the seat, yet less than half as far from it as its resting place: if it
    // comes to rest 300 away, it must be seen first within 150.
    EXPECT_GT(distance(first, seat), 0.0f);
    EXPECT_LT(distance(first, seat), distance(last, seat) / 2) << "it starts near the seat";
    EXPECT_LE(frames, TableCues::kSlideFrames);
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY) << "the slide ends inside the wait";
    EXPECT_LE(m_t->getFrameCount(), m_t->getSpeedFactor() * 10) << "before the wait's end is acted on";
    EXPECT_NE(card->getPosition(), seat);
}

TEST_F(TableCuesOnTable, TheBannerSaysWhoWonAndWhatTheHumanGotInBothModes)
{
    for (int mode = 0; mode < 2; ++mode) {
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " language " + std::to_string(language));
            start(language, mode);
            ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 20000));
            m_h->step(2);
            int winner = -1;
            // The winner is read from the hands, as the seat with no card left, and not from the
            // match's result, so the banner is checked against a separate source.
            for (int p = 0; p < 4; ++p)
                if (m_t->getSeat(p)->GetHandCardNum() == 0)
                    winner = p;
            ASSERT_GE(winner, 0);
            TableCues *cues = m_t->getCues();
            EXPECT_EQ(cues->getBannerText(), SettlementText(winner, m_t->getLastPoints()[0], mode, language));
            ASSERT_NE(cues->getBanner(), nullptr);
            // The banner hangs on the table and not on the cues' node, which is why Describe has
            // to skip it by its own pointer.
            EXPECT_EQ(cues->getBanner()->getParent(), m_t);
            EXPECT_EQ(cues->getMarkedSeat(), -1);
            EXPECT_EQ(cues->getGlowSeat(), -1);
            // The next deal takes it away.
            zge::Node *ready = m_h->findByTag(PlayPokerView::kReadyBtnTag, m_t);
            // The button may be missing after a match, so the banner's removal is checked where
            // one is found and the tap lands.
            if (ready && m_h->tapNode(ready)) {
                m_h->stepUntil([&] { return m_t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER; }, 600);
                m_h->step();
                EXPECT_EQ(cues->getBanner(), nullptr);
            }
            m_h.reset();
        }
    }
}

// The cues watch the table's match: the banner is laid on the frame the match is settled, above
// what the settlement put on the table, and goes on the frame the next deal clears the match.
TEST_F(TableCuesOnTable, TheBannerFollowsTheMatchsSettlementAndItsNextDeal)
{
    start(0);
    TableCues *cues = m_t->getCues();
    ASSERT_TRUE(m_t->getMatch().HasObserver(cues));
    bool before = false;
    // The flag latches: one banner seen before the match is over fails the test, even if it has
    // gone again by the end.
    ASSERT_TRUE(zarn_test::PlayToSettlement(*m_h, m_t, 20000, [&] {
        if (m_t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER)
            before = before || cues->getBanner() != nullptr;
    }));
    EXPECT_FALSE(before) << "no banner before the settlement";
    ASSERT_NE(cues->getBanner(), nullptr) << "laid on the settlement's own frame";
    EXPECT_EQ(cues->getBannerText(),
              SettlementText(m_t->getMatch().Result().nWinner, m_t->getMatch().Result().aPoints[0], 0, 0));
    zge::Node *ready = m_h->findByTag(PlayPokerView::kReadyBtnTag, m_t);
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(m_h->tapNode(ready));
    ASSERT_TRUE(m_h->stepUntil(
        [&] {
            const bool dealing = m_t->getFrameState() == PlayPokerView::FRAME_DEALING;
            // The equality works both ways: a banner missing before the deal fails, and so does
            // one still there when dealing starts. It sits inside the condition so that it is
            // tested at each try.
            EXPECT_EQ(cues->getBanner() == nullptr, dealing) << "the banner stays until the next deal, and no longer";
            return dealing;
        },
        600));
    EXPECT_EQ(cues->getMarkedSeat(), -1);
}

// --- the cues leave the table alone -------------------------------------------------------------

// Every node under root but the cues' own (and the keyboard's hand marker, and what the player's
// features add): type, position, scale, opacity, z-order, visibility, tag, in drawing order.
void Describe(zge::Node *root, const PlayPokerView *table, std::ostringstream &out, int depth = 0)
{
    // Writes one line per node, a parent before its children, with the depth in front, so that two
    // dumps can be compared as text. What may differ by design between classic mode and the cues
    // is left out or masked. The root itself gets no line.
    const TableCues *cues = table->getCues();
    for (zge::Node *n : root->getChildren()) {
        if (cues && (n == cues || n == cues->getBanner()))
            continue;
        // The keyboard's hand marker is another cue of the desktop table, not ours.
        if (n->getTag() == PlayPokerView::kHandMarkerTag)
            continue;
        // So are the sort control, the replay button and the chip-match summary; and whether
        // Hint is offered when leading.
        if (table->isPlayerFeatureNode(n))
            continue;
        // While the desk is empty the first action button gets the tag -1 and its children are
        // skipped. Its position, scale and opacity are still compared, and the whole button is
        // again once something lies on the desk.
        const bool leadHint =
            !table->getActionButtons().empty() && n == table->getActionButtons()[0] && table->getDeskCard().empty();
        // A sliding card keeps its line as a bare placeholder, so the lines after it stay level
        // with the classic dump. That relies on such a sprite having no children the classic dump
        // would list.
        if (cues && cues->isSlidingSprite(n)) {
            out << depth << " sliding\n";
            continue;
        }
        // Type names differ between compilers, but both dumps come from the same program, so equal
        // types read alike. The cast prints the opacity as a number even if its type is a byte.
        out << depth << ' ' << typeid(*n).name() << ' ' << n->getPositionX() << ',' << n->getPositionY() << " s"
            << n->getScaleX() << ',' << n->getScaleY() << " o" << int(n->getOpacity()) << " z" << n->getLocalZOrder()
            << (n->isVisible() ? " v" : " h") << " t" << (leadHint ? -1 : n->getTag()) << '\n';
        if (!leadHint)
            Describe(n, table, out, depth + 1);
    }
}

// states, trees and sliding grow together, so one index reads the same frame in each; sounds grows
// with the sounds and carries the frame number in its text.
struct STrace
{
    std::vector<std::string> states; // per frame: state and frame count
    std::vector<std::string> trees;  // per frame: the table's nodes ("" while a slide runs)
    std::vector<std::string> sounds; // frame and name of every sound
    std::vector<bool> sliding;       // per frame: a slide runs
};

STrace PlayTraced(bool classic, int mode)
{
    // Both the deals' seed and the settings are the same for each call, so two calls in one mode
    // differ by classic alone and their traces can be compared entry by entry.
    ClassicGuard guard(classic);
    zarn_test::TempDataDir data;
    SaveSettings(0);
    PlayPokerView::setShuffleSeed(4242);
    STrace trace;
    zge::Harness h(1280, 720, false);
    EXPECT_TRUE(h.ok());
    PlayPokerView *t = zarn_test::StartTable(h, mode);
    EXPECT_NE(t, nullptr);
    if (!t)
        return trace;
    EXPECT_EQ(t->getCues() == nullptr, classic);
    h.clearSounds();
    // Counts the sounds already copied and lives on between calls of frame, which then takes just
    // the new ones. The number written is the size of states after the push, so it starts at 1: a
    // sound on the first frame reads "1 " and its name.
    size_t heard = 0;
    auto frame = [&] {
        std::ostringstream state;
        state << t->getFrameState() << ':' << t->getFrameCount();
        trace.states.push_back(state.str());
        std::ostringstream tree;
        Describe(t, t, tree);
        // The tree is recorded on slide frames too, with placeholders for the moving cards.
        trace.trees.push_back(tree.str());
        trace.sliding.push_back(t->getCues() && t->getCues()->isSliding());
        for (; heard < h.sounds().size(); ++heard)
            trace.sounds.push_back(std::to_string(trace.states.size()) + " " + h.sounds()[heard].name);
    };
    // The second match brings the clearing of the table and a new deal into the trace. The five
    // steps after a settlement are not recorded. With no ready button and the game-over panel up
    // there is no second match to play, so the loop ends.
    for (int match = 0; match < 2; ++match) {
        EXPECT_TRUE(zarn_test::PlayToSettlement(h, t, 30000, frame));
        h.step(5);
        zge::Node *next = h.findByTag(PlayPokerView::kReadyBtnTag, t);
        if (!next && t->getGameoverPannel())
            break;
        if (next)
            h.tapNode(next);
    }
    PlayPokerView::clearShuffleSeed();
    return trace;
}

TEST(TableCuesLeaveTheTable, SamePositionsOpacityZOrderWaitsAndSounds)
{
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const STrace classic = PlayTraced(true, mode);
        const STrace cues = PlayTraced(false, mode);
        // Two empty traces would agree as well, so a minimum length is demanded before they are
        // compared.
        ASSERT_GT(classic.states.size(), 100u);
        EXPECT_EQ(cues.states, classic.states) << "every wait runs the same frames";
        EXPECT_EQ(cues.sounds, classic.sounds) << "every sound on the same frame";
        ASSERT_EQ(cues.trees.size(), classic.trees.size());
        int sliding = 0;
        for (size_t f = 0; f < cues.trees.size(); ++f) {
            std::string want = classic.trees[f];
            if (cues.sliding[f]) {
                ++sliding;
                // The sliding cards are on their way; everything else must match.
                std::istringstream a(want), b(cues.trees[f]);
                // Builds the expected dump line by line: a placeholder from the cues replaces the
                // classic line at that place, and the others stay classic. Where classic has a
                // card and the cues have "0 sliding", the card's position is forgiven, but a
                // button with another opacity two lines further on still shows as a difference.
                std::string la, lb, merged;
                while (std::getline(a, la) && std::getline(b, lb))
                    merged += (lb.find(" sliding") != std::string::npos ? lb : la) + "\n";
                want = merged;
            }
            if (cues.trees[f] != want) {
                ADD_FAILURE() << "frame " << f << " differs:\n--- classic\n" << want << "--- cues\n" << cues.trees[f];
                break;
            }
        }
        EXPECT_GT(sliding, 0) << "slides ran";
    }
}

std::string ReadFile(const std::string &path)
{
    // Binary mode keeps the bytes as written. A file that cannot be opened yields an empty string,
    // which the caller asserts against.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// With the cues hidden, a drawn frame is the classic frame: they add drawing and change nothing
// beneath.
TEST(TableCuesLeaveTheTable, HiddenCuesDrawTheClassicFrame)
{
    zarn_test::TempDataDir data;
    // Only this module's cues are compared: the keyboard's focus indicators stay off in both.
    zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
    const bool indicators = focus.indicatorsShown();
    focus.setIndicatorsShown(false);
    SaveSettings(0);
    std::string frames[2];
    for (int run = 0; run < 2; ++run) {
        ClassicGuard guard(run == 0);
        PlayPokerView::setShuffleSeed(99);
        zge::Harness h(1280, 720, true);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, 0);
        ASSERT_NE(t, nullptr);
        t->setNextSupply(zarn_test::SupplyFor(kHuman, kSeat1, kSeat2, kSeat3));
        ASSERT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        zarn_headless::TapCard(h, t, Cards("3D").at(0));
        ASSERT_TRUE(zarn_headless::TapAction(h, t, 3));
        // The next human turn, with plays on the desk and no slide running.
        ASSERT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 2000));
        // Lets the slides of the last plays run out; a card caught on its way would differ from
        // the classic frame.
        h.step(12);
        if (zge::Node *marker = t->getChildByTag(PlayPokerView::kHandMarkerTag))
            marker->setVisible(false);
        if (zge::Node *sort = t->getSortButton()) // the player's feature, not a cue
            sort->setVisible(false);
        // Both branches step one frame, so the two pictures are taken at the same frame count and
        // anything that moves by frames agrees. A seat must be marked before the cues are hidden,
        // or hiding them would prove little.
        if (TableCues *cues = t->getCues()) {
            ASSERT_FALSE(cues->isSliding());
            ASSERT_GE(cues->getMarkedSeat(), 0);
            cues->setVisible(false);
            h.step();
        } else {
            h.step();
        }
        const std::string path = testing::TempDir() + "cues_frame_" + std::to_string(run) + ".png";
        ASSERT_TRUE(h.saveScreenshot(path));
        frames[run] = ReadFile(path);
        if (!getenv("ZARN_KEEP_FRAMES"))
            std::remove(path.c_str());
        PlayPokerView::clearShuffleSeed();
    }
    focus.setIndicatorsShown(indicators);
    ASSERT_FALSE(frames[0].empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of both pictures on a
    // failure.
    EXPECT_TRUE(frames[0] == frames[1]) << "the hidden cues change the frame";
}

TEST(TableCuesLeaveTheTable, ClassicModeBuildsNoCue)
{
    zarn_test::TempDataDir data;
    ClassicGuard guard(true);
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok());
    PlayPokerView *t = zarn_test::StartTable(h, 0);
    ASSERT_NE(t, nullptr);
    // A whole match is played so that a cue built late, at a play or at the settlement, would be
    // found too. The search through the scene catches one that getCues() does not report.
    ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 30000));
    h.step(3);
    EXPECT_EQ(t->getCues(), nullptr);
    EXPECT_EQ(h.findFirstOf<TableCues>(), nullptr);
}

} // namespace

namespace {

// The refusal note on its own: legible at every window size (bold light text on a dark plate,
// with padding, letters an eighth of a card high), clear of the cards, and gone as soon as the
// selection changes, a play is made or the turn ends.
class RefusalNoteOnTable : public ::testing::Test
{
protected:
    void start(int w, int h)
    {
        SaveSettings(0);
        PlayPokerView::setShuffleSeed(99);
        m_h = std::make_unique<zge::Harness>(w, h, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        // Set before the table is built, so that its layout is made for the window's own size; the
        // size test compares the note's bounds with that width directly.
        zge::Director::getInstance()->getView()->setDesignFollowsFrame(true);
        m_t = zarn_test::StartTable(*m_h, 0);
        ASSERT_NE(m_t, nullptr);
        m_t->setNextSupply(zarn_test::SupplyFor(kHuman, kSeat1, kSeat2, kSeat3));
        ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
    }
    // Play pressed while inactive; the note shown (null when none).
    const RefusalNote *refuse()
    {
        // The caller must leave a selection that cannot be played, or the press would play the
        // cards.
        EXPECT_FALSE(zarn_headless::IsActionActive(m_t, PlayPokerView::kPlayButton));
        EXPECT_TRUE(zarn_headless::TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
        m_h->step(12); // faded in
        return m_t->getCues()->getRefusalNote();
    }
    // The note covers no card (the hand, the plays on the desk, the seats' cards) nor a button.
    ::testing::AssertionResult clearOfTheCards(const RefusalNote *note) const
    {
        // World rectangles are collected, so that sprites and buttons under different parents can
        // be compared with the plate in one coordinate system.
        std::vector<zge::Rect> covered;
        for (const auto &e : m_t->getSeatViews(0).m_mapHandSprite)
            covered.push_back(e.second->getWorldBoundingBox());
        for (int p = 0; p < 4; ++p) {
            for (zge::Sprite *s : m_t->getSeatViews(p).m_vBackSprite)
                covered.push_back(s->getWorldBoundingBox());
            for (zge::Sprite *s : m_t->getSeatViews(p).m_vOutSprite)
                covered.push_back(s->getWorldBoundingBox());
        }
        for (zge::Button *b : m_t->getActionButtons())
            covered.push_back(b->getWorldBoundingBox());
        const zge::Rect plate = note->getWorldBoundingBox();
        for (const zge::Rect &r : covered)
            if (plate.intersectsRect(r))
                return ::testing::AssertionFailure()
                       << "the note at " << plate.getMinX() << "," << plate.getMinY() << " covers a card or button at "
                       << r.getMinX() << "," << r.getMinY();
        return ::testing::AssertionSuccess();
    }
    bool noteGone(const RefusalNote *note)
    {
        m_h->step(12);
        // The note may be destroyed by now, so its address is compared with those of the scene's
        // nodes and not followed. Both have to hold: the cues have dropped the note, and the scene
        // no longer contains it.
        return m_t->getCues()->getRefusalNote() == nullptr &&
               m_h->findFirst([&](zge::Node *n) { return n == note; }) == nullptr;
    }
    void TearDown() override
    {
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
    }

    ClassicGuard m_cues{false};
    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    PlayPokerView *m_t = nullptr;
};

TEST_F(RefusalNoteOnTable, ReadsAtEverySizeAndCoversNoCard)
{
    const struct
    {
        int w, h;
    } sizes[] = {{800, 600}, {1366, 768}, {1920, 1080}, {3840, 2160}};
    int following = 0; // refusals checked with plays on the desk
    for (const auto &size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        start(size.w, size.h);
        // The human leads holding 3D: with 4D alone raised the reason is the missing 3D, and the
        // reminder bubble of the rules is shown already; the note takes its place.
        ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, Cards("4D").at(0)));
        m_h->step(40);
        const RefusalNote *note = refuse();
        ASSERT_NE(note, nullptr);
        const zge::Label *label = note->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), RefusalText(EPlayRefusal::NoDiamond3, {}, 0));
        EXPECT_TRUE(label->isBold());
        const float card = m_t->getLayout().fCardHeight;
        // The size sought is an eighth of the card's height, rounded, but at least 14: a card 160
        // high asks for 20, one 80 high for 14 and not 10. Half a unit is allowed below that.
        EXPECT_GE(label->getFontSize(), std::max(14.0f, std::round(card / 8)) - 0.5f) << "letters grow with the table";
        const zge::Color3B c = label->getColor();
        EXPECT_GE(std::min({c.r, c.g, c.b}), 180) << "light text";
        // Padding: the plate is larger than the text on every side.
        const zge::Rect text = label->getWorldBoundingBox(), plate = note->getWorldBoundingBox();
        // The padding is measured in letter sizes, so it scales with the window: letters of 20
        // need at least 10 on the left and 6 above and below.
        EXPECT_GE(text.getMinX() - plate.getMinX(), 0.5f * label->getFontSize());
        EXPECT_GE(plate.getMaxY() - text.getMaxY(), 0.3f * label->getFontSize());
        EXPECT_GE(text.getMinY() - plate.getMinY(), 0.3f * label->getFontSize());
        EXPECT_LE(plate.size.width, 0.6f * float(size.w) + 1);
        EXPECT_GE(plate.getMinX(), 0);
        EXPECT_LE(plate.getMaxX(), float(size.w));
        EXPECT_TRUE(clearOfTheCards(note));
        // The rules' bubble has gone to make room: one message at a time.
        int bubbles = 0;
        // The refusal itself sits under the bubbles' tag, as BubbleText relies on, so a count of 1
        // leaves no room for the reminder.
        m_h->step(40);
        for (zge::Node *child : m_t->getChildren())
            bubbles += child->getTag() == PlayPokerView::kMsgViewTag ? 1 : 0;
        EXPECT_EQ(bubbles, 1);

        // Following, with the plays of the trick on the desk: still clear of every card (on two
        // or three lines where one does not fit).
        ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, Cards("4D").at(0))); // lowered
        ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, Cards("3D").at(0)));
        ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
        // With no card raised Play is inactive, so up to three turns each give a refusal over
        // another state of the desk, and Pass moves the trick on. An empty desk means the human
        // leads again, with no plays for the note to avoid.
        for (int turn = 0; turn < 3; ++turn) {
            ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 3000));
            if (m_t->getDeskCard().empty())
                break;
            const RefusalNote *again = refuse();
            ASSERT_NE(again, nullptr);
            EXPECT_TRUE(clearOfTheCards(again)) << "turn " << turn;
            ++following;
            ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, PlayPokerView::kPassButton));
        }
        m_h.reset();
    }
    EXPECT_GE(following, 4) << "a refusal with plays on the desk at every size";
}

TEST_F(RefusalNoteOnTable, GoesWhenTheSelectionChangesOrAPlayIsMade)
{
    start(1280, 720);
    const RefusalNote *note = refuse();
    ASSERT_NE(note, nullptr);
    // Ten times the frames noteGone() allows, so a note that faded by itself within that time
    // would be noticed.
    m_h->step(120);
    EXPECT_EQ(m_t->getCues()->getRefusalNote(), note) << "it stays while nothing changes";

    ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, Cards("4D").at(0))); // raised
    EXPECT_TRUE(noteGone(note)) << "a card raised";
    // The pointer is fetched anew after each refusal, since the former note has gone.
    note = refuse();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, Cards("4D").at(0))); // lowered
    EXPECT_TRUE(noteGone(note)) << "a card lowered";

    note = refuse();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(zarn_headless::TapCard(*m_h, m_t, Cards("3D").at(0)));
    ASSERT_TRUE(zarn_headless::IsActionActive(m_t, PlayPokerView::kPlayButton));
    // Read without stepping further, so the note must have gone by the time the tap on 3D is done.
    note = m_t->getCues()->getRefusalNote();
    EXPECT_EQ(note, nullptr) << "the right card raised";
    ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, PlayPokerView::kPlayButton));
    EXPECT_EQ(m_t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);

    // Following: refused, then passed.
    ASSERT_TRUE(m_h->stepUntil([&] { return m_t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 2000));
    ASSERT_FALSE(m_t->getDeskCard().empty());
    // The 3D has left the hand and nothing else is raised, so this refusal comes from an empty
    // selection; the pass then has to clear it without any change of cards.
    note = refuse();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(zarn_headless::TapAction(*m_h, m_t, PlayPokerView::kPassButton));
    EXPECT_TRUE(noteGone(note)) << "a pass ends the turn";
}

} // namespace
