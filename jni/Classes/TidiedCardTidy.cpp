// Hand tidying: matchers, five-card detectors, the group search and the splitting of 2s.
#include "TidiedCard.h"

#include "MaskTidy.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {
// Splits a hand into scored groups. TidyHandCard and TidyHandCardFast clear the old groups, look
// for the split with the highest average score and hand the free cards to ArrangeTidiedHand, which
// trades suits, turns free cards into threes, pairs and singles, and ends with AI_SplitZarn. The
// general search takes the groups of the first five-card kind the detectors find, then recurses on
// the cards left over; GetGroupNodeAdv records the same walk as a tree. Scores come from
// CARD_TYPE_SCORE, which must be filled first, and the hand's result lives in m_vGroups.
const char *const kFile = "jni/Classes/TidiedCard.cpp";

// The constructor takes suit first, then value. GetIronCard avoids this card when it picks a
// kicker among several loose cards.
const SCard kDiamond3(0, 0);

// The column is a card value, except in rows 1 and 5 (straights and straight flushes), where it is
// the row of STRAIGHT_VALUE. The row is not checked, so callers must pass 0 to 5.
double Score(int row, int col)
{
    if (col < 0 || col >= CTidiedCard::SCORE_COLS)
        return 0.0;
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}

VecCard Without(const VecCard &cards, const VecCard &taken)
{
    VecCard rest = cards;
    RemoveVectorItem(rest, taken, SCardEqual());
    return rest;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Matchers

namespace {
// Start of the run of count cards of value that MatchSameValueCard takes: the run beginning
// at the first card of that value, or -1 when it holds fewer than count cards.
int SameValueRun(int value, int count, const VecCard &cards)
{
    const int n = static_cast<int>(cards.size());
    if (count <= 0 || n < count)
        return -1;
    int start = 0;
    while (start < n && cards[start]._value != value)
        ++start;
    int end = start;
    // Stops at count, so a longer run also matches: asking for 2 of three equal cards takes the
    // first two.
    while (end < n && end - start < count && cards[end]._value == value)
        ++end;
    // An absent value leaves start and end both at n, a length of 0, which cannot equal count
    // because count is at least 1 here.
    return end - start == count ? start : -1;
}

// For each value: the index of its first card (-1 when absent) and how many cards of that
// value follow in a row from there. Answers the matchers for every value in one pass.
struct SValueRuns
{
    int first[CARD_VALUE_COUNT];
    int length[CARD_VALUE_COUNT];

    explicit SValueRuns(const VecCard &cards)
    {
        std::fill(std::begin(first), std::end(first), -1);
        std::fill(std::begin(length), std::end(length), 0);
        for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
            const int v = cards[i]._value;
            // Such a value would index outside both arrays.
            if (v < 0 || v >= CARD_VALUE_COUNT)
                continue;
            if (first[v] < 0)
                first[v] = i;
            // Counts a card only if it directly continues the first run. For values 0, 0, 1, 0 the
            // last card has i = 3 but 0 + 2 = 2, so length[0] stays 2; sorted cards avoid such
            // gaps.
            if (first[v] + length[v] == i)
                ++length[v];
        }
    }

    // SameValueRun for a value within 0..12.
    int Run(int value, int count) const { return count > 0 && length[value] >= count ? first[value] : -1; }

    // True when each of values (within 0..12) has a card.
    bool HasAll(const int *values, int count) const
    {
        for (int j = 0; j < count; ++j) {
            if (first[values[j]] < 0)
                return false;
        }
        return true;
    }
};

// Which (suit, value) cards are present, one bit each.
std::uint64_t CardMask(const VecCard &cards)
{
    // A card's bit is suit * CARD_VALUE_COUNT + value, the layout CompleteSuit reads: with 13
    // values, suit 2 and value 3 give bit 29. Duplicates share one bit, and cards out of range
    // leave none.
    std::uint64_t mask = 0;
    for (const SCard &c : cards) {
        if (c._type >= 0 && c._type < CARD_TYPE_COUNT && c._value >= 0 && c._value < CARD_VALUE_COUNT)
            mask |= std::uint64_t(1) << (c._type * CARD_VALUE_COUNT + c._value);
    }
    return mask;
}

// Lowest suit holding every one of values (within 0..12), or -1.
int CompleteSuit(std::uint64_t mask, const int *values, int count)
{
    for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
        bool complete = true;
        for (int j = 0; j < count && complete; ++j)
            complete = (mask >> (s * CARD_VALUE_COUNT + values[j]) & 1) != 0;
        if (complete)
            return s;
    }
    return -1;
}

