/*
 * Holds the chip history in memory and converts it to and from a text file of one keyword per
 * line. Load goes through Parse and Save through Format, so the two must agree on every keyword.
 * Begin, AddDeal and Follow change only the memory; the caller has to call Save to keep the
 * change.
 */
#include "ChipMatchLog.h"

#include "OwnFiles.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

const char CChipMatchLog::kFile[] = "zarn_chip_match.txt";

namespace {

// Ample for a full log: 241 chips lines of at most 54 bytes each come to about 13,000 bytes.
constexpr size_t kMaxLogBytes = 64 * 1024;

// Accepts only a whole decimal number within lo..hi, and leaves out untouched otherwise. The
// longest 64-bit value, with its sign, has 20 characters.
bool ParseInt(const std::string &text, long long lo, long long hi, long long &out)
{
    if (text.empty() || text.size() > 20)
        return false;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

} // namespace

CChipMatchLog CChipMatchLog::Load()
{
    CChipMatchLog log;
    zarn::LoadOwnFile(kFile, kMaxLogBytes, "the chip match's history starts again",
                      [&log](const std::string &text, std::string *why) { return log.Parse(text, why); });
    return log;
}

void CChipMatchLog::Save() const
{
    zarn::SaveOwnFile(kFile, Format());
}

// Replaces whatever the log held. Any failure leaves it empty, never half read, and gives the line
// in why when that is not null.
bool CChipMatchLog::Parse(const std::string &text, std::string *why)
{
    m_nDeals = 0;
    m_vChips.clear();
    m_bMidway = false;
    auto fail = [&](int line, const std::string &what) {
        m_nDeals = 0;
        m_vChips.clear();
        m_bMidway = false;
        if (why)
            *why = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    // ParseInt takes a zero byte for the end of its text, so "12", a zero byte and more would pass
    // as 12.
    if (text.find('\0') != std::string::npos)
        return fail(1, "not a text file");
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool haveDeals = false;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string head, extra;
        // Blank lines and # comments are skipped, yet still counted, so that messages name the
        // file's real line.
        if (!(words >> head) || head[0] == '#')
            continue;
        if (head == "version") {
            std::string v;
            if (!(words >> v) || v != "1" || (words >> extra))
                return fail(number, "a version this game cannot read");
        } else if (head == "midway") {
            std::string v;
            if (!(words >> v) || (v != "0" && v != "1") || (words >> extra))
                return fail(number, "midway is 0 or 1");
            m_bMidway = v == "1";
        } else if (head == "deals") {
            std::string v;
            long long n = 0;
            if (!(words >> v) || !ParseInt(v, 0, std::numeric_limits<std::int64_t>::max(), n) || (words >> extra))
                return fail(number, "not a count of deals");
            m_nDeals = n;
            haveDeals = true;
        } else if (head == "chips") {
            Chips chips{};
            for (std::int32_t &c : chips) {
                std::string v;
                long long n = 0;
                if (!(words >> v) ||
                    !ParseInt(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), n))
                    return fail(number, "not four chip counts");
                c = static_cast<std::int32_t>(n);
            }
            if (words >> extra)
                return fail(number, "not four chip counts");
            if (m_vChips.size() >= kMaxKept + 1)
                return fail(number, "more deals than are kept");
            m_vChips.push_back(chips);
        } else {
            return fail(number, "\"" + head + "\" is not a line of the chip match's history");
        }
    }
    if (m_vChips.empty() && !haveDeals)
        return true; // an empty file: no chip match yet
    // With deals 3 there can be at most 4 chips lines, the start and one after each deal. Fewer
    // are fine, since old ones are dropped.
    if (!haveDeals || m_vChips.empty() || static_cast<std::int64_t>(m_vChips.size()) > m_nDeals + 1)
        return fail(number, "the count of deals does not match the chips");
    return true;
}

std::string CChipMatchLog::Format() const
{
    std::string out = "# Zarn: every seat's chips after each deal of the chip match in progress\nversion 1\n";
    // Left out when false, which is what Parse assumes without the line.
    if (m_bMidway)
        out += "midway 1\n";
    out += "deals " + std::to_string(m_nDeals) + "\n";
    for (const Chips &chips : m_vChips) {
        out += "chips";
        for (std::int32_t c : chips)
            out += " " + std::to_string(c);
        out += "\n";
    }
    return out;
}

void CChipMatchLog::Begin(const Chips &chips)
{
    m_nDeals = 0;
    m_vChips.assign(1, chips);
    m_bMidway = false;
}

void CChipMatchLog::AddDeal(const Chips &chips)
{
    m_vChips.push_back(chips); // without a start known, the chart starts here
    if (m_nDeals < std::numeric_limits<std::int64_t>::max())
        ++m_nDeals;
    // Keeps the start and 240 deals. After deal 241 the start goes, and the first entry is the one
    // after deal 241 - 240 = 1.
    if (m_vChips.size() > kMaxKept + 1)
        m_vChips.erase(m_vChips.begin());
}

void CChipMatchLog::Follow(const Chips &chips)
{
    if (m_vChips.empty() || m_vChips.back() != chips) {
        Begin(chips);
        // Must follow Begin, which clears the flag.
        m_bMidway = true;
    }
}
