// CFixedVector, the storage of VecCard: the vector operations the game uses, inserts of its own
// elements, copies of only the used part, and the assertion past its capacity.
#include "FixedVector.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
typedef CFixedVector<int, 8> Small;

std::vector<int> Items(const Small &v)
{
    return std::vector<int>(v.begin(), v.end());
}
} // namespace

TEST(FixedVector, BehavesAsAVector)
{
    Small v{1, 2, 3};
    v.insert(v.begin() + 1, 9);
    EXPECT_EQ(Items(v), (std::vector<int>{1, 9, 2, 3}));
    v.erase(v.begin(), v.begin() + 2);
    EXPECT_EQ(Items(v), (std::vector<int>{2, 3}));
    v.insert(v.end(), 2, 7);
    EXPECT_EQ(Items(v), (std::vector<int>{2, 3, 7, 7}));
    // Inserting a part of itself copies it out first.
    v.insert(v.begin(), v.begin() + 1, v.begin() + 3);
    EXPECT_EQ(Items(v), (std::vector<int>{3, 7, 2, 3, 7, 7}));
    v.assign(v.begin() + 2, v.end());
    EXPECT_EQ(Items(v), (std::vector<int>{2, 3, 7, 7}));
    v.resize(6, 1);
    EXPECT_EQ(Items(v), (std::vector<int>{2, 3, 7, 7, 1, 1}));
    v.pop_back();
    v.resize(2);
    EXPECT_EQ(Items(v), (std::vector<int>{2, 3}));

    Small w = v;
    EXPECT_TRUE(w == v);
    w.push_back(4);
    EXPECT_TRUE(v < w);
    EXPECT_TRUE(v != w);
    v.swap(w);
    EXPECT_EQ(Items(v), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Items(w), (std::vector<int>{2, 3}));
    EXPECT_EQ(*v.rbegin(), 4);
    EXPECT_EQ(v.at(2), 4);
}

TEST(FixedVector, AValueInitialisedVectorIsEmpty)
{
    const VecCard cards = VecCard();
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(VecCard::capacity(), 52u);
}

TEST(FixedVector, CardSetsAreEqualCardForCard)
{
    const VecCard hand{SCard(0, 3), SCard(2, 3), SCard(1, 12)};
    const struct
    {
        VecCard other;
        bool equal;
    } cases[] = {
        {VecCard{SCard(0, 3), SCard(2, 3), SCard(1, 12)}, true},
        {VecCard{SCard(0, 3), SCard(3, 3), SCard(1, 12)}, false}, // a suit differs
        {VecCard{SCard(0, 3), SCard(2, 4), SCard(1, 12)}, false}, // a value differs
        {VecCard{SCard(2, 3), SCard(0, 3), SCard(1, 12)}, false}, // another order
        {VecCard{SCard(0, 3), SCard(2, 3)}, false},               // a prefix
        {VecCard(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hand == c.other, c.equal);
        EXPECT_EQ(c.other == hand, c.equal);
        EXPECT_EQ(hand != c.other, !c.equal);
    }
    // Only the cards in use count, not what the storage held before.
    VecCard shrunk{SCard(0, 3), SCard(2, 3), SCard(1, 12), SCard(3, 0)};
    shrunk.pop_back();
    EXPECT_TRUE(shrunk == hand);
    EXPECT_TRUE(VecCard() == VecCard());
}

TEST(FixedVectorDeathTest, PastTheCapacityStopsWithANamedAssertion)
{
    Small v(8, 0);
    EXPECT_DEATH(v.push_back(1), "jni/Classes/FixedVector.h:.*CFixedVector: Assertion \"size\\(\\) <= 8\" failed");
    EXPECT_DEATH(v.insert(v.begin(), 2, 1), "Assertion \"size\\(\\) <= 8\" failed");
    EXPECT_DEATH(v.at(8), "CFixedVector::at: Assertion \"8 < size\\(\\) \\(8\\)\" failed");
}