// Appends a group holding the cards [begin, end).
void AddGroup(VecCardGroup &groups, int type, const SCard *begin, const SCard *end, double score, int value)
{
    CCardGroup &g = groups.emplace_back();
    g.m_nType = type;
    g.m_nValue = value;
    g.m_dScore = score;
    g.m_vCards.assign(begin, end);
}
} // namespace

VecCard CTidiedCard::MatchSameValueCard(int value, int count, const VecCard &cards) const
{
    const int start = SameValueRun(value, count, cards);
    if (start < 0)
        return VecCard();
    return VecCard(cards.begin() + start, cards.begin() + start + count);
}

// Takes the first card of each value whatever its suit, so found[j] always has values[j]. One
// missing value makes the whole result empty.
VecCard CTidiedCard::MatchStraight(const int *values, int count, const VecCard &cards) const
{
    VecCard found;
    for (int j = 0; j < count; ++j) {
        auto it = std::find_if(cards.begin(), cards.end(), [&](const SCard &c) { return c._value == values[j]; });
        if (it == cards.end())
            return VecCard();
        found.push_back(*it);
    }
    return found;
}

// A non-empty result need not be a flush: when no suit holds all the values, the plain straight
// comes back with its own suits, and the caller has to compare them.
VecCard CTidiedCard::MatchStraightFlush(const int *values, int count, const VecCard &cards) const
{
    VecCard found = MatchStraight(values, count, cards);
    if (found.empty())
        return found;
    for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
        bool complete = true;
        for (int j = 0; j < count && complete; ++j)
            complete = IsItemInVector(cards, SCard(s, values[j]), SCardEqual());
        if (complete) {
            // Rewriting the suit is enough, because found already has the right values in the
            // right order.
            for (SCard &c : found)
                c._type = s;
            break;
        }
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// Detectors

VecCardGroup CTidiedCard::GetStraightFlushCard(const VecCard &cards) const
{
    VecCardGroup groups;
    const SValueRuns runs(cards);
    const std::uint64_t mask = CardMask(cards);
    // k serves as the row of STRAIGHT_VALUE, the score column and the group's value, so groups
    // come out in rising k. With the built-in table k = 2 scores 23.
    for (int k = 0; k < 10; ++k) {
        const int *row = STRAIGHT_VALUE[k];
        if (!runs.HasAll(row, 5))
            continue;
        // As MatchStraightFlush: the first card of each value, moved to the lowest complete suit.
        const int suit = CompleteSuit(mask, row, 5);
        SCard five[5];
        for (int j = 0; j < 5; ++j) {
            five[j] = cards[runs.first[row[j]]];
            if (suit >= 0)
                five[j]._type = suit;
        }
        // A complete suit makes this true at once. Without one the cards keep their own suits, and
        // mixed suits add no group.
        const bool oneSuit = std::all_of(five, five + 5, [&](const SCard &c) { return c._type == five[0]._type; });
        if (oneSuit)
            AddGroup(groups, CARDS_STRAIGHT_FLUSH, five, five + 5, Score(5, k), k);
    }
    return groups;
}

// Makes at most one group per value held four times. The fifth card is chosen from what tidying
// the other cards leaves loose, so that it breaks up another group only when nothing is loose.
VecCardGroup CTidiedCard::GetIronCard(const VecCard &cards) const
{
    VecCardGroup groups;
    const SValueRuns runs(cards);
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        const int start = runs.Run(v, 4);
        if (start < 0)
            continue;
        const VecCard four(cards.begin() + start, cards.begin() + start + 4);
        const VecCard rest = Without(cards, four);
        VecCardGroup restGroups;
        VecCard loose;
        // Recurses through the whole search, including this method, but ends because rest is four
        // cards shorter each time.
        TidyCard(rest, restGroups, loose);

        bool haveKicker = false;
        SCard kicker;
        // Nothing is loose when the other cards all went into groups or when there are no other
        // cards. In the first case the first of them is taken anyway.
        if (loose.empty()) {
            if (!rest.empty()) {
                kicker = rest[0];
                haveKicker = true;
            }
        } else {
            // The first loose card whose value differs from the next, unless it is 3D.
            for (std::size_t p = 0; p + 1 < loose.size(); ++p) {
                // Looks for the first change of value only. Loose values 2, 2, 5 give the second
                // 2; if the card at that change is 3D, the search stops and the fallback below
                // decides.
                if (loose[p]._value != loose[p + 1]._value) {
                    if (loose[p] != kDiamond3) {
                        kicker = loose[p];
                        haveKicker = true;
                    }
                    break;
                }
            }
            // Reached when all loose cards share one value, when there is just one, or when 3D was
            // turned down. A lone card is taken even if it is 3D.
            if (!haveKicker) {
                if (loose.size() == 1) {
                    kicker = loose[0];
                    haveKicker = true;
                } else {
                    for (const SCard &c : loose) {
                        if (c != kDiamond3) {
                            kicker = c;
                            haveKicker = true;
                            break;
                        }
                    }
                }
            }
        }
        // Four equal cards with nothing beside them do not form a group.
        if (!haveKicker)
            continue;

        const SCard five[5] = {four[0], four[1], four[2], four[3], kicker};
        // The score depends on the four alone; the kicker adds nothing.
        AddGroup(groups, CARDS_IRON, five, five + 5, Score(4, v), v);
    }
    return groups;
}

