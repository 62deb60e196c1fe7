// zarn_sim: plays seeded matches between four CNpc seats without a screen and prints a
// summary; --check verifies the match invariants after every turn, --signature prints the
// decision count and play hash of a fixed run, so that any change in the seats' choices shows;
// --threads N plays matches on N threads with the output of one.
#include "AbortNote.h"
#include "Arena.h"
#include "MatchCheck.h"
#include "MatchDriver.h"
#include "SimOptions.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef ZARN_SOURCE_ASSETS_DIR
// Used when the build does not define the folder; being relative, it depends on the working
// directory.
#define ZARN_SOURCE_ASSETS_DIR "assets"
#endif

namespace {

// Names the match that was being played on the thread that stopped.
extern "C" void OnAbort(int)
{
    WriteAbortNote();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

// The first non-empty choice wins: the --assets folder, then ZARN_ASSETS_DIR, then the compiled-in
// folder. A variable that is set but empty counts as unset.
std::string ScoreFile(const SSimOptions &opt)
{
    std::string dir = opt.sAssetsDir;
    if (dir.empty()) {
        const char *env = std::getenv("ZARN_ASSETS_DIR");
        dir = env && *env ? env : ZARN_SOURCE_ASSETS_DIR;
    }
    return (std::filesystem::path(dir) / "cardtype_score.csv").string();
}

// Names a play for the trace, with an empty one shown as a pass. Ranks are stored from 3 upwards
// with 2 last, so _value 7 with _type 2 prints as "10H".
std::string CardsText(const VecCard &cards)
{
    static const char *const kValues[13] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    if (cards.empty())
        return "pass";
    std::string s;
    for (const SCard &c : cards) {
        if (!s.empty())
            s += ' ';
        s += kValues[c._value % 13];
        s += "DCHS"[c._type & 3];
    }
    return s;
}

struct SRunTotals
{
    std::uint64_t nMatches = 0;
    std::uint64_t nTurns = 0;
    std::uint64_t nPlays = 0;
    std::uint64_t nDragons = 0;
    std::uint64_t aWins[4] = {0, 0, 0, 0};
    long long aPoints[4] = {0, 0, 0, 0};
    CRunHash hash;
    CLevelTotals levels;
};

// What one match gives the run: its result, its trace and its first broken invariant.
struct SMatchOutcome
{
    SMatchResult result;
    std::string trace;     // the --trace lines of its turns (when they are not printed at once)
    std::string violation; // empty when every invariant held
    SSeatOutcome seats[4]; // the arena's levels and decision times
};

// A seat driver and a checker of one thread, playing one match at a time.
class CMatchPlayer : public CMatchObserver
{
public:
    // live: the trace is printed as the turns come; otherwise it is kept in the outcome.
    CMatchPlayer(const SSimOptions &opt, bool check, bool live)
        : m_opt(opt), m_bCheck(check), m_bLive(live), m_driver(RulesOf(opt))
    {
        m_driver.SetSeat0Mode(opt.eSeat0);
        if (IsArena(opt))
            m_pArena.reset(new CArenaTable(opt));
        CMatch &match = m_pArena ? m_pArena->Match() : m_driver.Match();
        if (check || opt.bTrace)
            match.AddObserver(this);
    }
    CMatchPlayer(const CMatchPlayer &) = delete;
    CMatchPlayer &operator=(const CMatchPlayer &) = delete;

    void Play(std::uint64_t seed, std::uint64_t match, SMatchOutcome &out)
    {
        const std::uint64_t matchSeed = MatchSeed(seed, match);
        SetAbortNote(seed, match, matchSeed);
        m_pOut = &out;
        m_nMatch = match;
        out.trace.clear();
        out.violation.clear();
        m_checker.BeginMatch();
        if (m_pArena)
            out.result = m_pArena->Play(seed, match, out.seats);
        else
            out.result = m_driver.PlayMatch(matchSeed);
        if (m_bCheck) {
            m_checker.EndMatch(out.result);
            if (!m_checker.Ok())
                out.violation = m_checker.Violation();
        }
        ClearAbortNote();
    }

private:
    static SRuleOptions RulesOf(const SSimOptions &opt)
    {
        SRuleOptions rules;
        rules.bFlushBySuit = opt.bFlushBySuit;
        return rules;
    }

    // The checker and the trace see every turn of the match.
    void OnTurn(const SPlayRecord &r, const CMatch &m) override
    {
        if (m_opt.bTrace) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "match %llu turn %d seat %d %s: ", static_cast<unsigned long long>(m_nMatch), r.nTurn,
                          r.nSeat, r.bLead ? "leads" : "follows");
            const std::string text = line + CardsText(r.vCards) + "\n";
            if (m_bLive)
                std::fputs(text.c_str(), stdout);
            else
                m_pOut->trace += text;
        }
        if (m_bCheck)
            m_checker.OnTurn(r, m);
    }

