/*
 * Counts the results of settled deals in a map keyed by mode and level, and converts that map to
 * and from a text file. Load passes the file's text to Parse, RecordDeal updates one entry in
 * memory, and Save writes what Format produces, so a recorded deal reaches the file only when Save
 * is called. The table kFields ties each counter to its name in the file and drives reading,
 * writing and comparing alike.
 */
#include "PlayerStats.h"

#include "Match.h"
#include "OwnFiles.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

const char CPlayerStats::kFile[] = "zarn_statistics.txt";

namespace {

constexpr size_t kMaxStatsBytes = 64 * 1024;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Stops at the largest value instead of overflowing: kMax - 1 plus 5 gives kMax. Only the upper
// end is guarded; the calls in RecordDeal pass amounts of zero or more.
std::int64_t Add(std::int64_t a, std::int64_t b)
{
    return (b > 0 && a > kMax - b) ? kMax : a + b;
}

// The counters by their names in the file.
struct SField
{
    const char *name;
    std::int64_t SDealStats::*member;
};
// A counter missing from this table would not be saved, read or compared. The order here is the
// order on the line, and a renamed entry would turn the old name into an unknown key.
const SField kFields[] = {
    {"played", &SDealStats::nPlayed},
    {"won", &SDealStats::nWon},
    {"streak", &SDealStats::nStreak},
    {"best-streak", &SDealStats::nBestStreak},
    {"gained", &SDealStats::nGained},
    {"paid", &SDealStats::nPaid},
    {"best-deal", &SDealStats::nBestDeal},
    {"lost-deals", &SDealStats::nLostDeals},
    {"cards-left", &SDealStats::nCardsLeft},
    {"chip-matches", &SDealStats::nChipMatches},
    {"chip-matches-won", &SDealStats::nChipMatchesWon},
};

bool ParseCount(const std::string &text, std::int64_t &out)
{
    // The largest 64-bit count has 19 digits. Nineteen nines pass this test and are caught by the
    // range error of strtoll below. Allowing digits only also refuses the signs and leading spaces
    // strtoll would accept.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 0)
        return false;
    out = v;
    return true;
}

// A level's name as the file holds it: letters, digits, '-' and '_'.
bool ValidLevel(const std::string &level)
{
    // An empty level is written by leaving the word out, so "level=" with nothing after it is
    // refused. A space inside a name would split it into two words when read back.
    if (level.empty() || level.size() > 32)
        return false;
    for (char c : level) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// 3 wins in 4 deals give 75.
double SDealStats::WinRate() const
{
    return nPlayed > 0 ? 100.0 * static_cast<double>(nWon) / static_cast<double>(nPlayed) : 0.0;
}

double SDealStats::AverageCardsLeft() const
{
    return nLostDeals > 0 ? static_cast<double>(nCardsLeft) / static_cast<double>(nLostDeals) : 0.0;
}

// Unknown keys take part too, and their order counts.
bool SDealStats::operator==(const SDealStats &o) const
{
    for (const SField &f : kFields) {
        if (this->*f.member != o.*f.member)
            return false;
    }
    return vOtherFields == o.vOtherFields;
}

CPlayerStats CPlayerStats::Load()
{
    CPlayerStats stats;
    zarn::LoadOwnFile(kFile, kMaxStatsBytes, "the statistics start from zero",
                      [&stats](const std::string &text, std::string *why) { return stats.Parse(text, why); });
    return stats;
}

void CPlayerStats::Save() const
{
    zarn::SaveOwnFile(kFile, Format());
}

bool CPlayerStats::Parse(const std::string &text, std::string *why)
{
    // Earlier numbers are dropped first, so parsing replaces the statistics and does not merge
    // them.
    m_stats.clear();
    // Clearing here means a bad line also discards the good lines before it; the caller gets the
    // whole file or nothing.
    auto fail = [&](int line, const std::string &what) {
        m_stats.clear();
        if (why)
            *why = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    if (text.find('\0') != std::string::npos)
        return fail(1, "not a text file");
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string head;
        if (!(words >> head) || head[0] == '#')
            continue;
        if (head == "version") {
            std::string v;
            // Only version 1 is accepted, but a text without a version line is read as well.
            if (!(words >> v) || v != "1")
                return fail(number, "a version this game cannot read");
            continue;
        }
        if (head != "stats")
            return fail(number, "\"" + head + "\" is not a statistics line");
        SStatsKey key;
        bool haveMode = false;
        SDealStats stats;
        std::string word;
        while (words >> word) {
            // The first '=' splits the word, so "a=b=c" has the name "a" and the value "b=c".
            const size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0)
                return fail(number, "\"" + word + "\" is not key=value");
            const std::string name = word.substr(0, eq), value = word.substr(eq + 1);
            if (name == "mode") {
                if (value != "free" && value != "chip")
                    return fail(number, "unknown mode \"" + value + "\"");
                key.nMode = value == "chip" ? 1 : 0;
                haveMode = true;
                continue;
            }
            if (name == "level") {
                if (!ValidLevel(value))
                    return fail(number, "a bad level name");
                key.sLevel = value;
                continue;
            }
            bool known = false;
            for (const SField &f : kFields) {
                if (name != f.name)
                    continue;
                known = true;
                if (!ParseCount(value, stats.*f.member))
                    return fail(number, "\"" + name + "\" is not a count");
            }
            // The whole word is stored, so Format can write it back unchanged after the known
            // counters.
            if (!known)
                stats.vOtherFields.push_back(word);
        }
        // The mode is required, while a missing level leaves the key's level empty.
        if (!haveMode)
            return fail(number, "no mode");
        // Two lines for one key are refused, as the second would otherwise overwrite the first.
        if (m_stats.count(key))
            return fail(number, "the same mode and level twice");
        m_stats[key] = stats;
    }
    return true;
}

// The map's order puts free before chip and then sorts by level name, so equal statistics give the
// same text.
std::string CPlayerStats::Format() const
{
    std::string out = "# Zarn's statistics, one line per mode (and opponents' level)\nversion 1\n";
    for (const auto &entry : m_stats) {
        out += std::string("stats mode=") + (entry.first.nMode == 1 ? "chip" : "free");
        if (!entry.first.sLevel.empty())
            out += " level=" + entry.first.sLevel;
        for (const SField &f : kFields)
            out += std::string(" ") + f.name + "=" + std::to_string(entry.second.*f.member);
        for (const std::string &other : entry.second.vOtherFields)
            out += " " + other;
        out += "\n";
    }
    return out;
}

void CPlayerStats::RecordDeal(const SStatsKey &key, const SMatchResult &result, bool chipMatchOver, bool chipMatchWon)
{
    // The first deal of a key creates its entry with zeros.
    SDealStats &s = m_stats[key];
    s.nPlayed = Add(s.nPlayed, 1);
    // Index 0 is the human's seat, in the points as in nWinner and the cards left.
    const std::int64_t points = result.aPoints[0];
    if (result.nWinner == 0) {
        s.nWon = Add(s.nWon, 1);
        s.nStreak = Add(s.nStreak, 1);
        if (s.nStreak > s.nBestStreak)
            s.nBestStreak = s.nStreak;
        // A win worth no points still counts as won and extends the streak; it only leaves the
        // sums alone.
        if (points > 0) {
            s.nGained = Add(s.nGained, points);
            if (points > s.nBestDeal)
                s.nBestDeal = points;
        }
    } else {
        // A loss ends the running streak but keeps the best one. Points of -120 add 120 to nPaid,
        // which is kept as a positive sum.
        s.nStreak = 0;
        if (points < 0)
            s.nPaid = Add(s.nPaid, -points);
        s.nLostDeals = Add(s.nLostDeals, 1);
        s.nCardsLeft = Add(s.nCardsLeft, result.aCardsLeft[0] > 0 ? result.aCardsLeft[0] : 0);
    }
    // The match counters depend on the two flags alone, not on who won this deal.
    if (chipMatchOver) {
        s.nChipMatches = Add(s.nChipMatches, 1);
        if (chipMatchWon)
            s.nChipMatchesWon = Add(s.nChipMatchesWon, 1);
    }
}

SDealStats CPlayerStats::Get(const SStatsKey &key) const
{
    // Looking up with find keeps a query from creating an entry, which would change Empty and the
    // saved text.
    auto it = m_stats.find(key);
    return it == m_stats.end() ? SDealStats() : it->second;
}

void CPlayerStats::Reset()
{
    m_stats.clear();
}
