// The card-type score table: loader, built-in scores and score arithmetic.
#include "TidiedCard.h"

#include "RegularFile.h"
#include "SaturatingMath.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

// Loads the card score table and does arithmetic on it. InitCardScore reads a CSV file, has
// ParseCardScore turn it into a local table and IsCardScoreUsable check it, then fills
// CARD_TYPE_SCORE from that table or from the built-in one. The static table is shared by the code
// that scores groups and starts as zeros, so InitCardScore has to run before scores mean anything.
// GetSinglesScore and GetAverageScore_NotSignleOrPairOrThreeZarn work in whole numbers and drop
// fractions as they add.
double CTidiedCard::CARD_TYPE_SCORE[SCORE_ROWS][SCORE_COLS] = {};

// Equal to assets/cardtype_score.csv (a test keeps the two in step).
const double CTidiedCard::BUILTIN_CARD_TYPE_SCORE[SCORE_ROWS][SCORE_COLS] = {
    {1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 7, 8},
    {6, 6.5, 7, 7.5, 8, 8.5, 9, 9.5, 10, 10.5, 11, 11.5, 12},
    {9, 9.5, 10, 10.5, 11, 11.5, 12, 12.5, 13, 13.5, 14, 14.5, 15},
    {12, 12.5, 13, 13.5, 14, 14.5, 15, 15.5, 16, 16.5, 17, 17.5, 18},
    {16, 16.5, 17, 17.5, 18, 18.5, 19, 19.5, 20, 20.5, 21, 21.5, 22},
    {22, 22.5, 23, 23.5, 24, 24.5, 25, 25.5, 26, 26.5, 27, 27.5, 28},
};

namespace {
constexpr int kFieldSize = 64; // a field keeps at most 63 characters and its terminating NUL

// atof in the C locale, whatever locale the process runs in.
double AtofC(const char *text)
{
    // Created on the first call and kept for the life of the process. Under a locale with a
    // decimal comma, atof would read "1.5" as 1.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (cLocale == static_cast<locale_t>(0))
        return std::atof(text);
    return strtod_l(text, nullptr, cLocale);
}

// Only the column is checked, so a card value outside the table scores 0; row must already be
// valid.
double ScoreAt(int row, int col)
{
    if (col < 0 || col >= CTidiedCard::SCORE_COLS)
        return 0.0;
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}

void CopyTable(double dst[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS],
               const double src[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS])
{
    // The array parameters are really pointers, so sizeof(dst) would give a pointer's size.
    std::memcpy(dst, src, sizeof(double) * CTidiedCard::SCORE_ROWS * CTidiedCard::SCORE_COLS);
}
} // namespace

// Rescans the data from the start for each row. Missing lines and fields become 0: "1,1.5\n6"
// gives row 0 as 1, 1.5, 0... and row 1 as 6, 0...
void CTidiedCard::ParseCardScore(const unsigned char *data, std::size_t size, double table[SCORE_ROWS][SCORE_COLS])
{
    for (int row = 0; row < SCORE_ROWS; ++row) {
        char fields[SCORE_COLS][kFieldSize];
        std::memset(fields, 0, sizeof(fields));

        int line = 0;
        int field = 0;
        int pos = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned char c = data[i];
            // A 0xFF byte ends the data for every row, as if the buffer stopped there.
            if (c == 0xFF)
                break;
            // Counted before the row test, so a newline becomes the first character of the next
            // row's field 0, where strtod skips it as white space.
            if (c == '\n')
                ++line;
            if (line == row && field < SCORE_COLS) {
                if (c == ',') {
                    ++field;
                    pos = 0;
                } else {
                    // Longer fields are cut; the memset above supplies the terminating NUL.
                    if (pos < kFieldSize - 1)
                        fields[field][pos] = static_cast<char>(c);
                    ++pos;
                }
            }
            if (line > row)
                break;
        }

        for (int col = 0; col < SCORE_COLS; ++col)
            table[row][col] = AtofC(fields[col]);
    }
}

// Text such as "nan", "inf" or 1e999 parses to a non-finite value and rejects the whole table;
// zeros and negative scores pass.
bool CTidiedCard::IsCardScoreUsable(const double table[SCORE_ROWS][SCORE_COLS])
{
    for (int row = 0; row < SCORE_ROWS; ++row) {
        for (int col = 0; col < SCORE_COLS; ++col) {
            if (!std::isfinite(table[row][col]))
                return false;
        }
    }
    return true;
}

CTidiedCard::ScoreSource CTidiedCard::InitCardScore(const std::string &fullPath)
{
    std::vector<unsigned char> bytes;
    if (!zarn::ReadRegularFile(fullPath, bytes)) {
        CopyTable(CARD_TYPE_SCORE, BUILTIN_CARD_TYPE_SCORE);
        return SCORE_BUILTIN_MISSING;
    }
    if (bytes.empty()) {
        CopyTable(CARD_TYPE_SCORE, BUILTIN_CARD_TYPE_SCORE);
        return SCORE_BUILTIN_EMPTY;
    }

    // Parsed aside, so a rejected file never reaches CARD_TYPE_SCORE.
    double table[SCORE_ROWS][SCORE_COLS];
    ParseCardScore(bytes.data(), bytes.size(), table);
    if (!IsCardScoreUsable(table)) {
        CopyTable(CARD_TYPE_SCORE, BUILTIN_CARD_TYPE_SCORE);
        return SCORE_BUILTIN_UNUSABLE;
    }
    CopyTable(CARD_TYPE_SCORE, table);
    return SCORE_FROM_FILE;
}

int CTidiedCard::GetSinglesScore(const VecCard &cards) const
{
    // The fraction goes after each card: two cards at 1.5 give 1, then 2, not 3.
    int sum = 0;
    for (const SCard &c : cards)
        sum = zarn::SaturatingTrunc(sum + ScoreAt(0, c._value));
    return sum;
}

// Leaves out singles, pairs and threes of 2s (value 12). Scores 3.5 and 8 sum to 3, then 11, and
// 11 / 2 gives 5; with no group left the result is 0.
int CTidiedCard::GetAverageScore_NotSignleOrPairOrThreeZarn() const
{
    int sum = 0;
    int count = 0;
    for (const CCardGroup &g : m_vGroups) {
        const bool smallGroup = g.m_nType == CARDS_SINGLE || g.m_nType == CARDS_PAIR || g.m_nType == CARDS_THREE;
        if (smallGroup && !g.m_vCards.empty() && g.m_vCards[0]._value == 12)
            continue;
        sum = zarn::SaturatingTrunc(sum + g.m_dScore);
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}