    const SSimOptions &m_opt;
    const bool m_bCheck;
    const bool m_bLive;
    CMatchDriver m_driver;
    std::unique_ptr<CArenaTable> m_pArena;
    CMatchChecker m_checker;
    SMatchOutcome *m_pOut = nullptr;
    std::uint64_t m_nMatch = 0;
};

// Books one match into the totals, in play order; returns the exit status so far.
int Fold(const SSimOptions &opt, std::uint64_t seed, std::uint64_t match, const SMatchOutcome &out, SRunTotals &totals)
{
    if (!out.trace.empty())
        std::fputs(out.trace.c_str(), stdout);
    if (!out.violation.empty()) {
        std::fprintf(stderr, "zarn_sim: violation in match %llu of seed %llu: %s\n",
                     static_cast<unsigned long long>(match), static_cast<unsigned long long>(seed),
                     out.violation.c_str());
        return 1;
    }
    const SMatchResult &r = out.result;
    if (!r.bFinished) {
        std::fprintf(stderr, "zarn_sim: match %llu of seed %llu stopped: %s\n", static_cast<unsigned long long>(match),
                     static_cast<unsigned long long>(seed), r.sError.c_str());
        return 1;
    }
    ++totals.nMatches;
    totals.nTurns += r.nTurns;
    totals.nPlays += r.nPlays;
    totals.nDragons += r.bDragon;
    ++totals.aWins[r.nWinner];
    for (int p = 0; p < 4; ++p)
        totals.aPoints[p] += r.aPoints[p];
    totals.hash.Add(r);
    if (IsArena(opt))
        totals.levels.Add(r, out.seats);
    return 0;
}

// Matches a thread takes at a time, and matches per thread between two folds.
const std::uint64_t kChunk = 32;
const std::uint64_t kBatchPerThread = 4096;