// Pairs every three with every pair left beside it. Groups with the same three score the same and
// differ only in the cards they leave for the rest of the search.
VecCardGroup CTidiedCard::GetGourdCard(const VecCard &cards) const
{
    VecCardGroup groups;
    const SValueRuns runs(cards);
    VecCard three;
    VecCard rest;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        const int start = runs.Run(v, 3);
        if (start < 0)
            continue;
        three.assign(cards.begin() + start, cards.begin() + start + 3);
        rest = cards;
        RemoveVectorItem(rest, three, SCardEqual());
        // Runs are counted again after the three is removed, since indexes have shifted and its
        // value may have a card left: 5, 5, 5, 5, 8, 8 leaves 5, 8, 8, where only the 8s make a
        // pair.
        const SValueRuns restRuns(rest);
        for (int w = 0; w < CARD_VALUE_COUNT; ++w) {
            const int pair = restRuns.Run(w, 2);
            if (pair < 0)
                continue;
            const SCard five[5] = {three[0], three[1], three[2], rest[pair], rest[pair + 1]};
            AddGroup(groups, CARDS_GOURD, five, five + 5, Score(3, v), v);
        }
    }
    return groups;
}

// Gives at most one group, from the lowest suit with five or more cards, and relies on cards being
// sorted by value.
VecCardGroup CTidiedCard::GetFlushFive(const VecCard &cards) const
{
    int suitSize[CARD_TYPE_COUNT] = {};
    for (const SCard &c : cards) {
        if (c._type >= 0 && c._type < CARD_TYPE_COUNT)
            ++suitSize[c._type];
    }
    int lowest = -1;
    int typeMapSize = 0;
    for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
        if (suitSize[s] >= 5) {
            ++typeMapSize;
            if (lowest < 0)
                lowest = s;
        }
    }
    // Three such suits would need at least 15 cards.
    ZARN_ASSERT_MSG(typeMapSize < 3, kFile, "VecCardGroup CTidiedCard::GetFlushFive(const VecCard &)",
                    "typeMap.size() < 3");

    VecCardGroup groups;
    if (lowest < 0)
        return groups;
    // The suit's four lowest cards and its highest.
    SCard five[5];
    int taken = 0;
    for (const SCard &c : cards) {
        if (c._type != lowest)
            continue;
        if (taken < 4)
            five[taken++] = c;
        // Overwritten by each later card of the suit, so the last one stays: values 1, 3, 4, 6, 8,
        // 10 give 1, 3, 4, 6, 10 and leave the 8 in the hand.
        five[4] = c;
    }
    const int top = five[4]._value;
    AddGroup(groups, CARDS_FLUSH, five, five + 5, Score(2, top), top);
    return groups;
}

