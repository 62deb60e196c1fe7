// Tidying seeded random hands: every group is a legal, arranged set of its type, groups and
// loose cards partition the hand, and selecting a group's cards gives the group back.
// ZARN_SOAK=1 runs many more hands.
#include "Cards.h"
#include "Player.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

using zarntest::CardsToString;

namespace {
int HandCount()
{
    // Unset, empty and "0" all mean the short run of 3000 hands; other values mean 300000. The
    // null test has to come first, before the pointer is read.
    const char *soak = std::getenv("ZARN_SOAK");
    return soak && *soak && std::string(soak) != "0" ? 300000 : 3000;
}

VecCard RandomHand(unsigned seed, std::size_t size)
{
    VecCard deck;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        for (int t = 0; t < CARD_TYPE_COUNT; ++t)
            deck.push_back(SCard(t, v));
    }
    // The seed alone fixes the hand under a given standard library, so a failing one comes back on
    // the next run.
    std::mt19937 rng(seed);
    std::shuffle(deck.begin(), deck.end(), rng);
    VecCard hand(deck.begin(), deck.begin() + size);
    std::sort(hand.begin(), hand.end(), SCardSort());
    return hand;
}

bool SameValue(const VecCard &c, std::size_t from, std::size_t to)
{
    for (std::size_t i = from + 1; i < to; ++i) {
        if (c[i]._value != c[from]._value)
            return false;
    }
    return true;
}

bool OneSuit(const VecCard &c)
{
    return std::all_of(c.begin(), c.end(), [&](const SCard &x) { return x._type == c[0]._type; });
}

bool HoldsStraightRow(const VecCard &c)
{
    // Looks for the values in any order, because a sorted A2345 reads 3 4 5 A 2.
    for (int k = 0; k < 10; ++k) {
        bool all = true;
        for (int j = 0; j < 5; ++j)
            all = all &&
                  std::any_of(c.begin(), c.end(), [&](const SCard &x) { return x._value == STRAIGHT_VALUE[k][j]; });
        if (all)
            return true;
    }
    return false;
}

// Checks a group against its type's definition and arrangement, written independently of the
// classifier; returns what is wrong, or an empty string.
std::string Illegal(const CCardGroup &g)
{
    const VecCard &c = g.m_vCards;
    // The type must be in range before it can index CARDS_TYPE_SIZE, and the size must match
    // before the cases below read up to c[4].
    if (g.m_nType < 0 || g.m_nType > 7 || static_cast<int>(c.size()) != CARDS_TYPE_SIZE[g.m_nType])
        return "wrong size";
    switch (g.m_nType) {
    case CARDS_SINGLE:
        return g.m_nValue == c[0]._value ? "" : "key";
    case CARDS_PAIR:
    case CARDS_THREE:
        if (!SameValue(c, 0, c.size()))
            return "values differ";
        return g.m_nValue == c[0]._value ? "" : "key";
    case CARDS_STRAIGHT:
    case CARDS_STRAIGHT_FLUSH:
        if (g.m_nValue < 0 || g.m_nValue > 9)
            return "row";
        for (int j = 0; j < 5; ++j) {
            if (c[j]._value != STRAIGHT_VALUE[g.m_nValue][j])
                return "not in row order";
        }
        // One suit and the straight flush type must go together: a mixed straight flush fails, and
        // so does a one-suit straight filed as a plain one, even though GetStraightCard by itself
        // lists such a straight.
        return OneSuit(c) == (g.m_nType == CARDS_STRAIGHT_FLUSH) ? "" : "suits";
    case CARDS_FLUSH:
        // Five of one suit in a row count as a straight flush, whereas JQKA2 matches no row and
        // stays a flush.
        if (!OneSuit(c) || HoldsStraightRow(c))
            return "not a plain flush";
        // Ascending order is also what makes c[4] the highest card and so the key.
        if (!std::is_sorted(c.begin(), c.end(), SCardSort()))
            return "not ascending";
        return g.m_nValue == c[4]._value ? "" : "key";
    case CARDS_GOURD:
        if (!SameValue(c, 0, 3) || !SameValue(c, 3, 5) || c[0]._value == c[3]._value)
            return "not three then pair";
        return g.m_nValue == c[0]._value ? "" : "key";
    case CARDS_IRON:
        if (!SameValue(c, 0, 4) || c[0]._value == c[4]._value)
            return "not four then single";
        return g.m_nValue == c[0]._value ? "" : "key";
    }
    return "";
}

VecCard SortedCopy(VecCard v)
{
    std::sort(v.begin(), v.end(), SCardSort());
    return v;
}
} // namespace