// Plays the run; returns the exit status. With several threads the matches of a batch are shared
// out and then folded in play order, so the output is the same as one thread's.
int Run(const SSimOptions &opt, std::uint64_t seed, std::uint64_t first, std::uint64_t count, bool check,
        SRunTotals &totals)
{
    const int threads = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(opt.nThreads), count));
    if (threads <= 1) {
        CMatchPlayer player(opt, check, true);
        SMatchOutcome out;
        for (std::uint64_t match = first; match < first + count; ++match) {
            player.Play(seed, match, out);
            const int rc = Fold(opt, seed, match, out, totals);
            if (rc != 0)
                return rc;
        }
        return 0;
    }

    std::vector<std::unique_ptr<CMatchPlayer>> players;
    for (int t = 0; t < threads; ++t)
        players.push_back(std::make_unique<CMatchPlayer>(opt, check, false));
    const std::uint64_t batch = kBatchPerThread * static_cast<std::uint64_t>(threads);
    std::vector<SMatchOutcome> outcomes(static_cast<std::size_t>(std::min(batch, count)));
    for (std::uint64_t start = first; start < first + count; start += batch) {
        const std::uint64_t n = std::min(batch, first + count - start);
        std::atomic<std::uint64_t> next(0);
        auto work = [&](int t) {
            for (;;) {
                const std::uint64_t from = next.fetch_add(kChunk);
                if (from >= n)
                    return;
                for (std::uint64_t i = from; i < std::min(from + kChunk, n); ++i)
                    players[t]->Play(seed, start + i, outcomes[i]);
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work, t);
        work(0);
        for (std::thread &th : pool)
            th.join();
        for (std::uint64_t i = 0; i < n; ++i) {
            const int rc = Fold(opt, seed, start + i, outcomes[i], totals);
            if (rc != 0)
                return rc;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    SSimOptions opt;
    std::string error;
    if (!ParseSimOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "zarn_sim: %s\n%s", error.c_str(), SimUsage());
        return 2;
    }
    if (opt.bHelp) {
        std::fputs(SimUsage(), stdout);
        return 0;
    }
    std::signal(SIGABRT, OnAbort);

    const std::string scoreFile = ScoreFile(opt);
    CTidiedCard scores;
    const CTidiedCard::ScoreSource source = scores.InitCardScore(scoreFile);
    if (source == CTidiedCard::SCORE_BUILTIN_MISSING)
        std::fprintf(stderr, "zarn_sim: cannot read %s; using the built-in scores\n", scoreFile.c_str());
    else if (source == CTidiedCard::SCORE_BUILTIN_EMPTY)
        std::fprintf(stderr, "zarn_sim: %s is empty; using the built-in scores\n", scoreFile.c_str());
    else if (source == CTidiedCard::SCORE_BUILTIN_UNUSABLE)
        std::fprintf(stderr, "zarn_sim: %s holds a score that is not a finite number; using the built-in scores\n",
                     scoreFile.c_str());

    // The shared game data is made before any thread reads it.
    CGameData::getInstance();

    SRunTotals totals;
    if (opt.bSignature) {
        const int rc = Run(opt, kSignatureSeed, 0, kSignatureMatches, opt.bCheck, totals);
        if (rc != 0)
            return rc;
        std::printf("signature: %llu matches, %llu decisions, hash %016llx\n",
                    static_cast<unsigned long long>(totals.nMatches), static_cast<unsigned long long>(totals.nTurns),
                    static_cast<unsigned long long>(totals.hash.Hash()));
        return 0;
    }

    const int rc = Run(opt, opt.uSeed, opt.nFirst, opt.nMatches, opt.bCheck, totals);
    if (rc != 0)
        return rc;
    if (opt.bHash) {
        std::printf("%s\n", totals.hash.Line().c_str());
        return 0;
    }

    if (IsArena(opt)) {
        for (const std::string &line : totals.levels.Lines())
            std::printf("%s\n", line.c_str());
        if (opt.bCheck)
            std::printf("check: every invariant held after each of %llu turns\n",
                        static_cast<unsigned long long>(totals.nTurns));
        return 0;
    }
    const double n = static_cast<double>(totals.nMatches);
    std::printf("matches: %llu (seed %llu, seat 0 %s)\n", static_cast<unsigned long long>(totals.nMatches),
                static_cast<unsigned long long>(opt.uSeed),
                opt.eSeat0 == CMatchDriver::SEAT0_PROMPT ? "plays the prompt" : "plays as a computer seat");
    std::printf("wins per seat: %llu %llu %llu %llu\n", static_cast<unsigned long long>(totals.aWins[0]),
                static_cast<unsigned long long>(totals.aWins[1]), static_cast<unsigned long long>(totals.aWins[2]),
                static_cast<unsigned long long>(totals.aWins[3]));
    std::printf("mean plays per match: %.2f (%.2f turns with the passes)\n", totals.nPlays / n, totals.nTurns / n);
    std::printf("mean points per seat: %.2f %.2f %.2f %.2f\n", totals.aPoints[0] / n, totals.aPoints[1] / n,
                totals.aPoints[2] / n, totals.aPoints[3] / n);
    if (totals.nDragons)
        std::printf("dragons: %llu\n", static_cast<unsigned long long>(totals.nDragons));
    if (opt.bCheck)
        std::printf("check: every invariant held after each of %llu turns\n",
                    static_cast<unsigned long long>(totals.nTurns));
    return 0;
}