// Suits are not chosen here; ArrangeTidiedHand trades them with the loose cards afterwards.
VecCardGroup CTidiedCard::GetStraightCard(const VecCard &cards) const
{
    VecCardGroup groups;
    const SValueRuns runs(cards);
    for (int k = 0; k < 10; ++k) {
        const int *row = STRAIGHT_VALUE[k];
        if (!runs.HasAll(row, 5))
            continue;
        // As MatchStraight: the first card of each value.
        SCard five[5];
        for (int j = 0; j < 5; ++j)
            five[j] = cards[runs.first[row[j]]];
        AddGroup(groups, CARDS_STRAIGHT, five, five + 5, Score(1, k), k);
    }
    return groups;
}

// Narrows the search. A group that shares no card with the first still has all its cards once the
// first is taken, so that kind can be found again deeper down; only groups competing with the
// first need branches of their own.
void CTidiedCard::EliminateRedudance(VecCardGroup &groups) const
{
    if (groups.size() < 2)
        return;
    // remove_if keeps the order of the groups it keeps; the first group is outside its range.
    const VecCard &first = groups[0].m_vCards;
    auto keepEnd = std::remove_if(groups.begin() + 1, groups.end(),
                                  [&](const CCardGroup &g) { return !HasSameCard(first, g.m_vCards); });
    groups.erase(keepEnd, groups.end());
}

// ---------------------------------------------------------------------------------------------
// Search

namespace {
// The groups of the first five-card type, from firstKind on, that cards hold (kinds in the
// order straight flush, iron, gourd, flush, straight), pruned to the first group and those
// overlapping it; kind is set to the type found. Empty when cards hold none.
VecCardGroup FirstKindGroups(const CTidiedCard &analyser, const VecCard &cards, int firstKind, int &kind)
{
    VecCardGroup groups;
    // kind is the caller's variable and the loop counter at once, so the break leaves it at the
    // type found. It ends at 5 when nothing was found.
    for (kind = firstKind; kind <= 4; ++kind) {
        switch (kind) {
        case 0:
            groups = analyser.GetStraightFlushCard(cards);
            break;
        case 1:
            groups = analyser.GetIronCard(cards);
            break;
        case 2:
            groups = analyser.GetGourdCard(cards);
            break;
        case 3:
            groups = analyser.GetFlushFive(cards);
            break;
        default:
            groups = analyser.GetStraightCard(cards);
            break;
        }
        analyser.EliminateRedudance(groups);
        if (!groups.empty())
            break;
    }
    return groups;
}

// The search of TidyCard without building the tree: walks it depth first, keeping only the
// path to the current node and the best leaf so far. Leaves are met in the order the tree's
// nodes are created, so ties go to the same leaf.
class CBestSplit
{
public:
    explicit CBestSplit(const CTidiedCard &analyser) : m_analyser(analyser) {}

    void Grow(const VecCard &cards, int firstKind, double totalScore)
    {
        int kind = 0;
        const VecCardGroup groups = FirstKindGroups(m_analyser, cards, firstKind, kind);
        if (groups.empty()) {
            Leaf(cards, totalScore);
            return;
        }
        VecCard rest;
        for (const CCardGroup &g : groups) {
            rest = cards;
            RemoveVectorItem(rest, g.m_vCards, SCardEqual());
            // Points into this call's own groups, which stay unchanged until the matching
            // pop_back; Leaf therefore copies what it wants to keep.
            m_path.push_back(&g);
            // Passes kind on instead of 0: a type that the larger set of sorted cards could not
            // form cannot appear after cards are removed.
            Grow(rest, kind, totalScore + g.m_dScore);
            m_path.pop_back();
        }
    }

