// The group search on card sets against the vector operations it stands in for, on seeded
// random hands (the seed of a failing hand is printed): the detectors, the search tree, TidyCard
// and TidyHandCard, with the shipped scores, a table full of ties and one of tenths.
#include "Cards.h"
#include "MaskTidy.h"
#include "Player.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>

using zarntest::CardsToString;

namespace {

// Hands drawn from a narrowed deck as well, so that fours, threes, long suits and straight
// flushes come up often: a few values only, one or two suits only, or the whole deck.
VecCard RandomHand(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const int shape = static_cast<int>(rng() % 4);
    VecCard deck;
    const int firstValue = static_cast<int>(rng() % 6);
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
            if (shape == 1 && (v < firstValue || v > firstValue + 4))
                continue; // five values: fours and gourds
            if (shape == 2 && t > 1)
                continue; // two suits: flushes and straight flushes
            deck.push_back(SCard(t, v));
        }
    }
    std::shuffle(deck.begin(), deck.end(), rng);
    const std::size_t size = shape == 3 ? 1 + rng() % 13 : std::min<std::size_t>(13, deck.size());
    VecCard hand(deck.begin(), deck.begin() + static_cast<long>(size));
    std::sort(hand.begin(), hand.end(), SCardSort());
    return hand;
}

std::string Groups(const VecCardGroup &groups)
{
    std::ostringstream out;
    for (const CCardGroup &g : groups)
        out << g.m_nType << "/" << g.m_nValue << "/" << g.m_dScore << ":" << CardsToString(g.m_vCards) << " ";
    return out.str();
}

std::string Groups(const zarn_mask::SGroup *groups, int n)
{
    VecCardGroup v;
    for (int i = 0; i < n; ++i) {
        SCard five[5];
        zarn_mask::Arrange(groups[i], five);
        const VecCard cards(five, five + 5);
        v.push_back(CCardGroup(groups[i].type, &cards, groups[i].score, groups[i].value));
    }
    return Groups(v);
}

enum TableKind {
    SHIPPED,   // the scores of cardtype_score.csv
    TIES,      // whole numbers from a few values: equal averages between splits are common
    FRACTIONS, // tenths, some negative: the singles' running truncation matters
};

// Swaps in a score table for the test's life.
class CScoreTable
{
public:
    explicit CScoreTable(TableKind kind)
    {
        std::memcpy(m_saved, CTidiedCard::CARD_TYPE_SCORE, sizeof m_saved);
        for (int r = 0; r < CTidiedCard::SCORE_ROWS && kind != SHIPPED; ++r) {
            for (int c = 0; c < CTidiedCard::SCORE_COLS; ++c) {
                double &x = CTidiedCard::CARD_TYPE_SCORE[r][c];
                x = kind == TIES ? 1 + (r + c) % 3 : (c % 5 == 4 ? -0.7 : 0.3 + 0.1 * ((r * 7 + c * 3) % 11) + r);
            }
        }
    }
    ~CScoreTable() { std::memcpy(CTidiedCard::CARD_TYPE_SCORE, m_saved, sizeof m_saved); }

private:
    double m_saved[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS];
};

const int kHands = 4000;

class MaskTidy : public ::testing::TestWithParam<TableKind>
{
};

} // namespace

TEST_P(MaskTidy, DetectorsGiveTheVectorDetectorsGroups)
{
    const CScoreTable table(GetParam());
    const CTidiedCard tidy;
    for (std::uint32_t seed = 0; seed < kHands; ++seed) {
        const VecCard hand = RandomHand(seed);
        const zarn_mask::CardSet set = zarn_mask::ToSet(hand);
        const VecCardGroup expected[5] = {tidy.GetStraightFlushCard(hand), tidy.GetIronCard(hand),
                                          tidy.GetGourdCard(hand), tidy.GetFlushFive(hand), tidy.GetStraightCard(hand)};
        for (int kind = 0; kind < 5; ++kind) {
            zarn_mask::SGroup groups[zarn_mask::kMaxKindGroups];
            const int n = zarn_mask::KindGroups(set, kind, groups);
            ASSERT_EQ(Groups(groups, n), Groups(expected[kind]))
                << "seed " << seed << ", kind " << kind << ", hand " << CardsToString(hand);
        }
    }
}

TEST_P(MaskTidy, SearchVisitsGetGroupNodeAdvsNodesInCreationOrder)
{
    const CScoreTable table(GetParam());
    const CTidiedCard tidy;
    for (std::uint32_t seed = 0; seed < kHands; ++seed) {
        const VecCard hand = RandomHand(seed);
        CTidiedCard::VecGroupNode nodes;
        CTidiedCard::MapLeafCards leaves;
        CTidiedCard::CGroupNode *root = new CTidiedCard::CGroupNode();
        nodes.push_back(root);
        tidy.GetGroupNodeAdv(nodes, leaves, hand, root, 0);
        std::ostringstream expected;
        for (const CTidiedCard::CGroupNode *node : nodes) {
            if (node->m_pgroup)
                expected << Groups(VecCardGroup{*node->m_pgroup}) << node->m_dTotalScore << "; ";
        }
        for (CTidiedCard::CGroupNode *node : nodes)
            delete node;

        std::ostringstream got;
        zarn_mask::ForEachNode(zarn_mask::ToSet(hand), [&](const zarn_mask::SGroup &g, double total) {
            got << Groups(&g, 1) << total << "; ";
        });
        ASSERT_EQ(got.str(), expected.str()) << "seed " << seed << ", hand " << CardsToString(hand);
    }
}

