// The score table: its loader, the shipped file, the built-in fallback and score arithmetic.
#include "Cards.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include <sys/stat.h>

using zarntest::Cards;

namespace {
typedef double Table[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS];

std::string ReadFile(const std::string &path)
{
    // Binary mode keeps carriage returns and odd bytes as they are. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Parse(const std::string &bytes, Table table)
{
    CTidiedCard::ParseCardScore(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), table);
}

bool TablesEqual(const Table a, const Table b)
{
    for (int r = 0; r < CTidiedCard::SCORE_ROWS; ++r) {
        for (int c = 0; c < CTidiedCard::SCORE_COLS; ++c) {
            if (a[r][c] != b[r][c])
                return false;
        }
    }
    return true;
}

// Each test starts and ends with the shipped table loaded, in its own temporary directory.
class ScoreTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarn_score_XXXXXX").string();
        // mkdtemp writes the real name over the Xs in pattern, so m_dir can be set only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // The loaded table is static and outlives the test, and several tests here overwrite it;
        // without this reload the next test in the process would see their numbers.
        CTidiedCard().InitCardScore(ZARN_SCORE_CSV);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string Write(const std::string &name, const std::string &bytes)
    {
        const std::string path = (m_dir / name).string();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path m_dir;
};

// Row(600) gives 600,601 and so on to 612, without a line feed, which the callers add where they
// want one.
std::string Row(double first, int count = 13)
{
    std::ostringstream s;
    for (int c = 0; c < count; ++c)
        s << (c ? "," : "") << first + c;
    return s.str();
}
} // namespace

TEST_F(ScoreTable, ShippedFileRoundTripsAndEqualsBuiltIn)
{
    const std::string text = ReadFile(ZARN_SCORE_CSV);
    Table parsed;
    Parse(text, parsed);

    std::string written;
    for (int r = 0; r < CTidiedCard::SCORE_ROWS; ++r) {
        for (int c = 0; c < CTidiedCard::SCORE_COLS; ++c) {
            char field[32];
            // The round trip holds only while the file is written the way %g prints: a field 1.50
            // would load but come back as 1.5 and fail. It also needs plain line feeds, including
            // one after the last row.
            std::snprintf(field, sizeof(field), "%g", parsed[r][c]);
            written += (c ? "," : "") + std::string(field);
        }
        written += "\n";
    }
    EXPECT_EQ(written, text);
    // Ties the file to the built-in table, so a score changed in one has to be changed in the
    // other.
    EXPECT_TRUE(TablesEqual(parsed, CTidiedCard::BUILTIN_CARD_TYPE_SCORE));

    EXPECT_EQ(CTidiedCard().InitCardScore(ZARN_SCORE_CSV), CTidiedCard::SCORE_FROM_FILE);
    EXPECT_TRUE(TablesEqual(CTidiedCard::CARD_TYPE_SCORE, parsed));
}

TEST_F(ScoreTable, ShippedScoresArePositiveAndGrowWithinEachRow)
{
    EXPECT_TRUE(CTidiedCard::IsCardScoreUsable(CTidiedCard::BUILTIN_CARD_TYPE_SCORE));
    for (int r = 0; r < CTidiedCard::SCORE_ROWS; ++r) {
        for (int c = 1; c < CTidiedCard::SCORE_COLS; ++c)
            EXPECT_LT(CTidiedCard::BUILTIN_CARD_TYPE_SCORE[r][c - 1], CTidiedCard::BUILTIN_CARD_TYPE_SCORE[r][c])
                << "row " << r << " column " << c;
    }
}

