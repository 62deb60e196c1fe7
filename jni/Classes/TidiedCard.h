// Cards, hand types, classification and comparison of plays, the card-type score table,
// and the hand analyser that tidies a hand into typed groups.
#ifndef ZARN_TIDIED_CARD_H
#define ZARN_TIDIED_CARD_H

#include "FixedVector.h"
#include "RuleOptions.h"
#include "SmallVector.h"
#include "ZarnAssert.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Cards

constexpr int CARD_TYPE_COUNT = 4;   // suits: 0 diamonds, 1 clubs, 2 hearts, 3 spades
constexpr int CARD_VALUE_COUNT = 13; // ranks: 0 is the 3, ..., 11 the ace, 12 the 2

struct SCard
{
    int _type;  // suit 0..3
    int _value; // rank 0..12

    SCard() : _type(0), _value(0) {}
    SCard(int type, int value) : _type(type), _value(value) {}

    // Card order: by value, then by suit.
    bool operator<(const SCard &o) const { return _value < o._value || (_value == o._value && _type < o._type); }
    bool operator>(const SCard &o) const { return _value > o._value || (_value == o._value && _type > o._type); }
    bool operator==(const SCard &o) const { return _type == o._type && _value == o._value; }
    bool operator!=(const SCard &o) const { return !(*this == o); }
};

// Two cards are equal when their bytes are.
template <>
struct SBytewiseEqual<SCard> : std::true_type
{
    static_assert(std::has_unique_object_representations<SCard>::value, "no padding in a card");
};

// A set of cards; a deck has 52, so no set is larger.
typedef CFixedVector<SCard, CARD_TYPE_COUNT * CARD_VALUE_COUNT> VecCard;

// Hand types; the number is what GetCardsType returns and what a group's m_nType holds.
constexpr int CARDS_SINGLE = 0;
constexpr int CARDS_PAIR = 1;
constexpr int CARDS_THREE = 2;
constexpr int CARDS_STRAIGHT = 3;       // held in the order of its STRAIGHT_VALUE row
constexpr int CARDS_FLUSH = 4;          // ascending, highest card last
constexpr int CARDS_GOURD = 5;          // three of a value, then the pair
constexpr int CARDS_IRON = 6;           // four of a value, then the single
constexpr int CARDS_STRAIGHT_FLUSH = 7; // held as a straight

// The only legal straights, weakest first; the row number is the straight's strength.
inline constexpr int STRAIGHT_VALUE[10][5] = {
    {11, 12, 0, 1, 2}, // A 2 3 4 5
    {12, 0, 1, 2, 3},  // 2 3 4 5 6
    {0, 1, 2, 3, 4},   {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6},  {3, 4, 5, 6, 7},
    {4, 5, 6, 7, 8},   {5, 6, 7, 8, 9}, {6, 7, 8, 9, 10}, {7, 8, 9, 10, 11}, // 10 J Q K A
};
// Position of the deciding card within a straight of each row.
inline constexpr int STRAIGHT_TOP_POS[10] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
// Number of cards per hand type.
inline constexpr int CARDS_TYPE_SIZE[8] = {1, 2, 3, 5, 5, 5, 5, 5};

// a + rand() % (b - a + 1); a value in [a, b]. An empty range (b < a) gives a.
int RANDOM(int a, int b);

// ---------------------------------------------------------------------------------------------
// Functors and vector utilities

struct SCardSort
{
    bool operator()(const SCard &a, const SCard &b) const { return a < b; }
};

struct SCardEqual
{
    bool operator()(const SCard &a, const SCard &b) const { return a._type == b._type && a._value == b._value; }
};

struct SCardSortOnlyValue
{
    bool operator()(const SCard &a, const SCard &b) const { return a._value < b._value; }
};

// Orders card sprites so that the one drawn on top comes first. Works with any sprite type
// that offers getLocalZOrder(); the rules do not depend on the engine.
struct SPokerImgSort
{
    template <class Sprite>
    bool operator()(const Sprite *s1, const Sprite *s2) const
    {
        return s1->getLocalZOrder() > s2->getLocalZOrder();
    }
};

// For each element of items, in order, erases the first equal element of vec; absent items are skipped.
template <class Vec, class Equal>
void RemoveVectorItem(Vec &vec, const Vec &items, Equal equal)
{
    for (const auto &item : items) {
        for (auto it = vec.begin(); it != vec.end(); ++it) {
            if (equal(*it, item)) {
                vec.erase(it);
                break;
            }
        }
    }
}

template <class Vec, class T, class Equal>
bool IsItemInVector(const Vec &vec, const T &item, Equal equal)
{
    for (const auto &e : vec) {
        if (equal(e, item))
            return true;
    }
    return false;
}

// Appends src to dst; dst is not cleared.
template <class Vec>
void CopyVectorItem(Vec &dst, const Vec &src)
{
    dst.insert(dst.end(), src.begin(), src.end());
}

// ---------------------------------------------------------------------------------------------
// Card groups

