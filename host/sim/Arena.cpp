// The arena's matches and the figures per level.
#include "Arena.h"

#include "MatchRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// The processor time of the calling thread: what one core spends on it, whatever else runs.
double ThreadMs()
{
    timespec t;
    // This clock differs per thread, so a start and an end time can be compared only when both are
    // read on the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

std::string MsText(double ms)
{
    char text[32];
    // Short times keep four decimals, or they would print as 0.0: 0.0123 stays "0.0123" while
    // 12.34 becomes "12.3".
    std::snprintf(text, sizeof text, ms >= 1.0 ? "%.1f" : "%.4f", ms);
    return text;
}

// Reorders the caller's values: nth_element puts just the wanted one in its sorted place, which is
// cheaper than a full sort.
double Percentile(std::vector<float> &values, double q)
{
    if (values.empty())
        return 0.0;
    // Rounds down to an existing value and does not interpolate: for 100 values and q 0.99, 0.99 *
    // 99 is 98.01, so index 98 is taken.
    const std::size_t k = std::min(values.size() - 1, static_cast<std::size_t>(std::floor(q * (values.size() - 1))));
    std::nth_element(values.begin(), values.begin() + k, values.end());
    return values[k];
}

} // namespace

SArenaDeal ArenaDeal(const SSimOptions &opt, std::uint64_t seed, std::uint64_t index)
{
    SArenaDeal deal;
    if (opt.bRotate) {
        // Four matches in a row share a deal: index 6 is deal 1 with rotation 2. Without rotation
        // each index seeds its own deal and nRotation stays 0.
        deal.uDealSeed = MatchSeed(seed, index / 4);
        deal.nRotation = static_cast<int>(index % 4);
    } else {
        deal.uDealSeed = MatchSeed(seed, index);
    }
    return deal;
}

// Only a reference to opt is kept, so the options must outlive the table.
CArenaTable::CArenaTable(const SSimOptions &opt) : m_opt(opt), m_eSeat0(Seat0ModeOf(opt))
{
    SRuleOptions rules;
    rules.bFlushBySuit = opt.bFlushBySuit;
    m_driver.Match().SetRuleOptions(rules);
    m_driver.SetSeat0Mode(m_eSeat0);
}

CLevelSeat &CArenaTable::SeatFor(ESeatLevel level, int pos)
{
    // Made on first use and kept for later matches, one per level and position. The budget is read
    // only at that moment.
    std::unique_ptr<CLevelSeat> &seat = m_apSeats[static_cast<int>(level)][pos];
    if (!seat)
        seat.reset(new CLevelSeat(level, m_opt.dBudget));
    return *seat;
}

SMatchResult CArenaTable::Play(std::uint64_t seed, std::uint64_t index, SSeatOutcome out[4])
{
    const SArenaDeal deal = ArenaDeal(m_opt, seed, index);
    CLevelSeat *seats[4];
    // Adding 4 keeps the index from going negative: with rotation 1, seat 0 takes the level of
    // aSeats[3] and seat 1 that of aSeats[0].
    for (int p = 0; p < 4; ++p) {
        // Rotation r moves the level of seat p to seat p + r.
        const ESeatLevel level = m_opt.aSeats[(p - deal.nRotation + 4) % 4];
        out[p].eLevel = level;
        // The caller may pass the same outcomes for match after match; old times would otherwise
        // be counted again.
        out[p].vDecisionMs.clear();
        seats[p] = &SeatFor(level, p);
        // The seed depends on the deal and the position, not on the level, so a position gets the
        // same seed in all four rotations of a deal.
        seats[p]->NewMatch(MixSeed(deal.uDealSeed, static_cast<std::uint64_t>(p)));
    }
    CMatch &match = m_driver.Match();
    match.Reset();
    VecCard supply = CMatch::ShuffledSupply(deal.uDealSeed);
    match.Deal(supply);
    match.Begin();
    while (!match.Ended()) {
        // Steps where no seat has to choose are advanced here and leave no decision time.
        if (!match.OnTurn()) {
            match.Advance();
            continue;
        }
        const int pos = match.Active()->m_nPos;
        // The level is checked too, because rotation can bring another level to seat 0, which then
        // plays through its own CLevelSeat.
        const bool prompt = pos == 0 && m_eSeat0 == CMatchDriver::SEAT0_PROMPT && out[0].eLevel == ESeatLevel::Classic;
        const double t0 = ThreadMs();
        if (prompt) {
            // The driver's prompt seat: its choice, submitted and advanced.
            m_driver.PlayTurn(match);
            // The driver has already advanced the match, so this time includes that step and the
            // loop must skip the Advance below.
            out[pos].vDecisionMs.push_back(static_cast<float>(ThreadMs() - t0));
            continue;
        }
        const EPlayRefusal why = seats[pos]->PlayTurn(match);
        out[pos].vDecisionMs.push_back(static_cast<float>(ThreadMs() - t0));
        // A refused play would leave the same seat to be asked again, so the match is abandoned
        // with the reason and its result returned as it stands.
        if (why != EPlayRefusal::None) {
            match.Abandon(why);
            break;
        }
        match.Advance();
    }
    return match.Result();
}