TEST_F(ScoreTable, ByteLevelScanning)
{
    const std::string longField = "1" + std::string(62, '0');     // 63 characters: 1e62
    // Uncut, these 72 digits would read as 1e71, so the 1e62 expected below shows that the cut
    // took place.
    const std::string tooLong = "1" + std::string(70, '0') + "9"; // cut to its first 63 characters
    struct Case
    {
        std::string bytes;
        int row, col;
        double expected;
        const char *why;
    };
    // Some literals are split because an escape would swallow the digit after it: \xff followed by
    // 3, or \0 followed by 5. Those with a NUL pass their length, 5, since a string built from the
    // pointer alone would stop at the NUL.
    const Case cases[] = {
        {"1,2\n3,4\n", 1, 1, 4.0, "plain line feeds"},
        {"1,2\r\n3,4\r\n", 1, 1, 4.0, "carriage returns are harmless"},
        {"1,2\r\n3,4\r\n", 0, 1, 2.0, "carriage return at the end of the last field"},
        {"1,2\n3,4\xff\n5,6\n", 1, 1, 4.0, "before 0xFF"},
        {"1,2\n3,4\xff\n5,6\n", 2, 0, 0.0, "0xFF ends the file"},
        {"12\xff"
         "3",
         0, 0, 12.0, "0xFF ends a field too"},
        {std::string("4\0"
                     "5,6",
                     5),
         0, 0, 4.0, "a NUL byte ends the field's text"},
        {std::string("4\0"
                     "5,6",
                     5),
         0, 1, 6.0, "the next field is unaffected"},
        {"  2.5,\t7", 0, 0, 2.5, "leading white space"},
        {"  2.5,\t7", 0, 1, 7.0, "tab"},
        {"3abc,1", 0, 0, 3.0, "the number ends at the first other character"},
        {",5", 0, 0, 0.0, "empty field"},
        {"1,2,3", 0, 5, 0.0, "missing fields are zero"},
        {Row(1, 14), 0, 12, 13.0, "the thirteenth field"},
        {"0," + longField + ",5", 0, 1, 1e62, "a 63-character field is kept whole"},
        {"0," + tooLong + ",5", 0, 1, 1e62, "a longer field is cut to 63 characters"},
        {"0," + tooLong + ",5", 0, 2, 5.0, "the field after a cut one"},
        {"0\n" + longField, 1, 0, 1e61, "the line feed opening a line counts toward the 63"},
        {"1\n2\n3\n4\n5\n6\n7\n", 5, 0, 6.0, "the sixth line"},
        {"1e1,0x10,-2", 0, 0, 10.0, "exponent"},
        {"1e1,0x10,-2", 0, 1, 16.0, "hexadecimal, as the C library reads it"},
        {"1e1,0x10,-2", 0, 2, -2.0, "negative numbers parse (and make the table unusable)"},
        {"", 3, 3, 0.0, "empty file"},
    };
    for (const Case &c : cases) {
        // Not initialised here, so the zeros expected for missing fields have to be written by
        // ParseCardScore.
        Table t;
        Parse(c.bytes, t);
        EXPECT_DOUBLE_EQ(t[c.row][c.col], c.expected) << c.why;
    }
}

TEST_F(ScoreTable, CrLfFileLoadsLikeLf)
{
    std::string lf = ReadFile(ZARN_SCORE_CSV);
    std::string crlf;
    for (char ch : lf)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    Table a, b;
    Parse(lf, a);
    Parse(crlf, b);
    EXPECT_TRUE(TablesEqual(a, b));
}

