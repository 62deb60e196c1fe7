// zarn_sim: plays seeded matches between four CNpc seats without a screen and prints a
// summary; --check verifies the match invariants after every turn, --signature prints the
// decision count and play hash of a fixed run, so that any change in the seats' choices shows.
#include "MatchCheck.h"
#include "MatchDriver.h"
#include "SimOptions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#ifndef ZARN_SOURCE_ASSETS_DIR
#define ZARN_SOURCE_ASSETS_DIR "assets"
#endif

namespace {

// Written by the abort handler: names the match that was being played.
char g_abortNote[160] = "";

extern "C" void OnAbort(int)
{
    if (g_abortNote[0]) {
        const ssize_t ignored = write(STDERR_FILENO, g_abortNote, std::strlen(g_abortNote));
        (void)ignored;
    }
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

std::string ScoreFile(const SSimOptions &opt)
{
    std::string dir = opt.sAssetsDir;
    if (dir.empty()) {
        const char *env = std::getenv("ZARN_ASSETS_DIR");
        dir = env && *env ? env : ZARN_SOURCE_ASSETS_DIR;
    }
    return (std::filesystem::path(dir) / "cardtype_score.csv").string();
}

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
};

// Prints every turn (--trace).
class CTurnTrace : public CMatchObserver
{
public:
    explicit CTurnTrace(const std::uint64_t &match) : m_match(match) {}
    void OnTurn(const SPlayRecord &r, const CMatch &) override
    {
        std::printf("match %llu turn %d seat %d %s: %s\n", static_cast<unsigned long long>(m_match), r.nTurn, r.nSeat,
                    r.bLead ? "leads" : "follows", CardsText(r.vCards).c_str());
    }

private:
    const std::uint64_t &m_match;
};

// Plays the run; returns the exit status.
int Run(const SSimOptions &opt, std::uint64_t seed, std::uint64_t first, std::uint64_t count, bool check,
        SRunTotals &totals)
{
    SRuleOptions rules;
    rules.bFlushBySuit = opt.bFlushBySuit;
    CMatchDriver driver(rules);
    driver.SetSeat0Mode(opt.eSeat0);
    CMatchChecker checker;
    std::uint64_t match = first;
    CTurnTrace trace(match);
    if (opt.bTrace)
        driver.Match().AddObserver(&trace);
    if (check)
        driver.Match().AddObserver(&checker);

    for (; match < first + count; ++match) {
        const std::uint64_t matchSeed = MatchSeed(seed, match);
        std::snprintf(g_abortNote, sizeof g_abortNote,
                      "zarn_sim: stopped in match %llu of seed %llu (match seed %llu)\n",
                      static_cast<unsigned long long>(match), static_cast<unsigned long long>(seed),
                      static_cast<unsigned long long>(matchSeed));
        checker.BeginMatch();
        const SMatchResult r = driver.PlayMatch(matchSeed);
        if (check && !checker.Ok()) {
            std::fprintf(stderr, "zarn_sim: violation in match %llu of seed %llu: %s\n",
                         static_cast<unsigned long long>(match), static_cast<unsigned long long>(seed),
                         checker.Violation().c_str());
            return 1;
        }
        if (!r.bFinished) {
            std::fprintf(stderr, "zarn_sim: match %llu of seed %llu stopped: %s\n",
                         static_cast<unsigned long long>(match), static_cast<unsigned long long>(seed),
                         r.sError.c_str());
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
    }
    g_abortNote[0] = '\0';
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