void CLevelTotals::Add(const SMatchResult &result, const SSeatOutcome seats[4])
{
    ++m_nMatches;
    int count[kSeatLevelCount] = {0, 0, 0, 0};
    for (int p = 0; p < 4; ++p) {
        SLevel &level = m_aLevels[static_cast<int>(seats[p].eLevel)];
        ++count[static_cast<int>(seats[p].eLevel)];
        ++level.nSeatMatches;
        level.nPoints += result.aPoints[p];
        // Any seat other than nWinner counts as a loss; if nWinner matches no seat, all four lose.
        if (result.nWinner == p) {
            ++level.nWins;
        } else {
            ++level.nLosses;
            level.nCardsLeft += result.aCardsLeft[p];
        }
        level.vMs.insert(level.vMs.end(), seats[p].vDecisionMs.begin(), seats[p].vDecisionMs.end());
    }
    // The largest count in one match, not a sum: easy,easy,hard,hard gives 2 for both levels
    // however many matches are added.
    for (int l = 0; l < kSeatLevelCount; ++l)
        m_aLevels[l].nSeats = std::max(m_aLevels[l].nSeats, count[l]);
}

std::vector<std::string> CLevelTotals::Lines() const
{
    std::vector<std::string> lines;
    for (int l = 0; l < kSeatLevelCount; ++l) {
        // A copy, because Percentile reorders the times and this method is const.
        SLevel level = m_aLevels[l];
        if (level.nSeatMatches == 0)
            continue;
        // Rates are per seat and match: two seats of a level over 100 matches divide by 200, while
        // the line's "matches" still shows 100.
        const double n = static_cast<double>(level.nSeatMatches);
        const double rate = level.nWins / n;
        // The 95 % interval of a share by the normal approximation: a rate of 0.25 over 400 seat
        // matches gives 0.042, printed as ± 4.2. At a rate of 0 or 1 it is 0.
        const double interval = 1.96 * std::sqrt(rate * (1.0 - rate) / n);
        const double cardsLeft = level.nLosses ? static_cast<double>(level.nCardsLeft) / level.nLosses : 0.0;
        const double p50 = Percentile(level.vMs, 0.50);
        const double p99 = Percentile(level.vMs, 0.99);
        const double max = level.vMs.empty() ? 0.0 : *std::max_element(level.vMs.begin(), level.vMs.end());
        char line[256];
        std::snprintf(line, sizeof line,
                      "level %s: seats %d, matches %llu, wins %llu (%.1f %% ± %.1f), points/match %+.2f, cards left "
                      "%.2f, decision p50 %s ms p99 %s ms max %s ms",
                      SeatLevelName(static_cast<ESeatLevel>(l)), level.nSeats,
                      static_cast<unsigned long long>(m_nMatches), static_cast<unsigned long long>(level.nWins),
                      100.0 * rate, 100.0 * interval, level.nPoints / n, cardsLeft, MsText(p50).c_str(),
                      MsText(p99).c_str(), MsText(max).c_str());
        lines.push_back(line);
    }
    return lines;
}
