// The stored help texts: paragraph layout, the characters they keep, and room for the NUL.
#include "HelpText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Splits at each newline and drops it: "a\nb" gives "a" and "b". The rest after the last newline
// is always added, so a row ending in a newline yields a final empty paragraph, which
// ParagraphLayout rejects.
std::vector<std::string> paragraphs(const char *row)
{
    std::vector<std::string> out;
    std::string s(row);
    size_t start = 0;
    for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(s.substr(start, nl - start));
    out.push_back(s.substr(start));
    return out;
}

// An empty or all-blank paragraph gives npos, which matches none of the expected indents.
size_t leadingSpaces(const std::string &p)
{
    return p.find_first_not_of(' ');
}

TEST(HelpText, ParagraphLayout)
{
    struct Case
    {
        const char *why;
        const char *row;
        size_t count;
        size_t firstIndent;
    };
    const Case cases[] = {
        {"helpText English", helpText[0], 4, 5},       {"helpText traditional", helpText[1], 3, 5},
        {"helpText simplified", helpText[2], 3, 5},    {"helpText1 English", helpText1[0], 3, 7},
        {"helpText1 traditional", helpText1[1], 3, 7}, {"helpText1 simplified", helpText1[2], 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> ps = paragraphs(c.row);
        ASSERT_EQ(ps.size(), c.count);
        EXPECT_EQ(leadingSpaces(ps[0]), c.firstIndent);
        // Only the first paragraph's indent differs between rows; the later ones share an indent
        // of five.
        for (size_t i = 1; i < ps.size(); ++i)
            EXPECT_EQ(leadingSpaces(ps[i]), 5u) << "paragraph " << i;
        for (const std::string &p : ps)
            EXPECT_FALSE(p.empty() || p.back() == '\n');
    }
    // Only the first English paragraph carries a trailing space.
    std::vector<std::string> en = paragraphs(helpText[0]);
    EXPECT_EQ(en[0].back(), ' ');
    // The full stop right before the last character shows that exactly one space trails the
    // sentence.
    EXPECT_EQ(en[0][en[0].size() - 2], '.');
    EXPECT_EQ(en[1].back(), '.');
}

// The stored English uses backticks as apostrophes. The only straight quotes are the pair around
// 278JK, hence the counts of 2 and 0; tidying the punctuation of the texts would fail here.
TEST(HelpText, EnglishQuotesAsStored)
{
    const std::string intro(helpText[0]), rules(helpText1[0]);
    for (const char *word : {"player`s.", "It`s your turn", "don`t want"})
        EXPECT_NE(intro.find(word), std::string::npos) << word;
    EXPECT_NE(rules.find("winner`s point"), std::string::npos);
    EXPECT_NE(intro.find("heart '278JK'"), std::string::npos);
    EXPECT_EQ(std::count(intro.begin(), intro.end(), '\''), 2);
    EXPECT_EQ(std::count(rules.begin(), rules.end(), '\''), 0);
    // Every language gives the suit order the rules use: spades, hearts, clubs, diamonds.
    EXPECT_NE(intro.find("2>A>K>Q>J>10>9>8>7>6>5>4>3,Spade>Heart>Club>Diamond. When"), std::string::npos);
    EXPECT_EQ(intro.find("Diamond>Club"), std::string::npos);
    EXPECT_NE(std::string(helpText1[2]).find("黑桃，红桃，梅花，方块"), std::string::npos);
    EXPECT_NE(std::string(helpText1[1]).find("黑桃，紅桃，梅花，方塊"), std::string::npos);
}

TEST(HelpText, RowsFitTheirArrays)
{
    size_t longest = 0, longest1 = 0;
    for (int r = 0; r < 3; ++r) {
        longest = std::max(longest, std::strlen(helpText[r]));
        longest1 = std::max(longest1, std::strlen(helpText1[r]));
    }
    // Strictly less, because strlen leaves out the terminating NUL and the array needs one more
    // byte for it.
    EXPECT_LT(longest, sizeof(helpText[0]));
    EXPECT_LT(longest1, sizeof(helpText1[0]));
    // Counted in bytes, not characters, so any edit that changes the length of the longest rules
    // row has to update this number.
    EXPECT_EQ(longest1, 1555u);
    EXPECT_EQ(std::strlen(helpText1[1]), longest1) << "the traditional rules row is the longest";
    // Both Chinese intro rows have the same length in UTF-8.
    EXPECT_EQ(std::strlen(helpText[1]), std::strlen(helpText[2]));
}

} // namespace