TEST(TidyProperty, RandomHands)
{
    const int count = HandCount();
    // The same object tidies all the hands, so anything one hand left behind would show up in the
    // next.
    CTidiedCard tidy;
    for (int i = 0; i < count; ++i) {
        // Mostly full hands, some smaller ones as they are late in a match.
        const std::size_t size = i % 4 == 3 ? 1 + static_cast<std::size_t>(i / 4) % 13 : 13;
        const VecCard hand = RandomHand(static_cast<unsigned>(i), size);
        SCOPED_TRACE(CardsToString(hand));

        // The search alone: groups and leftovers partition the hand; a hand that holds a
        // five-card group keeps one.
        VecCardGroup groups;
        VecCard loose;
        tidy.TidyCard(hand, groups, loose);
        // Loose cards and groups together must sort back into the hand, which catches a card lost,
        // doubled or made up.
        VecCard all = loose;
        for (const CCardGroup &g : groups) {
            ASSERT_EQ(Illegal(g), "") << CardsToString(g.m_vCards);
            // TidyCard returns five-card groups only; pairs and threes stay among the loose cards
            // until TidyHandCard.
            ASSERT_GE(g.m_nType, CARDS_STRAIGHT);
            CopyVectorItem(all, g.m_vCards);
        }
        ASSERT_EQ(SortedCopy(all), hand);
        const bool holdsFive = !tidy.GetStraightFlushCard(hand).empty() || !tidy.GetIronCard(hand).empty() ||
                               !tidy.GetGourdCard(hand).empty() || !tidy.GetFlushFive(hand).empty() ||
                               !tidy.GetStraightCard(hand).empty();
        ASSERT_EQ(!groups.empty(), holdsFive);

        // The tidied hand.
        tidy.TidyHandCard(hand);
        CPlayer seat(1);
        // Set directly, as the hand is already sorted; positions found in hand are then positions
        // in the seat.
        seat.m_vHandCard = hand;
        all.clear();
        for (const CCardGroup &g : tidy.m_vGroups) {
            ASSERT_EQ(Illegal(g), "") << CardsToString(g.m_vCards);
            ASSERT_EQ(tidy.GetCardsType(g.m_vCards), g.m_nType) << CardsToString(g.m_vCards);
            CopyVectorItem(all, g.m_vCards);

            std::vector<int> positions;
            for (const SCard &c : g.m_vCards)
                positions.push_back(static_cast<int>(std::find(hand.begin(), hand.end(), c) - hand.begin()));
            std::sort(positions.begin(), positions.end());
            const VecCard selected = seat.GetAllowTypeCard(positions);
            if (g.m_vCards.size() == 5)
                ASSERT_EQ(selected, g.m_vCards);
            else // pairs and threes may hold their suits in any order
                ASSERT_EQ(SortedCopy(selected), SortedCopy(g.m_vCards));
        }
        ASSERT_EQ(SortedCopy(all), hand);
    }
}

// TidyCard walks the search without keeping the tree; the tree that GetGroupNodeAdv grows
// (also used by the strategies) must lead to the same split, leaves taken in creation order.
TEST(TidyProperty, SearchTreeGivesTheSameSplit)
{
    const int count = HandCount() / 3;
    CTidiedCard tidy;
    for (int i = 0; i < count; ++i) {
        // Three hands in four are full. i = 3 gives 1 card, i = 7 gives 2, i = 51 gives 13, and i
        // = 55 starts again at 1.
        const std::size_t size = i % 4 == 3 ? 1 + static_cast<std::size_t>(i / 4) % 13 : 13;
        // The offset keeps these seeds clear of the ones RandomHands uses, which stay below
        // 300000.
        const VecCard hand = RandomHand(static_cast<unsigned>(1000003 + i), size);
        SCOPED_TRACE(CardsToString(hand));

        // The tree starts from a root without parent or group, and this test owns the nodes that
        // GetGroupNodeAdv adds to the vector.
        CTidiedCard::VecGroupNode nodes(1, new CTidiedCard::CGroupNode());
        CTidiedCard::MapLeafCards leaves;
        tidy.GetGroupNodeAdv(nodes, leaves, hand, nodes[0], 0);

        const CTidiedCard::CGroupNode *best = nullptr;
        double bestAverage = 0.0;
        std::size_t leafCount = 0;
        for (const CTidiedCard::CGroupNode *node : nodes) {
            if (node->m_pParent) {
                ASSERT_EQ(node->m_nDepth, node->m_pParent->m_nDepth + 1);
                ASSERT_EQ(node->m_dTotalScore, node->m_pParent->m_dTotalScore + node->m_pgroup->m_dScore);
            }
            auto leaf = leaves.find(const_cast<CTidiedCard::CGroupNode *>(node));
            if (leaf == leaves.end())
                continue;
            ++leafCount;
            // Each loose card counts as a group of its own: 13 cards split into two fives and
            // three loose ones are divided by 5.
            const double n = node->m_nDepth + static_cast<double>(leaf->second.size());
            const double average = (node->m_dTotalScore + tidy.GetSinglesScore(leaf->second)) / n;
            // Strictly greater keeps the earliest of equal leaves, so creation order settles ties,
            // and a leaf must average above 0 to be taken.
            if (average > bestAverage) {
                bestAverage = average;
                best = node;
            }
        }
        ASSERT_EQ(leafCount, leaves.size());

        VecCardGroup expectedGroups;
        VecCard expectedLoose;
        if (best) {
            expectedLoose = leaves[const_cast<CTidiedCard::CGroupNode *>(best)];
            // Climbs from the leaf to the root, which has no group, so the last group chosen comes
            // first; TidyCard has to return them in that order.
            for (const CTidiedCard::CGroupNode *node = best; node->m_pgroup; node = node->m_pParent)
                expectedGroups.push_back(*node->m_pgroup);
        }
        // Only now can the nodes go, as best and the walk above point into them and the groups
        // have been copied out.
        for (CTidiedCard::CGroupNode *node : nodes)
            delete node;

        VecCardGroup groups;
        VecCard loose;
        tidy.TidyCard(hand, groups, loose);
        ASSERT_EQ(CardsToString(loose), CardsToString(expectedLoose));
        ASSERT_EQ(groups.size(), expectedGroups.size());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            ASSERT_EQ(groups[g].m_nType, expectedGroups[g].m_nType);
            ASSERT_EQ(groups[g].m_nValue, expectedGroups[g].m_nValue);
            ASSERT_EQ(groups[g].m_dScore, expectedGroups[g].m_dScore);
            ASSERT_EQ(CardsToString(groups[g].m_vCards), CardsToString(expectedGroups[g].m_vCards));
        }
    }
}
