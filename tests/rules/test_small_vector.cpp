// CSmallVector, the storage of VecCardGroup and of the match's turn log: the vector operations
// the game uses, elements kept inside the object up to its inline room (copies of them too) and
// moved to the heap past it, with every element constructed and destroyed once.
#include "SmallVector.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element that counts the live ones, so that a leak or a double destruction shows.
struct SCounted
{
    static int live;
    std::string text; // owns heap memory once long: a copy must be a real copy
    SCounted(const char *t = "") : text(t) { ++live; }
    SCounted(const SCounted &o) : text(o.text) { ++live; }
    SCounted(SCounted &&o) noexcept : text(std::move(o.text)) { ++live; }
    SCounted &operator=(const SCounted &) = default;
    SCounted &operator=(SCounted &&) = default;
    ~SCounted() { --live; }
    bool operator==(const SCounted &o) const { return text == o.text; }
};
int SCounted::live = 0;

typedef CSmallVector<SCounted, 4> Small;

std::vector<std::string> Items(const Small &v)
{
    std::vector<std::string> out;
    for (const SCounted &x : v)
        out.push_back(x.text);
    return out;
}

template <class V>
bool HeldInside(const V &v)
{
    const char *p = reinterpret_cast<const char *>(v.data());
    const char *self = reinterpret_cast<const char *>(&v);
    return p >= self && p < self + sizeof v;
}

const char *const kLong = "a text long enough to live on the heap of std::string";

} // namespace

TEST(SmallVector, BehavesAsAVectorInsideAndOnTheHeap)
{
    {
        Small v{"a", "b", "c"};
        EXPECT_TRUE(HeldInside(v));
        v.insert(v.begin() + 1, SCounted("x"));
        EXPECT_EQ(Items(v), (std::vector<std::string>{"a", "x", "b", "c"}));
        EXPECT_TRUE(HeldInside(v));
        // Past the inline room: to the heap, in order.
        v.push_back(SCounted(kLong));
        EXPECT_FALSE(HeldInside(v));
        EXPECT_EQ(Items(v), (std::vector<std::string>{"a", "x", "b", "c", kLong}));
        v.erase(v.begin(), v.begin() + 2);
        EXPECT_EQ(Items(v), (std::vector<std::string>{"b", "c", kLong}));
        // An element of itself, pushed while the vector grows, and a part of itself inserted.
        v.push_back(v[2]);
        v.push_back(v[0]);
        EXPECT_EQ(Items(v), (std::vector<std::string>{"b", "c", kLong, kLong, "b"}));
        v.insert(v.begin(), v.begin() + 3, v.end());
        EXPECT_EQ(Items(v), (std::vector<std::string>{kLong, "b", "b", "c", kLong, kLong, "b"}));
        v.assign(v.begin() + 3, v.begin() + 5);
        EXPECT_EQ(Items(v), (std::vector<std::string>{"c", kLong}));
        v.resize(4, SCounted("r"));
        EXPECT_EQ(Items(v), (std::vector<std::string>{"c", kLong, "r", "r"}));
        v.pop_back();
        v.resize(1);
        EXPECT_EQ(Items(v), (std::vector<std::string>{"c"}));
        EXPECT_EQ(v.at(0).text, "c");
        EXPECT_EQ(SCounted::live, 1);
    }
    EXPECT_EQ(SCounted::live, 0);
}

TEST(SmallVector, CopiesMovesAndSwapsKeepTheElements)
{
    {
        const Small inside{"a", kLong};
        const Small heap{"1", "2", "3", "4", kLong};
        Small c = inside;
        EXPECT_TRUE(HeldInside(c));
        EXPECT_TRUE(c == inside);
        Small d = heap;
        EXPECT_FALSE(HeldInside(d));
        EXPECT_TRUE(d == heap);
        // Assignment in both directions between the inline room and the heap.
        c = heap;
        EXPECT_TRUE(c == heap);
        d = inside;
        EXPECT_TRUE(d == inside);
        EXPECT_TRUE(c != d);

        Small moved = std::move(c); // from the heap: the block changes hands
        EXPECT_TRUE(moved == heap);
        EXPECT_TRUE(c.empty());
        EXPECT_TRUE(HeldInside(c));
        Small source = inside;
        Small insideMoved = std::move(source); // from inside: moved one by one
        EXPECT_TRUE(source.empty());
        EXPECT_TRUE(insideMoved == inside);
        EXPECT_TRUE(HeldInside(insideMoved));
        Small movedInside = std::move(d);
        EXPECT_TRUE(movedInside == inside);
        EXPECT_TRUE(d.empty());

        moved.swap(movedInside);
        EXPECT_TRUE(moved == inside);
        EXPECT_TRUE(movedInside == heap);
        Small other{"z"};
        swap(other, moved);
        EXPECT_EQ(Items(other), (std::vector<std::string>{"a", kLong}));
        EXPECT_EQ(Items(moved), (std::vector<std::string>{"z"}));
        other = other;
        EXPECT_EQ(Items(other), (std::vector<std::string>{"a", kLong}));
        EXPECT_EQ(SCounted::live, 2 + 5 + 2 + 1 + 5 + 2);
    }
    EXPECT_EQ(SCounted::live, 0);
}

TEST(SmallVector, ASeatsThirteenGroupsStayInsideWhenCopied)
{
    VecCardGroup groups;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        const VecCard one(1, SCard(v % 4, v));
        groups.push_back(CCardGroup(CARDS_SINGLE, &one, 1.0 + v, v));
    }
    EXPECT_EQ(VecCardGroup::inline_capacity(), 13u);
    const VecCardGroup copy = groups;
    EXPECT_TRUE(HeldInside(copy));
    ASSERT_EQ(copy.size(), 13u);
    EXPECT_EQ(copy[12].m_vCards[0], SCard(0, 12));
    EXPECT_DOUBLE_EQ(copy[12].m_dScore, 13.0);
}

TEST(SmallVectorDeathTest, AtPastTheEndStopsWithANamedAssertion)
{
    Small v{"a"};
    EXPECT_DEATH(v.at(1), "jni/Classes/SmallVector.h:.*CSmallVector::at: Assertion \"1 < size\\(\\) \\(1\\)\" failed");
}