    // Moves out the best leaf's groups, leaf first, and its free cards.
    void Take(VecCardGroup &groups, VecCard &singles)
    {
        // Both outputs stay as they were if no leaf scored above 0.
        if (!m_bFound)
            return;
        CopyVectorItem(singles, m_vBestLeaf);
        // Walks the path backwards, so the group chosen last comes first. The groups are moved
        // out, which makes this a one-time call.
        groups.insert(groups.end(), std::make_move_iterator(m_vBestPath.rbegin()),
                      std::make_move_iterator(m_vBestPath.rend()));
    }

private:
    void Leaf(const VecCard &cards, double totalScore)
    {
        // Each group and each free card counts as one. With built-in scores, a group of 16 and
        // free cards of values 0 and 3 give singles of 1, then 3 (3.5 cut), so the average is (16
        // + 3) / 3, about 6.33.
        const int n = static_cast<int>(m_path.size() + cards.size());
        if (n <= 0)
            return;
        const double average = (totalScore + m_analyser.GetSinglesScore(cards)) / n;
        // The strict comparison keeps the first leaf on ties. Starting from 0.0 also means an
        // average of 0 is never taken, so a table of zeros yields no split at all.
        if (average > m_dBestAverage) {
            m_dBestAverage = average;
            m_bFound = true;
            m_vBestPath.clear();
            for (const CCardGroup *g : m_path)
                m_vBestPath.push_back(*g);
            m_vBestLeaf = cards;
        }
    }

    const CTidiedCard &m_analyser;
    std::vector<const CCardGroup *> m_path; // groups from the root down to the current node
    bool m_bFound = false;
    double m_dBestAverage = 0.0;
    VecCardGroup m_vBestPath;
    VecCard m_vBestLeaf;
};
} // namespace

// Builds the tree under parent and stores the free cards of each leaf in leaves; parent itself is
// the leaf when cards form no group. The new nodes belong to whoever holds nodes, as CNodeSearch
// does, which deletes them.
void CTidiedCard::GetGroupNodeAdv(VecGroupNode &nodes, MapLeafCards &leaves, const VecCard &cards, CGroupNode *parent,
                                  int firstKind) const
{
    int kind = 0;
    const VecCardGroup groups = FirstKindGroups(*this, cards, firstKind, kind);
    if (groups.empty()) {
        leaves[parent] = cards;
        return;
    }
    for (const CCardGroup &g : groups) {
        CGroupNode *child = new CGroupNode(g.m_nType, &g.m_vCards, parent, g.m_dScore, g.m_nValue);
        // Added before its descendants, which gives the same depth-first order in which CBestSplit
        // meets its leaves.
        nodes.push_back(child);
        GetGroupNodeAdv(nodes, leaves, Without(cards, g.m_vCards), child, kind);
    }
}

void CTidiedCard::TidyCard(const VecCard &cards, VecCardGroup &groups, VecCard &singles) const
{
    // The leaf with the highest average score over its groups and free cards (the first on ties).
    CBestSplit search(*this);
    // The detectors need equal values side by side, so cards must arrive sorted. The groups found
    // are added behind those already in groups.
    search.Grow(cards, 0, 0.0);
    search.Take(groups, singles);
}

// ---------------------------------------------------------------------------------------------
// Tidying the hand

void CTidiedCard::SortSingles(VecCard &cards) const
{
    // A stable insertion sort: tidied cards usually arrive in order, and it takes no buffer.
    for (std::size_t i = 1; i < cards.size(); ++i) {
        // Equal values do not count as out of order, which keeps them in the order they came.
        if (!SCardSortOnlyValue()(cards[i], cards[i - 1]))
            continue;
        // Held aside because the shift below overwrites its place: for 3, 5, 4 the 5 moves up and
        // the 4 goes in at index 1.
        const SCard moving = cards[i];
        std::size_t j = i;
        for (; j > 0 && SCardSortOnlyValue()(moving, cards[j - 1]); --j)
            cards[j] = cards[j - 1];
        cards[j] = moving;
    }
}