// A typed group of cards, held in its type's arrangement.
class CCardGroup
{
public:
    CCardGroup() : m_nType(CARDS_SINGLE), m_nValue(0), m_dScore(0.0) {}
    CCardGroup(int type, const VecCard *cards, double score, int value)
        : m_nType(type), m_nValue(value), m_vCards(cards ? *cards : VecCard()), m_dScore(score)
    {
    }

    int m_nType;
    int m_nValue; // card value; flush: its highest card's value; straights: STRAIGHT_VALUE row
    VecCard m_vCards;
    double m_dScore;
};

// Groups of a hand; a hand of 13 cards never holds more than 13 groups, and those stay inside the
// vector (a seat, and a match, copy without allocating).
typedef CSmallVector<CCardGroup, CARD_VALUE_COUNT> VecCardGroup;

// Groups by score, weakest first. Sort with std::stable_sort: ties keep their order on every
// standard library.
struct SCardGroupSort
{
    bool operator()(const CCardGroup &g1, const CCardGroup &g2) const { return g1.m_dScore < g2.m_dScore; }
};

// ---------------------------------------------------------------------------------------------
// The hand analyser

class CTidiedCard
{
public:
    // One node of the five-card group search; owns its group.
    class CGroupNode
    {
    public:
        CGroupNode() : m_pgroup(nullptr), m_pParent(nullptr), m_nDepth(0), m_dTotalScore(0.0) {}
        CGroupNode(int type, const VecCard *cards, CGroupNode *parent, double score, int value)
            : m_pgroup(new CCardGroup(type, cards, score, value)), m_pParent(parent),
              m_nDepth(parent ? parent->m_nDepth + 1 : 1), m_dTotalScore((parent ? parent->m_dTotalScore : 0.0) + score)
        {
        }
        ~CGroupNode() { delete m_pgroup; }
        CGroupNode(const CGroupNode &) = delete;
        CGroupNode &operator=(const CGroupNode &) = delete;

        CCardGroup *m_pgroup;  // null at the root
        CGroupNode *m_pParent; // not owned; null at the root
        int m_nDepth;
        double m_dTotalScore;
    };

    typedef std::vector<CGroupNode *> VecGroupNode;
    typedef std::map<CGroupNode *, VecCard> MapLeafCards;

    // Score table: rows 0 singles and pairs, 1 straights, 2 threes and flushes, 3 gourds,
    // 4 irons, 5 straight flushes; 13 columns each.
    static constexpr int SCORE_ROWS = 6;
    static constexpr int SCORE_COLS = 13;
    static double CARD_TYPE_SCORE[SCORE_ROWS][SCORE_COLS];
    // The scores shipped in cardtype_score.csv; used when that file is missing, empty or
    // unreadable, or holds a value that is not finite.
    static const double BUILTIN_CARD_TYPE_SCORE[SCORE_ROWS][SCORE_COLS];

    enum ScoreSource {
        SCORE_FROM_FILE = 0,
        SCORE_BUILTIN_MISSING = 1,  // file missing or unreadable
        SCORE_BUILTIN_UNUSABLE = 2, // file read, but some value is not finite (nan, inf)
        SCORE_BUILTIN_EMPTY = 3,    // file read, but empty
    };

    CTidiedCard();
    explicit CTidiedCard(const SRuleOptions &options) : m_ruleOptions(options) {}

    // The rule options the comparisons follow (the match sets its own on its seats).
    void SetRuleOptions(const SRuleOptions &options) { m_ruleOptions = options; }
    const SRuleOptions &GetRuleOptions() const { return m_ruleOptions; }

    // Loads CARD_TYPE_SCORE from the file at fullPath as read (short lines leave 0.0, any
    // finite value stays), falling back to the built-in scores as ScoreSource tells.
    ScoreSource InitCardScore(const std::string &fullPath);
    // Scans the bytes of a score file into table (zeros where a field is empty or missing).
    static void ParseCardScore(const unsigned char *data, std::size_t size, double table[SCORE_ROWS][SCORE_COLS]);
    // True when every value of the table is finite (nan would break the sorts' ordering).
    static bool IsCardScoreUsable(const double table[SCORE_ROWS][SCORE_COLS]);

    int GetSinglesScore(const VecCard &cards) const;
    int GetAverageScore_NotSignleOrPairOrThreeZarn() const;

    // Classification and comparison; sets must be legal and arranged as their hand type.
    int GetCardsType(const VecCard &cards) const;
    bool IsTypeCardsGreatAnother(const VecCard &a, const VecCard &b) const;
    bool HasSameCard(const VecCard &a, const VecCard &b) const;
    bool isBiggestCard_SingleOrPairOrThree(const VecCard &known, const VecCard &cards) const;

    // Matchers over cards sorted by value.
    VecCard MatchSameValueCard(int value, int count, const VecCard &cards) const;
    VecCard MatchStraight(const int *values, int count, const VecCard &cards) const;
    VecCard MatchStraightFlush(const int *values, int count, const VecCard &cards) const;

    // Detectors: every group of one five-card type in cards (sorted in card order).
    VecCardGroup GetStraightFlushCard(const VecCard &cards) const;
    VecCardGroup GetIronCard(const VecCard &cards) const;
    VecCardGroup GetGourdCard(const VecCard &cards) const;
    VecCardGroup GetFlushFive(const VecCard &cards) const;
    VecCardGroup GetStraightCard(const VecCard &cards) const;

