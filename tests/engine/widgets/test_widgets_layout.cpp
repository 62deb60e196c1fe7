// Line breaking and UTF-8 clean-up, with a fixed-advance measure (10 units per character).
#include "zge/LabelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zge;

namespace {
// Width is counted in decoded characters, not bytes, so a Chinese character of three bytes costs
// 10 just like a Latin letter. Dividing a limit by 10 gives the characters that fit on a line: 40
// holds the four of "拿到方块".
float tenPerChar(const std::string &s)
{
    return 10.0f * float(decodeUtf8(s).size());
}

// The bar goes before each line but the first, so empty lines stay visible in the result: the
// lines a, b, an empty one and c give "a|b||c".
std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "|" : "") + lines[i];
    return out;
}
} // namespace

TEST(LabelLayout, WrapsAtTheAllowedPlaces)
{
    struct Case
    {
        const char *why;
        const char *text;
        float width;
        const char *lines; // joined with '|'
    };
    // A width of 0 means no limit. Otherwise a line may fill the limit exactly: at 70, "one two"
    // measures 7 × 10 = 70 and stays whole, while " three" would take it to 130 and moves down
    // without its space.
    const Case cases[] = {
        {"no limit keeps one line", "one two three", 0, "one two three"},
        {"no limit still breaks at line feeds", "a\nb\n\nc", 0, "a|b||c"},
        {"words break at spaces, which are dropped", "one two three", 70, "one two|three"},
        {"a word that fits exactly stays", "abcdefg hij", 70, "abcdefg|hij"},
        {"a word wider than the limit is cut", "abcdefghijk", 40, "abcd|efgh|ijk"},
        {"paragraph indentation survives", "     Zarn is", 100, "     Zarn|is"},
        {"Chinese breaks between any two characters", "拿到方块3的玩家先出牌", 40, "拿到方块|3的玩家|先出牌"},
        {"closing punctuation never starts a line", "规则简单，打法精彩", 40, "规则简|单，打法|精彩"},
        {"opening punctuation never ends a line", "牌型（1）单张", 30, "牌型|（1）|单张"},
        {"Latin inside Chinese stays whole", "拿到Zarn的", 50, "拿到|Zarn的"},
        {"CRLF counts as one line feed", "ab\r\ncd", 0, "ab|cd"},
        {"empty text is one empty line", "", 50, ""},
        {"a limit below one character still advances", "abc", 5, "a|b|c"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(joined(wrapText(c.text, c.width, tenPerChar)), c.lines) << c.why;
    }
}

TEST(LabelLayout, EveryWrappedLineFitsAndNothingIsLost)
{
    // The text mixes breaks at spaces, breaks between Chinese characters and one word of 34
    // letters. That word measures at least 340, more than the widest limit of 333, so it has to be
    // cut at each width tried.
    const std::string text =
        "The one who gets diamond 3 plays first, and the card he or she plays should include diamond 3. "
        "拿到方塊3的玩家先出牌，且所出的牌中必須包含方塊3 supercalifragilisticexpialidocious";
    // Real fonts do not add up: a string can be wider or narrower than its parts together.
    const TextMeasure widening = [](const std::string &s) {
        // The extra grows with the square of the length, so long strings are wider than their
        // parts together. Three characters measure 30.45 and miss the limit of 30, so only two fit
        // there.
        float n = float(decodeUtf8(s).size());
        return 10 * n + n * n / 20;
    };
    // The 5 is charged once per string, so here the parts add up to too much: "one two" measures
    // 75, but "one", the space and "two" measured apart give 35 + 15 + 35 = 85.
    const TextMeasure padded = [](const std::string &s) { return 10.0f * float(decodeUtf8(s).size()) + 5; };
    // These advances leave out the extras of both measures above, so a wrap that relied on their
    // sum alone would let lines grow too wide.
    const CharAdvance ten = [](uint32_t) { return 10.0f; };
    for (const TextMeasure &m : {TextMeasure(tenPerChar), widening, padded}) {
        for (float width : {30.0f, 80.0f, 150.0f, 333.0f}) {
            // An empty CharAdvance makes wrapText work from the measure alone. Both ways have to
            // keep the same promises.
            for (const CharAdvance &adv : {CharAdvance(), ten}) {
                std::vector<std::string> lines = wrapText(text, width, m, adv);
                std::string rejoined;
                for (const std::string &l : lines) {
                    // The limit is checked with the full measure of the finished line, whatever
                    // the advances said about it.
                    EXPECT_LE(m(l), width) << "line \"" << l << "\" at width " << width;
                    rejoined += l;
                }
                // Spaces are taken out of both sides because breaks may drop them. What is left
                // must match byte for byte, which shows up lost, doubled or reordered characters.
                // Going by bytes is sound, as no byte of a longer UTF-8 sequence equals a space.
                std::string squeezed;
                for (char ch : text)
                    if (ch != ' ')
                        squeezed += ch;
                std::string got;
                for (char ch : rejoined)
                    if (ch != ' ')
                        got += ch;
                EXPECT_EQ(got, squeezed) << "only break spaces may go, at width " << width;
            }
        }
    }
    // "one two" measures 7 × 10 + 5 = 75, exactly the limit. Adding up separately measured pieces
    // would overshoot and break after "one".
    EXPECT_EQ(joined(wrapText("one two three", 75, padded)), "one two|three") << "no early break";
    EXPECT_EQ(joined(wrapText("one two three", 75, padded, ten)), "one two|three") << "no early break";
    // Nine characters measure 90 + 81 / 20 = 94.05 against a limit of 90, so the sum of advances
    // may serve as a first guess but the measure has the last word.
    EXPECT_EQ(joined(wrapText("aaaa bbbb cccc", 90, widening, ten)), "aaaa|bbbb|cccc")
        << "advances say \"aaaa bbbb\" takes 90, the measure says 94: the line gives a word back";
}

TEST(LabelLayout, Utf8CleanUp)
{
    struct Case
    {
        const char *why;
        std::string in, out;
    };
    // The three bytes of U+FFFD, the replacement character.
    const std::string bad = "\xEF\xBF\xBD";
    // Replacement goes byte by byte: a sequence cut off after two bytes gives two marks and an
    // encoded surrogate of three bytes gives three. The NUL row passes its length of 3, since a
    // string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"valid text is kept", "方块 3", "方块 3"},
        {"a stray continuation byte", "a\x80z", "a" + bad + "z"},
        {"a truncated sequence at the end", "ab\xE6\x96", "ab" + bad + bad},
        {"an overlong encoding of '/'", "\xC0\xAF", bad + bad},
        {"an encoded surrogate", "\xED\xA0\x80", bad + bad + bad},
        {"NUL bytes are removed", std::string("a\0b", 3), "ab"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sanitizeUtf8(c.in), c.out) << c.why;
    // One byte and then three bytes decode to one code point apiece, so the result has two
    // entries.
    EXPECT_EQ(decodeUtf8("a方"), (std::vector<uint32_t>{'a', 0x65B9}));
    EXPECT_TRUE(containsCjk("Volume 音量"));
    // The full-width comma counts as CJK on its own, without an ideograph beside it.
    EXPECT_TRUE(containsCjk("，"));
    EXPECT_FALSE(containsCjk("version : 2.9.5"));
}