TEST_P(MaskTidy, BestSplitIsTidyCards)
{
    const CScoreTable table(GetParam());
    const CTidiedCard tidy;
    for (std::uint32_t seed = 0; seed < kHands; ++seed) {
        const VecCard hand = RandomHand(seed);
        VecCardGroup groups;
        VecCard singles;
        tidy.TidyCard(hand, groups, singles);

        zarn_mask::SGroup path[zarn_mask::kMaxDepth];
        int depth = 0;
        zarn_mask::CardSet loose = 0;
        VecCard looseCards;
        std::string got;
        if (zarn_mask::BestSplit(zarn_mask::ToSet(hand), path, depth, loose)) {
            std::reverse(path, path + depth); // TidyCard gives the group chosen last first
            got = Groups(path, depth);
            zarn_mask::AppendCards(loose, looseCards);
        }
        ASSERT_EQ(got, Groups(groups)) << "seed " << seed << ", hand " << CardsToString(hand);
        ASSERT_EQ(CardsToString(looseCards), CardsToString(singles)) << "seed " << seed;
    }
}

TEST_P(MaskTidy, TidyHandCardFastIsTidyHandCard)
{
    const CScoreTable table(GetParam());
    CTidiedCard reference;
    CTidiedCard fast;
    for (std::uint32_t seed = 0; seed < kHands; ++seed) {
        VecCard hand = RandomHand(seed);
        // The seats' hands are sorted; the operation sorts a copy either way.
        if (seed % 3 == 0)
            std::shuffle(hand.begin(), hand.end(), std::mt19937(seed));
        reference.TidyHandCard(hand);
        fast.TidyHandCardFast(hand);
        ASSERT_EQ(Groups(fast.m_vGroups), Groups(reference.m_vGroups))
            << "seed " << seed << ", hand " << CardsToString(hand);
    }
}

std::string TableName(const ::testing::TestParamInfo<TableKind> &info)
{
    static const char *const kNames[] = {"ShippedScores", "TieHeavyScores", "FractionalScores"};
    return kNames[info.param];
}
INSTANTIATE_TEST_SUITE_P(ScoreTables, MaskTidy, ::testing::Values(SHIPPED, TIES, FRACTIONS), TableName);

TEST(MaskTidyHand, AnythingButAPlainHandGoesTheVectorWay)
{
    using zarntest::Cards;
    const struct
    {
        const char *hand;
        bool plain;
    } cases[] = {
        {"3D 4C 5H 6S 7D", true},
        {"", true},
        {"3D 3D 3C 3H 3S 4D", false},                         // a card twice
        {"3D 4D 5D 6D 7D 8D 9D TD JD QD KD AD 2D 3C", false}, // fourteen cards
    };
    for (const auto &c : cases) {
        const VecCard hand = Cards(c.hand);
        EXPECT_EQ(zarn_mask::IsPlainHand(hand), c.plain) << c.hand;
        CTidiedCard reference;
        CTidiedCard fast;
        reference.TidyHandCard(hand);
        fast.TidyHandCardFast(hand);
        EXPECT_EQ(Groups(fast.m_vGroups), Groups(reference.m_vGroups)) << c.hand;
    }
    // A card outside the deck is not plain either.
    EXPECT_FALSE(zarn_mask::IsPlainHand(VecCard{SCard(0, 13)}));
    EXPECT_FALSE(zarn_mask::IsPlainHand(VecCard{SCard(4, 0)}));
}

TEST(MaskTidyHand, FiveCardSelectionsAreArrangedAsTheVectorDetectorsDo)
{
    // GetAllowTypeCard asks the detectors on card sets; the vector detectors in the same order
    // must give the same arranged set, or nothing, for every five cards.
    const CTidiedCard tidy;
    std::mt19937 rng(77);
    for (int round = 0; round < 20000; ++round) {
        VecCard deck;
        const int values = 4 + static_cast<int>(rng() % 10); // few values: irons and gourds
        for (int v = 0; v < values; ++v) {
            for (int t = 0; t < CARD_TYPE_COUNT; ++t)
                deck.push_back(SCard(t, (v + static_cast<int>(rng() % 2)) % CARD_VALUE_COUNT));
        }
        std::sort(deck.begin(), deck.end(), SCardSort());
        deck.erase(std::unique(deck.begin(), deck.end()), deck.end());
        std::shuffle(deck.begin(), deck.end(), rng);
        if (deck.size() < 5)
            continue;
        VecCard five(deck.begin(), deck.begin() + 5);
        if (round % 2)
            for (SCard &c : five)
                c._type = 2; // one suit: flushes and straight flushes
        std::sort(five.begin(), five.end(), SCardSort());
        if (std::adjacent_find(five.begin(), five.end()) != five.end())
            continue;

        VecCardGroup group = tidy.GetIronCard(five);
        if (group.empty())
            group = tidy.GetStraightCard(five);
        if (group.empty())
            group = tidy.GetGourdCard(five);
        if (group.empty())
            group = tidy.GetFlushFive(five);
        CPlayer seat(0);
        seat.m_vHandCard = five;
        std::vector<int> all = {0, 1, 2, 3, 4};
        ASSERT_EQ(CardsToString(seat.GetAllowTypeCard(all)), group.empty() ? "" : CardsToString(group[0].m_vCards))
            << "round " << round << ", cards " << CardsToString(five);
    }
}