    // Keeps the first group and the groups sharing a card with it.
    void EliminateRedudance(VecCardGroup &groups) const;

    // Grows the search tree below parent; every created node is appended to nodes (the caller
    // deletes them), every leaf is recorded in leaves with the cards it leaves free.
    void GetGroupNodeAdv(VecGroupNode &nodes, MapLeafCards &leaves, const VecCard &cards, CGroupNode *parent,
                         int firstKind) const;

    // Best split of cards into five-card groups (appended to groups) and leftover cards (appended to singles).
    void TidyCard(const VecCard &cards, VecCardGroup &groups, VecCard &singles) const;

    void SortSingles(VecCard &cards) const;
    void TidyHandCard(const VecCard &hand);
    // TidyHandCard with the group search on card sets (MaskTidy.h): the same groups, faster.
    void TidyHandCardFast(const VecCard &hand);
    void AI_SplitZarn(bool force);
    void ClearGroup();

    // --- lead strategy ---
    VecCard AI_OutDiamond3();
    VecCard AI_OutLeftOneGroup();
    VecCard AI_OutLeftTwoGroup(const VecCard &played, const VecCard &hand);
    VecCard AI_Common_Out(int level);
    VecCard AI_OutHighestWeightCards_IgnoreType(int fewest, bool nextIsFewest, const VecCard &hand,
                                                const VecCard &played);
    void ChangeAppendPaiToMinBeforeOut(VecCard &cards);
    VecCard FindRemainedMaxPair(const VecCard &known);
    // --- end lead strategy ---

    // --- follow strategy ---
    VecCard AI_Follow(const VecCard &play, int level);
    VecCard AI_Follow_HightestWeightCards(const VecCard &play);
    VecCard AI_Follow_HighestWeightCards_IgnoreType(const VecCard &hand, const VecCard &play);
    VecCard AI_Follow_LowestWeightCards_IgnoreType(const VecCard &hand, const VecCard &play);
    VecCard FollowMinTypeCard_NotZarn_NotIron_NotStraightFlush(const VecCard &play);
    VecCard FollowMaxTypeCard_NotZarn_NotIron_NotStraightFlush(const VecCard &play);
    VecCard FollowZarn(int count, const VecCard &play);
    int GetZarnNum_SignleOrPairOrThree();
    bool HasIron2();
    bool HasGourd2();
    int GetTypeCardNum_NotSignleOrPairOrThreeZarn();
    // --- end follow strategy ---

    VecCardGroup m_vGroups; // the tidied hand

private:
    SRuleOptions m_ruleOptions;
    // IsTypeCardsGreatAnother once the sets are classified (all but the quick cases).
    bool CompareByType(const VecCard &a, const VecCard &b) const;
    // TidyHandCard after the group search: suits moved between the groups and the loose cards,
    // the loose cards made into threes, pairs and singles, and the 2s split.
    void ArrangeTidiedHand(VecCard &loose);
};

inline bool CTidiedCard::IsTypeCardsGreatAnother(const VecCard &a, const VecCard &b) const
{
    // Sets of different sizes have types of different sizes; only the five-card types compare.
    const auto playable = [](std::size_t n) { return n == 1 || n == 2 || n == 3 || n == 5; };
    if (a.size() != b.size() && playable(a.size()) && playable(b.size()))
        return false;
    // Singles, pairs and threes are classified by their size alone.
    if (a.size() == b.size() && a.size() <= 3 && !a.empty()) {
        if (a.size() == 1)
            return a[0] > b[0];
        if (a.size() == 3)
            return a[0]._value > b[0]._value;
        if (a[0]._value != b[0]._value)
            return a[0]._value > b[0]._value;
        const int da = a[0]._type > a[1]._type ? a[0]._type - a[1]._type : a[1]._type - a[0]._type;
        const int db = b[0]._type > b[1]._type ? b[0]._type - b[1]._type : b[1]._type - b[0]._type;
        if (da < db)
            return false;
        return a[0]._type + a[1]._type >= b[0]._type + b[1]._type;
    }
    return CompareByType(a, b);
}

// Search nodes by their groups' scores, highest first; sort with std::stable_sort.
struct SGroupNodeSort
{
    bool operator()(const CTidiedCard::CGroupNode *grp1, const CTidiedCard::CGroupNode *grp2) const
    {
        static const char *const kFile = "jni/Classes/TidiedCard.h";
        static const char *const kFunc =
            "bool SGroupNodeSort::operator()(const CTidiedCard::CGroupNode *, const CTidiedCard::CGroupNode *) const";
        ZARN_ASSERT(grp1, kFile, kFunc);
        ZARN_ASSERT(grp2, kFile, kFunc);
        ZARN_ASSERT(grp1->m_pgroup, kFile, kFunc);
        ZARN_ASSERT(grp2->m_pgroup, kFile, kFunc);
        return grp1->m_pgroup->m_dScore > grp2->m_pgroup->m_dScore;
    }
};

#endif