namespace {
// Gives the group card the lowest suit of its value found among the loose cards.
void TakeLowerSuit(SCard &card, VecCard &loose)
{
    // Swapping suits between equal values trades two cards of the hand, so none is lost or
    // doubled. With suit 3 against loose suits 1 and 0, the card becomes 1, then 0, and the loose
    // cards end as 3 and 1.
    for (SCard &x : loose) {
        if (x._value == card._value && x._type < card._type)
            std::swap(x._type, card._type);
    }
}
} // namespace

void CTidiedCard::TidyHandCard(const VecCard &hand)
{
    // The search adds to m_vGroups, so the previous tidy has to go first.
    ClearGroup();
    VecCard sorted = hand;
    std::sort(sorted.begin(), sorted.end(), SCardSort());
    VecCard loose;
    TidyCard(sorted, m_vGroups, loose);
    ArrangeTidiedHand(loose);
}

// Does the job of TidyHandCard on a card set instead of vectors. A hand that ToSet does not report
// as plain goes to TidyHandCard, which clears the groups itself.
void CTidiedCard::TidyHandCardFast(const VecCard &hand)
{
    bool plain = false;
    const zarn_mask::CardSet set = zarn_mask::ToSet(hand, &plain);
    if (!plain) {
        TidyHandCard(hand);
        return;
    }
    ClearGroup();
    zarn_mask::SGroup path[zarn_mask::kMaxDepth];
    int depth = 0;
    zarn_mask::CardSet free = 0;
    VecCard loose;
    // When no split is found, loose stays empty too, and ArrangeTidiedHand has nothing to group.
    if (zarn_mask::BestSplit(set, path, depth, free)) {
        // The group chosen last comes first, as TidyCard gives them.
        for (int i = depth - 1; i >= 0; --i) {
            const zarn_mask::SGroup &g = path[i];
            SCard five[5];
            zarn_mask::Arrange(g, five);
            AddGroup(m_vGroups, g.type, five, five + 5, g.score, g.value);
        }
        zarn_mask::AppendCards(free, loose);
    }
    ArrangeTidiedHand(loose);
}

// Flushes and straight flushes keep their suits, since a trade could break them. The trades change
// both the groups and loose, so they must be finished before the loose cards are grouped.
void CTidiedCard::ArrangeTidiedHand(VecCard &loose)
{
    for (CCardGroup &g : m_vGroups) {
        VecCard &cards = g.m_vCards;
        if (g.m_nType == CARDS_STRAIGHT) {
            // A value outside the ten straights falls back to row 0 to keep the table lookup in
            // range.
            const int row = (g.m_nValue >= 0 && g.m_nValue < 10) ? g.m_nValue : 0;
            for (std::size_t k = 0; k < cards.size(); ++k) {
                const bool top = static_cast<int>(k) == STRAIGHT_TOP_POS[row];
                for (SCard &x : loose) {
                    if (x._value != cards[k]._value)
                        continue;
                    // The card at the top position takes the highest suit on offer and the others
                    // the lowest: against a loose suit 3, a top card of suit 1 becomes 3; against
                    // a loose suit 0, any other card of suit 2 becomes 0.
                    if (top ? x._type > cards[k]._type : x._type < cards[k]._type)
                        std::swap(x._type, cards[k]._type);
                }
            }
        } else if (g.m_nType == CARDS_GOURD && cards.size() == 5) {
            // Position 4 is served first: a pair with suits 1 and 2 and a loose 0 becomes 1 and 0,
            // leaving the 2 loose. The three is not touched.
            TakeLowerSuit(cards[4], loose);
            TakeLowerSuit(cards[3], loose);
        } else if (g.m_nType == CARDS_IRON && cards.size() == 5) {
            TakeLowerSuit(cards[4], loose);
        }
    }

    // The loop below finds equal values only when they are neighbours.
    SortSingles(loose);

    // Takes at most three cards at a time, so four loose cards of one value become a three and
    // then a single.
    for (std::size_t i = 0; i < loose.size();) {
        const int v = loose[i]._value;
        std::size_t run = 1;
        if (i + 2 < loose.size() && loose[i + 1]._value == v && loose[i + 2]._value == v)
            run = 3;
        else if (i + 1 < loose.size() && loose[i + 1]._value == v)
            run = 2;
        const int type = run == 3 ? CARDS_THREE : (run == 2 ? CARDS_PAIR : CARDS_SINGLE);
        // Threes use score row 2; pairs and singles share row 0, so a pair scores the same as one
        // card of its value.
        AddGroup(m_vGroups, type, loose.data() + i, loose.data() + i + run, Score(run == 3 ? 2 : 0, v), v);
        i += run;
    }

    AI_SplitZarn(false);
}

