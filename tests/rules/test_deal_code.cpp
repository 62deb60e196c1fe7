// Deal codes: every deal's key comes back from its code, a code deals exactly the deal it came
// from, and mistyped codes are refused with a reason.
#include "DealCode.h"
#include "Match.h"
#include "MatchRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using zarn::EDealCodeError;

// A fresh generator for each index makes a key depend on i alone, so a failing index gives the
// same key again in whichever test uses it. The cast to unsigned lets the product wrap instead of
// overflowing; index 0 seeds with 7.
std::uint32_t KeyAt(int i)
{
    std::mt19937 gen(static_cast<unsigned>(i) * 2654435761u + 7u);
    return static_cast<std::uint32_t>(gen());
}

TEST(DealCode, EveryKeyComesBackFromItsCode)
{
    // These are the ends of the range and the steps around 32 and the top bit, which random keys
    // would hardly ever hit.
    for (std::uint32_t key : {0u, 1u, 31u, 32u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        const std::string code = zarn::FormatDealCode(key);
        const zarn::SDealCodeRead read = zarn::ParseDealCode(code);
        ASSERT_EQ(read.error, EDealCodeError::None) << code;
        EXPECT_EQ(read.key, key) << code;
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t key = KeyAt(i);
        const std::string code = zarn::FormatDealCode(key);
        // A code is two groups of four characters with a dash at index 4.
        ASSERT_EQ(code.size(), 9u);
        ASSERT_EQ(code[4], '-');
        const zarn::SDealCodeRead read = zarn::ParseDealCode(code);
        ASSERT_EQ(read.error, EDealCodeError::None) << code;
        ASSERT_EQ(read.key, key) << code;
    }
}

// The replayed deal is the same deal: a code's seed shuffles the 52 cards as the original seed did.
TEST(DealCode, ACodeDealsTheDealItCameFrom)
{
    // A 32-bit key cannot hold a whole 64-bit seed, so the seed rebuilt from the key may differ
    // from the first one. The test therefore compares the keys and the shuffled cards, not the
    // seeds.
    for (std::uint64_t i = 0; i < 500; ++i) {
        const std::uint64_t seed = MatchSeed(i * 7919 + 3, i);
        const zarn::SDealCodeRead read = zarn::ParseDealCode(zarn::DealCodeOfSeed(seed));
        ASSERT_EQ(read.error, EDealCodeError::None);
        ASSERT_EQ(zarn::DealKeyOfSeed(zarn::SeedOfDealKey(read.key)), zarn::DealKeyOfSeed(seed));
        ASSERT_EQ(CMatch::ShuffledSupply(zarn::SeedOfDealKey(read.key)), CMatch::ShuffledSupply(seed))
            << "seed " << seed;
    }
}

TEST(DealCode, ReadingForgivesCaseSpacesAndLookAlikes)
{
    const std::uint32_t key = 0x12345678u;
    std::string code = zarn::FormatDealCode(key);
    std::string plain;
    for (char c : code)
        if (c != '-')
            plain += c;
    std::string lower;
    for (char c : plain)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Only 0 and 1 are replaced, so this variant differs from the plain code only when the key's
    // code holds one of them. Keep that in mind when changing the key.
    std::string lookAlike = plain;
    for (char &c : lookAlike)
        c = c == '0' ? 'O' : c == '1' ? 'l' : c;
    // Separators may stand anywhere or be left out, so a dash after the third character reads like
    // the usual one.
    for (const std::string &typed : {plain, lower, " " + plain.substr(0, 2) + " " + plain.substr(2) + " ",
                                     plain.substr(0, 3) + "-" + plain.substr(3), lookAlike}) {
        const zarn::SDealCodeRead read = zarn::ParseDealCode(typed);
        EXPECT_EQ(read.error, EDealCodeError::None) << "\"" << typed << "\"";
        EXPECT_EQ(read.key, key) << "\"" << typed << "\"";
    }
}

// Any one character typed wrong is caught, in any place of the code.
TEST(DealCode, EverySingleMistypedCharacterIsCaught)
{
    for (int i = 0; i < 300; ++i) {
        const std::string code = zarn::FormatDealCode(KeyAt(i));
        for (size_t at = 0; at < code.size(); ++at) {
            if (code[at] == '-')
                continue;
            // The wrong characters come from the code's own alphabet, so each typo is well formed
            // and only the checks can refuse it: Mistyped is expected, not BadCharacter.
            for (const char *c = zarn::kDealCodeAlphabet; *c; ++c) {
                if (*c == code[at])
                    continue;
                std::string typo = code;
                typo[at] = *c;
                ASSERT_EQ(zarn::ParseDealCode(typo).error, EDealCodeError::Mistyped) << code << " as " << typo;
            }
        }
    }
}

// Two neighbours swapped are caught nearly always (the check character catches all but a few
// pairs, the three check bits most of those).
TEST(DealCode, SwappedNeighboursAreCaughtNearlyAlways)
{
    int swaps = 0, missed = 0;
    for (int i = 0; i < 3000; ++i) {
        // Without the dash, the fourth and fifth characters are neighbours too, which gives up to
        // seven swaps a code.
        std::string plain;
        for (char c : zarn::FormatDealCode(KeyAt(i)))
            if (c != '-')
                plain += c;
        for (size_t at = 0; at + 1 < plain.size(); ++at) {
            // Swapping two equal characters leaves the code as it was, and it would wrongly count
            // as missed.
            if (plain[at] == plain[at + 1])
                continue;
            std::string typo = plain;
            std::swap(typo[at], typo[at + 1]);
            ++swaps;
            if (zarn::ParseDealCode(typo).error == EDealCodeError::None)
                ++missed;
        }
    }
    // Fewer than one swap in a thousand may pass: of 20000 swaps, 19 missed are allowed and 20 are
    // not. It also fails if no swap was tried.
    EXPECT_LT(missed * 1000, swaps) << missed << " of " << swaps << " swaps read as a code";
}

TEST(DealCode, MistakesAreToldApart)
{
    const std::string good = zarn::FormatDealCode(0xCAFEF00Du);
    struct Case
    {
        const char *why;
        std::string typed;
        EDealCodeError error;
        // The count leaves out separators: the good code has eight characters, so one short gives
        // 7 and one more gives 9. It is not compared for BadCharacter.
        int count;
    };
    const Case cases[] = {
        {"nothing typed", "", EDealCodeError::Empty, 0},
        {"only separators", " - -", EDealCodeError::Empty, 0},
        {"one short", good.substr(0, good.size() - 1), EDealCodeError::TooShort, 7},
        {"one more", good + "7", EDealCodeError::TooLong, 9},
        {"U is not used", "U" + good.substr(1), EDealCodeError::BadCharacter, 0},
        {"punctuation", good.substr(0, 2) + "#" + good.substr(3), EDealCodeError::BadCharacter, 2},
        {"a Chinese character", "牌" + good, EDealCodeError::BadCharacter, 0},
    };
    for (const Case &c : cases) {
        const zarn::SDealCodeRead read = zarn::ParseDealCode(c.typed);
        EXPECT_EQ(read.error, c.error) << c.why;
        if (c.error != EDealCodeError::BadCharacter) {
            EXPECT_EQ(read.count, c.count) << c.why;
        }
        // Every kind of mistake needs a text in each of the languages 0 to 2.
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(zarn::DealCodeErrorText(read, language).empty()) << c.why << ", language " << language;
    }
    const zarn::SDealCodeRead chinese = zarn::ParseDealCode("牌" + good);
    // The character takes several bytes in UTF-8, and the reader must hand back all of them, not
    // just the first, for the message to show it.
    EXPECT_EQ(chinese.bad, "牌");
    EXPECT_NE(zarn::DealCodeErrorText(chinese, 0).find("牌"), std::string::npos);
    // Five characters of the code are four and the dash, hence 4 in the message. A code without
    // mistakes gives an empty text.
    EXPECT_NE(zarn::DealCodeErrorText(zarn::ParseDealCode(good.substr(0, 5)), 0).find("this has 4"), std::string::npos);
    EXPECT_EQ(zarn::DealCodeErrorText(zarn::ParseDealCode(good), 0), "");
}

} // namespace