// A readable file loads as read, whatever its finite values; the built-in table stands in only
// for a file that is missing, unreadable or empty, or that holds nan or inf.
TEST_F(ScoreTable, InitLoadsFileAsReadAndFallsBackOnlyWhenItMust)
{
    std::string good;
    // Row r runs from 100 * (r + 1) to 12 more, so the last cell, (5, 12), is 612.
    for (int r = 0; r < 6; ++r)
        good += Row(100 * (r + 1)) + "\n";
    // Begins with the comma, so a text put in front of it becomes the first field.
    const std::string tail = good.substr(3); // good without its first field "101"
    std::filesystem::create_directory(m_dir / "adir");
    struct Case
    {
        std::string path;
        CTidiedCard::ScoreSource source;
        int row, col;
        double expected; // the loaded value at (row, col) when the file is used
        const char *why;
    };
    // The files are written while this array is built, so they exist before the loop starts.
    // inf.csv drops the last four bytes, 612 and the line feed, to replace the last field.
    const Case cases[] = {
        {(m_dir / "absent.csv").string(), CTidiedCard::SCORE_BUILTIN_MISSING, 0, 0, 0, "missing file"},
        {Write("empty.csv", ""), CTidiedCard::SCORE_BUILTIN_EMPTY, 0, 0, 0, "empty file"},
        {Write("nan.csv", "nan" + tail), CTidiedCard::SCORE_BUILTIN_UNUSABLE, 0, 0, 0, "nan"},
        {Write("inf.csv", good.substr(0, good.size() - 4) + "inf\n"), CTidiedCard::SCORE_BUILTIN_UNUSABLE, 0, 0, 0,
         "inf in the last field"},
        {Write("overflow.csv", "1e400" + tail), CTidiedCard::SCORE_BUILTIN_UNUSABLE, 0, 0, 0, "1e400 reads as inf"},
        {Write("short.csv", Row(1, 12) + "\n" + good.substr(good.find('\n') + 1)), CTidiedCard::SCORE_FROM_FILE, 0, 12,
         0.0, "a line with twelve fields leaves 0.0"},
        {Write("negative.csv", "-1" + tail), CTidiedCard::SCORE_FROM_FILE, 0, 0, -1.0, "a negative score stays"},
        {Write("huge.csv", "1e300" + tail), CTidiedCard::SCORE_FROM_FILE, 0, 0, 1e300, "a large score stays"},
        {Write("zero.csv", "0"), CTidiedCard::SCORE_FROM_FILE, 4, 7, 0.0, "one zero: every score 0.0"},
        {Write("good.csv", good), CTidiedCard::SCORE_FROM_FILE, 5, 12, 612.0, "a full file"},
    };
    for (const Case &c : cases) {
        // Spoils a cell first, so that the table left by the previous row cannot pass for a new
        // load.
        CTidiedCard::CARD_TYPE_SCORE[0][0] = 42.0;
        EXPECT_EQ(CTidiedCard().InitCardScore(c.path), c.source) << c.why;
        if (c.source == CTidiedCard::SCORE_FROM_FILE) {
            Table t;
            Parse(ReadFile(c.path), t);
            EXPECT_TRUE(TablesEqual(CTidiedCard::CARD_TYPE_SCORE, t)) << c.why;
            EXPECT_DOUBLE_EQ(CTidiedCard::CARD_TYPE_SCORE[c.row][c.col], c.expected) << c.why;
        } else {
            EXPECT_TRUE(TablesEqual(CTidiedCard::CARD_TYPE_SCORE, CTidiedCard::BUILTIN_CARD_TYPE_SCORE)) << c.why;
        }
    }

    // A directory or a named pipe in place of the file is unreadable (and never waited on).
    ASSERT_EQ(mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    // No process opens the fifo for writing, so a plain blocking open for reading would hang the
    // test here.
    for (const char *name : {"adir", "fifo"}) {
        CTidiedCard::CARD_TYPE_SCORE[0][0] = 42.0;
        EXPECT_EQ(CTidiedCard().InitCardScore((m_dir / name).string()), CTidiedCard::SCORE_BUILTIN_MISSING) << name;
        EXPECT_TRUE(TablesEqual(CTidiedCard::CARD_TYPE_SCORE, CTidiedCard::BUILTIN_CARD_TYPE_SCORE)) << name;
    }

    Table t;
    Parse(good, t);
    EXPECT_TRUE(CTidiedCard::IsCardScoreUsable(t));
    // The only change is in the last cell, so the check has to reach the end of the table, and has
    // to refuse negative infinity as well.
    t[5][12] = -std::numeric_limits<double>::infinity();
    EXPECT_FALSE(CTidiedCard::IsCardScoreUsable(t));
}

TEST_F(ScoreTable, SinglesScoreTruncatesEachStep)
{
    struct Case
    {
        double score;
        const char *cards;
        int expected;
    };
    // The running sum loses its fraction at each card: two cards of 1.5 give 2, not 3, and three
    // of 0.6 give 0, where cutting the full 1.8 once would give 1.
    const Case cases[] = {
        {0.6, "3D 3C 3H", 0}, // 0.6 -> 0, 0.6 -> 0, 0.6 -> 0
        {1.5, "3D 3C", 2},    // 1.5 -> 1, 2.5 -> 2
        {1.5, "", 0},
    };
    for (const Case &c : cases) {
        CTidiedCard::CARD_TYPE_SCORE[0][0] = c.score;
        EXPECT_EQ(CTidiedCard().GetSinglesScore(Cards(c.cards)), c.expected) << c.cards;
    }
    // Converting a double beyond the range of int is undefined in C++, so the sum must be clamped
    // before the conversion.
    CTidiedCard::CARD_TYPE_SCORE[0][0] = 1e300; // saturates instead of overflowing
    EXPECT_EQ(CTidiedCard().GetSinglesScore(Cards("3D 3C")), 2147483647);
}

TEST_F(ScoreTable, AverageLeavesOutSmallGroupsOf2s)
{
    // Takes the first card's value as key even for a straight, so the straight from 2 has key 12,
    // the same as a pair of 2s; its type is what keeps it in the average.
    auto group = [](int type, const char *cards, double score) {
        VecCard c = Cards(cards);
        return CCardGroup(type, &c, score, c.empty() ? 0 : c[0]._value);
    };
    struct Case
    {
        VecCardGroup groups;
        int expected;
        const char *why;
    };
    // The left-out groups count neither in the sum nor in the divisor. With nothing left the
    // divisor would be 0, and the answer has to be 0. The gourd row goes 18, then 24.5 cut to 24,
    // over 2.
    const Case cases[] = {
        {{group(CARDS_SINGLE, "2S", 8), group(CARDS_PAIR, "2D 2C", 8)}, 0, "only small groups of 2s"},
        {{group(CARDS_THREE, "2D 2C 2H", 15), group(CARDS_STRAIGHT, "3D 4C 5H 6S 7D", 8), group(CARDS_SINGLE, "3C", 1)},
         4,
         "(8 + 1) / 2"},
        {{group(CARDS_SINGLE, "4D", 1.5), group(CARDS_SINGLE, "4C", 1.5)}, 1, "1.5 -> 1, 2.5 -> 2, then 2 / 2"},
        {{group(CARDS_GOURD, "2D 2C 2H 4D 4C", 18), group(CARDS_STRAIGHT, "2S 3D 4H 5S 6D", 6.5)},
         12,
         "a gourd of 2s and a straight led by a 2 count"},
        {{}, 0, "no groups"},
    };
    for (const Case &c : cases) {
        CTidiedCard tidy;
        // Set directly, so the groups need not come from tidying or add up to a hand.
        tidy.m_vGroups = c.groups;
        EXPECT_EQ(tidy.GetAverageScore_NotSignleOrPairOrThreeZarn(), c.expected) << c.why;
    }
}