// Breaks up at most one gourd or iron led by 2s, and returns right after, because the erase and
// the additions have changed the list being walked. Without force, hands of five groups or fewer
// are left alone.
void CTidiedCard::AI_SplitZarn(bool force)
{
    // Taken before any group is erased; the thresholds below refer to this number.
    const int count = static_cast<int>(m_vGroups.size());
    if (count <= 5 && !force)
        return;

    for (std::size_t i = 0; i < m_vGroups.size(); ++i) {
        // Value 12 in first place means the three of a gourd or the four of an iron is made of 2s.
        // Straights and flushes can pass this test too, but match neither branch below.
        if (m_vGroups[i].m_vCards.size() != 5 || m_vGroups[i].m_vCards[0]._value != 12)
            continue;
        const CCardGroup g = m_vGroups[i]; // outlives its erasure below

        if (g.m_nType == CARDS_GOURD) {
            const VecCard &c = g.m_vCards;
            VecCard other(c.begin() + 3, c.end());
            const CCardGroup otherPair(CARDS_PAIR, &other, Score(0, other[0]._value), other[0]._value);
            m_vGroups.erase(m_vGroups.begin() + i);
            // Below nine groups the 2s become a pair and a single, so seven groups grow to nine.
            // From nine on, without force, they become three singles.
            if (count < 9 || force) {
                // Finds the 2 with the highest suit, which is played as the single: suits 0, 2, 3
                // give a pair of 0 and 2 and a single 3.
                std::size_t hi = 0;
                for (std::size_t k = 1; k < 3; ++k) {
                    if (c[k]._type > c[hi]._type)
                        hi = k;
                }
                VecCard single(1, c[hi]);
                VecCard twos;
                for (std::size_t k = 0; k < 3; ++k) {
                    if (k != hi)
                        twos.push_back(c[k]);
                }
                m_vGroups.push_back(CCardGroup(CARDS_PAIR, &twos, Score(0, 12), 12));
                m_vGroups.push_back(CCardGroup(CARDS_SINGLE, &single, Score(0, 12), 12));
                m_vGroups.push_back(otherPair);
            } else {
                m_vGroups.push_back(otherPair);
                for (std::size_t k = 0; k < 3; ++k) {
                    VecCard single(1, c[k]);
                    m_vGroups.push_back(CCardGroup(CARDS_SINGLE, &single, Score(0, 12), 12));
                }
            }
            return;
        }

        // An iron needs more than seven groups or force; otherwise the loop goes on to the later
        // groups.
        if (g.m_nType == CARDS_IRON && (count > 7 || force)) {
            const VecCard &c = g.m_vCards;
            VecCard first(c.begin(), c.begin() + 2);
            VecCard second(c.begin() + 2, c.begin() + 4);
            VecCard kicker(1, c[4]);
            m_vGroups.erase(m_vGroups.begin() + i);
            // Each pair of 2s gets twice the single score here, 2 * 8 = 16 with the built-in
            // table.
            m_vGroups.push_back(CCardGroup(CARDS_PAIR, &first, 2 * Score(0, 12), 12));
            m_vGroups.push_back(CCardGroup(CARDS_PAIR, &second, 2 * Score(0, 12), 12));
            m_vGroups.push_back(CCardGroup(CARDS_SINGLE, &kicker, Score(0, c[4]._value), c[4]._value));
            return;
        }
    }
}
