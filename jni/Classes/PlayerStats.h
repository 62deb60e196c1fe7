// The player's statistics, per mode (and per opponent level, once the table has levels): deals
// played and won, winning streaks, points or chips won and paid, the best deal, the cards left
// when another seat went out, chip matches played and won. Kept in "zarn_statistics.txt" beside
// the record files, one line per mode and level; the record files are not touched.
//
// Each line is "stats mode=<free|chip> [level=<name>] key=value ...". Keys this build does not
// know are kept as they were read, so a newer game's file survives an older game; lines of levels
// this build does not play are kept too. A file that cannot be read or understood counts as
// zeros (one line on stderr) and is kept aside at the next save.
#ifndef ZARN_PLAYER_STATS_H
#define ZARN_PLAYER_STATS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SMatchResult;

// The numbers of one mode (and level).
struct SDealStats
{
    std::int64_t nPlayed = 0;
    std::int64_t nWon = 0;
    std::int64_t nStreak = 0; // deals won in a row, up to the last deal
    std::int64_t nBestStreak = 0;
    std::int64_t nGained = 0;   // points (free: coins; chip: chips) won, summed over won deals
    std::int64_t nPaid = 0;     // points paid, summed over lost deals
    std::int64_t nBestDeal = 0; // the most won in one deal
    std::int64_t nLostDeals = 0;
    std::int64_t nCardsLeft = 0; // the human's cards left, summed over the lost deals
    std::int64_t nChipMatches = 0;
    std::int64_t nChipMatchesWon = 0;
    // Keys of a newer game, kept as read ("key=value").
    std::vector<std::string> vOtherFields;

    // Percent of the deals won (0 when none was played).
    double WinRate() const;
    // The human's cards left when another seat went out, on average (0 when never).
    double AverageCardsLeft() const;
    bool operator==(const SDealStats &o) const;
};

// Where a deal is counted: the mode (0 free, 1 chip) and the opponents' level ("" until levels
// exist, and for the files written before them).
struct SStatsKey
{
    int nMode = 0;
    std::string sLevel;
    bool operator<(const SStatsKey &o) const { return nMode != o.nMode ? nMode < o.nMode : sLevel < o.sLevel; }
};

class CPlayerStats
{
public:
    static const char kFile[];

    // Reads the file (zeros when it is missing or bad).
    static CPlayerStats Load();
    void Save() const;

    // Parses and writes the file's text. Parsing fails (false, *why) on a line it cannot take; the
    // stats are then all zero.
    bool Parse(const std::string &text, std::string *why);
    std::string Format() const;

    // One settled deal: the human's points and cards left; `chipMatchOver` and `chipMatchWon`
    // when it ended a chip match.
    void RecordDeal(const SStatsKey &key, const SMatchResult &result, bool chipMatchOver, bool chipMatchWon);

    // The numbers of a key (zeros when none is kept).
    SDealStats Get(const SStatsKey &key) const;
    // Every key back to zero (the keys of other levels too).
    void Reset();
    bool Empty() const { return m_stats.empty(); }

private:
    std::map<SStatsKey, SDealStats> m_stats;
};

#endif
