#include "HeadlessRunner.h"

#include "AppDelegate.h"
#include "ClassicMode.h"
#include "DataFolderLock.h"
#include "Detours.h"
#include "GameData.h"
#include "GameStart.h"
#include "HumanDriver.h"
#include "LevelSetting.h"
#include "MatchCheck.h"
#include "MatchRules.h"
#include "PlayPokerView.h"
#include "RecordNotice.h"
#include "RecordSaves.h"

#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/SoundLog.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <new>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace zarn_headless {

namespace {

constexpr std::size_t kDeck = 52;
constexpr int kMaxFramesPerMatch = 200000;

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal)
{
    g_stopSignal = signal;
}

// SIGINT, SIGTERM and SIGHUP stop the run between two frames (installed before SDL starts, which then
// leaves them alone); the previous handlers come back at the end.
class StopSignals
{
public:
    StopSignals()
    {
        g_stopSignal = 0;
        struct sigaction action
        {
        };
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_int);
        sigaction(SIGTERM, &action, &m_term);
        sigaction(SIGHUP, &action, &m_hup);
    }
    ~StopSignals()
    {
        sigaction(SIGINT, &m_int, nullptr);
        sigaction(SIGTERM, &m_term, nullptr);
        sigaction(SIGHUP, &m_hup, nullptr);
    }
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

private:
    struct sigaction m_int
    {
    };
    struct sigaction m_term
    {
    };
    struct sigaction m_hup
    {
    };
};

const char *SignalName(int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "a signal";
}

// A fresh data folder unless the caller chose one, removed at the end.
class DataDir
{
public:
    DataDir()
    {
        const char *given = std::getenv("ZARN_DATA_DIR");
        if (given && *given)
            return;
        char tmpl[] = "/tmp/zarn_headless_XXXXXX";
        if (const char *made = mkdtemp(tmpl)) {
            m_dir = made;
            setenv("ZARN_DATA_DIR", (m_dir + "/").c_str(), 1);
        }
    }
    ~DataDir()
    {
        zarn::FlushRecordSaves(); // the run's last saves reach the folder before it goes
        if (m_dir.empty())
            return;
        unsetenv("ZARN_DATA_DIR");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    DataDir(const DataDir &) = delete;
    DataDir &operator=(const DataDir &) = delete;

private:
    std::string m_dir;
};

// The saved record of the mode agrees with the table's store.
bool recordMatches(const PlayPokerView *t, std::string &why)
{
    const CGameData *store = t->getGameData();
    CGameData saved;
    if (t->getMode() == 1) {
        if (!saved.LoadChipmodeData()) {
            why = "the chip-mode record file cannot be read back";
            return false;
        }
        bool same = saved.m_nChipBase == store->m_nChipBase && saved.m_nTopScore == store->m_nTopScore;
        for (int p = 0; p < 4; ++p)
            same = same && saved.m_nChip[p] == store->m_nChip[p];
        if (!same)
            why = "the chip-mode record file differs from the table";
        return same;
    }
    if (!saved.LoadFreemodeData()) {
        why = "the free-mode record file cannot be read back";
        return false;
    }
    bool same = saved.m_nWin == store->m_nWin && saved.m_nLost == store->m_nLost;
    for (int p = 0; p < 4; ++p)
        same = same && saved.m_nCoin[p] == store->m_nCoin[p];
    if (!same)
        why = "the free-mode record file differs from the table";
    return same;
}

// Watches the table's match: the cards conserved at every turn, the per-turn checker (--check),
// the run's hash (--hash) and each match's end.
class MatchWatch : public CMatchObserver
{
public:
    explicit MatchWatch(bool check) : m_check(check) {}
    void OnStart(const CMatch &m) override
    {
        if (m_check)
            m_checker.OnStart(m);
    }
    void OnTurn(const SPlayRecord &r, const CMatch &m) override
    {
        if (m_check)
            m_checker.OnTurn(r, m);
        const SMatchPosition q = m.Position();
        std::size_t cards = q.vHistory.size();
        for (const VecCard &hand : q.aHands)
            cards += hand.size();
        if (cards != kDeck && m_sFault.empty())
            m_sFault = "cards are not conserved";
    }
    void OnResume(const CMatch &m) override
    {
        if (m_check)
            m_checker.OnResume(m);
    }
    void OnEnd(const SMatchResult &r, const CMatch &m) override
    {
        if (m_check)
            m_checker.OnEnd(r, m);
        m_hash.Add(r);
        m_last = r;
        ++m_nEnds;
    }
    bool ok() const { return m_checker.Ok() && m_sFault.empty(); }
    const std::string &violation() const { return m_checker.Ok() ? m_sFault : m_checker.Violation(); }
    const CRunHash &hash() const { return m_hash; }
    // Matches that ended (settled or stopped), and how the last one ended.
    int ends() const { return m_nEnds; }
    const SMatchResult &last() const { return m_last; }

private:
    bool m_check;
    CMatchChecker m_checker;
    CRunHash m_hash;
    std::string m_sFault;
    SMatchResult m_last;
    int m_nEnds = 0;
};

// The watch observes the table's match; a resumed deal, set up before the watch came, is taken
// in as it stands.
void watchTable(PlayPokerView *t, MatchWatch &watch)
{
    t->getMatch().AddObserver(&watch);
    if (t->isResumedDeal())
        watch.OnResume(t->getMatch());
}

} // namespace

QuietStdout::QuietStdout()
{
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (m_saved >= 0 && null >= 0)
        dup2(null, STDOUT_FILENO);
    if (null >= 0)
        close(null);
}

QuietStdout::~QuietStdout()
{
    std::fflush(stdout);
    if (m_saved >= 0) {
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
}

bool RunMatches(const Options &o, Summary &summary, std::string *failure)
{
    summary = Summary();
    const std::uint64_t seed = o.seedGiven ? o.seed : static_cast<std::uint64_t>(std::time(nullptr));
    int match = 0;
    auto fail = [&](const std::string &what) {
        if (failure) {
            std::ostringstream s;
            s << "seed " << seed << " match " << match << ": " << what;
            // A save that failed explains what the screens then did (a notice over the menu).
            zarn::DeliverRecordSaveReports();
            for (const std::string &line : zarn::RecordProblems()) {
                if (line.rfind("cannot save", 0) == 0) {
                    s << " (after a failed save: " << line << ")";
                    break;
                }
            }
            *failure = s.str();
        }
        return false;
    };

    // The run stops: a signal, or the game ended itself (it cannot go on without a file, or
    // memory). True with *failure set when so.
    auto halted = [&]() {
        if (g_stopSignal) {
            summary.stopSignal = g_stopSignal;
            if (failure)
                *failure = std::string("stopped by ") + SignalName(g_stopSignal);
            return true;
        }
        zge::Director *d = zge::Director::getInstance();
        if (!d->isEnded())
            return false;
        if (!d->getEndError().empty()) {
            summary.cannotGoOn = true;
            if (failure)
                *failure = "the game cannot go on: " + d->getEndError() + " (seed " + std::to_string(seed) +
                           ", match " + std::to_string(match) + ")";
        } else {
            fail("the game ended before the matches were played");
        }
        return true;
    };

    DataDir data;
    zarn::DataFolderLock lock;
    MatchWatch watch(o.check);
    // --classic for this run only; without it ZARN_CLASSIC decides.
    struct ClassicScope
    {
        bool saved = IsClassicMode();
        explicit ClassicScope(bool classic)
        {
            if (classic)
                SetClassicMode(true);
        }
        ~ClassicScope() { SetClassicMode(saved); }
    } classicScope(o.classic);

    // The start every host makes: the folder's lock, the packaged files, then the offscreen
    // screen and the application on it.
    std::optional<zge::SoundLogOff> quiet;
    std::unique_ptr<zge::Harness> harness;
    AppDelegate app;
    zarn::StartSteps steps;
    steps.lock = &lock;
    steps.warn = [](const std::string &line) { std::fprintf(stderr, "zarn_headless: %s\n", line.c_str()); };
    steps.openScreen = [&](std::string *why) {
        {
            CGameData settings;
            settings.LoadGameSetting();
            settings.setSpeed(o.speed);
            settings.SaveGameSetting();
        }
        if (o.levelGiven)
            zarn::ChooseSeatLevel(SeatLevelFromNumber(o.level));
        PlayPokerView::setLevelChooserMode(static_cast<CLevelChooser::EMode>(o.think));
        PlayPokerView::setShuffleSeed(seed);
        if (o.dealGiven)
            PlayPokerView::setFirstDealKey(o.dealKey);
        quiet.emplace();
        harness = std::make_unique<zge::Harness>(o.width, o.height, o.draw);
        if (!harness->ok()) {
            *why = "the offscreen backend did not start: " + harness->error();
            return false;
        }
        harness->setCheckSkippedFrames(o.checkRedraws);
        return true;
    };
    steps.launch = [&](std::string *why) { return harness->launch(app); };
    const zarn::StartOutcome started = zarn::StartGame(steps);
    switch (started.status) {
    case zarn::StartStatus::kStarted:
        break;
    case zarn::StartStatus::kFolderBusy:
    case zarn::StartStatus::kFolderBlocked:
        summary.dataFolderBusy = true;
        if (failure)
            *failure = started.line;
        return false;
    case zarn::StartStatus::kBrokenAssets:
        summary.cannotGoOn = true;
        if (failure)
            *failure = started.line;
        return false;
    case zarn::StartStatus::kNoScreen:
        // No frame surface to draw on: memory, as a rule.
        summary.cannotGoOn = true;
        if (failure)
            *failure = "the game cannot go on: " + started.line;
        return false;
    case zarn::StartStatus::kNotLaunched:
        return halted() ? false : fail("the application did not start");
    }
    zge::Harness &h = *harness;
    // Enter the table through the main menu's buttons.
    PlayPokerView *t = nullptr;
    std::string why;
    if (!EnterTable(h, o.mode, false, t, why))
        return halted() ? false : fail(why);
    watchTable(t, watch);
    if (t->isResumedDeal())
        summary.resumedAfterTurns = t->getMatch().Turns();

    // --paths all: the human's detours, drawn from the seed. A table entered again deals from
    // a seed of its own, so that its matches are new ones.
    DetourChooser chooser(seed);
    DetourCounts &took = summary.detours;
    int entries = 0;
    auto reenter = [&](bool continueChip) {
        PlayPokerView::setShuffleSeed(MatchSeed(seed, 0x656e746572ull + static_cast<std::uint64_t>(++entries)));
        if (!EnterTable(h, o.mode, continueChip, t, why))
            return false;
        watchTable(t, watch);
        return true;
    };
    auto leaveAndReenter = [&]() {
        if (!LeaveTable(h, t, why))
            return false;
        t = nullptr;
        const bool continueChip = o.mode == 1 && chooser.oneIn(2);
        CGameData saved;
        const bool inProgress = o.mode == 1 && saved.LoadChipmodeData() && saved.chipModeContinuGame();
        if (o.mode == 1 && continueChip && inProgress)
            ++took.continuedChipMatches;
        else if (o.mode == 1)
            ++took.newChipMatches;
        return reenter(continueChip);
    };
    // At the human's first turn of a match: the settings, or leaving the match.
    auto humanTurnDetour = [&](bool &left) {
        left = false;
        if (chooser.oneIn(6)) {
            const bool flip = chooser.oneIn(2);
            const int language = chooser.oneIn(2) ? (t->getLanguage() + chooser.pick(1, 2)) % 3 : -1;
            if (!VisitSettings(h, t, flip, language, why))
                return false;
            ++took.settings;
            took.autoPassFlips += flip;
            took.languageChanges += language >= 0;
        } else if (chooser.oneIn(25)) {
            left = true;
            ++took.leftMidMatch;
            return leaveAndReenter();
        }
        return true;
    };

    const bool shots = !o.screenshotDir.empty();
    if (shots) {
        std::error_code ec;
        std::filesystem::create_directories(o.screenshotDir, ec);
    }
    auto shot = [&](const char *what) {
        if (!shots || match >= 3)
            return;
        std::ostringstream name;
        name << o.screenshotDir << "/match" << match << "_" << what << ".png";
        h.saveScreenshot(name.str());
    };

    zge::FrameStats computerSteps, waits;
    bool inWait = false;
    std::chrono::steady_clock::time_point waitStart;
    // A search on a thread or in slices gets the time a window would give it: 60 frames a second.
    h.setRealTime(o.think != static_cast<int>(CLevelChooser::EMode::AtOnce));
    const unsigned startFrames = h.frameCount();
    const auto start = std::chrono::steady_clock::now();
    for (match = 0; match < o.matches; ++match) {
        const int endsBefore = watch.ends();
        bool turnShot = false;
        bool humanTurnSeen = false;
        bool started = false; // the deal has begun (the first match starts with the fade-in)
        for (int frames = 0;; ++frames) {
            if (halted())
                return false;
            if (o.quitAtTurn > 0 && t->getMatch().Turns() >= o.quitAtTurn && !t->getMatch().Ended()) {
                // Closed mid-deal, as a player closing the window: the table is not left first.
                summary.quitInMatch = match;
                summary.quitAfterTurns = t->getMatch().Turns();
                break;
            }
            if (frames > kMaxFramesPerMatch)
                return fail("the match did not settle");
            const int state = t->getFrameState();
            if (state != PlayPokerView::FRAME_MATCH_OVER)
                started = true;
            else if (started)
                break;
            if (!watch.ok())
                return fail(watch.violation());
            if (state == PlayPokerView::FRAME_HUMAN_TURN && !turnShot) {
                shot("turn");
                turnShot = true;
            }
            if (o.allPaths && state == PlayPokerView::FRAME_HUMAN_TURN && !humanTurnSeen &&
                t->getActionButtons().size() == 4) {
                humanTurnSeen = true;
                bool left = false;
                if (!humanTurnDetour(left))
                    return halted() ? false : fail(why);
                if (left) {
                    // The match was abandoned; the new table deals the next one.
                    started = false;
                    humanTurnSeen = false;
                    continue;
                }
            }
            const HumanTurn turn = PlayHumanTurn(h, t);
            if (turn == HumanTurn::Stuck)
                return fail("the human's turn could not be played through its buttons");
            if (turn == HumanTurn::NotOurTurn) {
                // The frames of the computer seats' turns, and how long the table waits for a
                // seat whose choice is made elsewhere (a search) beyond the frame it asked in.
                const bool waiting = t->getFrameState() == PlayPokerView::FRAME_COMPUTER_TURN;
                if (waiting && !inWait) {
                    inWait = true;
                    waitStart = std::chrono::steady_clock::now();
                }
                h.step();
                computerSteps.add(h.lastStepMs());
                if (inWait && t->getFrameState() != PlayPokerView::FRAME_COMPUTER_TURN) {
                    inWait = false;
                    waits.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitStart)
                                  .count());
                }
            }
        }

        if (!watch.ok())
            return fail(watch.violation());
        if (summary.quitInMatch >= 0)
            break;
        // Settled: the match ended once, one seat has shed its cards, the points balance and are
        // the table's, the record is saved.
        const SMatchResult &result = watch.last();
        if (watch.ends() != endsBefore + 1 || !result.bFinished)
            return fail(result.sError.empty() ? "the match did not end once" : result.sError);
        int winner = -1, sum = 0;
        for (int p = 0; p < 4; ++p) {
            if (t->getSeat(p)->GetHandCardNum() == 0)
                winner = winner < 0 ? p : 4;
            sum += result.aPoints[p];
            if (t->getLastPoints()[p] != result.aPoints[p])
                return fail("the table shows other points than the match settled");
        }
        if (winner < 0 || winner > 3 || winner != result.nWinner)
            return fail("no single winner at settlement");
        if (sum != 0)
            return fail("the points do not balance");
        if (!recordMatches(t, why))
            return halted() ? false : fail(why);
        ++summary.wins[winner];
        ++summary.matches;
        {
            // The deal's code, then the match's own choices: its decisions and their hash.
            const SMatchResult &result = t->getMatch().Result();
            char line[96];
            std::snprintf(line, sizeof line, "%s, %d decisions, %016llx", t->getDealCode().c_str(), result.nTurns,
                          static_cast<unsigned long long>(result.uHash));
            summary.dealCodes.push_back(line);
        }
        if (t->getMode() == 1 && t->isSomeoneBroke())
            ++summary.chipMatches;
        if (shots && match < 3) {
            h.step(40);
            shot("settled");
        }
        if (halted())
            return false;

        if (match + 1 == o.matches)
            break;
        // Next match: the game-over panel's new game, or the ready button; --paths all also
        // takes the panel's return and then ready, or leaves the table and comes back.
        if (o.allPaths && chooser.oneIn(8)) {
            ++took.leftBetweenMatches;
            if (!leaveAndReenter())
                return halted() ? false : fail(why);
            continue;
        }
        zge::Node *next = nullptr;
        if (zge::Node *panel = t->getGameoverPannel()) {
            std::vector<zge::Node *> buttons;
            for (zge::Node *n : panel->getChildren())
                if (dynamic_cast<zge::Button *>(n))
                    buttons.push_back(n);
            if (o.allPaths && buttons.size() == 2 && chooser.oneIn(3)) {
                // Return keeps the settled table; its ready button deals the next match.
                if (!h.tapNode(buttons[0]))
                    return fail("the game-over panel's return button cannot be tapped");
                h.stepUntil([&] { return t->getGameoverPannel() == nullptr; }, 600);
                next = h.findByTag(PlayPokerView::kReadyBtnTag, t);
            } else if (!buttons.empty()) {
                next = buttons.back(); // the second button is new game
            }
        } else {
            next = h.findByTag(PlayPokerView::kReadyBtnTag, t);
        }
        if (!next || !h.tapNode(next))
            return halted() ? false : fail("no button leads to the next match");
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary.frames = h.frameCount() - startFrames;
    summary.drawnFrames = zge::Director::getInstance()->getDrawnFrames();
    summary.frameSteps = h.frameStats().line();
    summary.computerSteps = "computer turns " + computerSteps.line();
    {
        // "waits: n N p50 X p99 Y max Z ms" from the frame-steps line's figures.
        std::string line = waits.line();
        const std::string head = "frame-steps:";
        if (line.rfind(head, 0) == 0)
            line = "search waits:" + line.substr(head.size());
        summary.searchWaits = line;
    }
    if (h.skippedFrameMismatches() > 0)
        return fail(std::to_string(h.skippedFrameMismatches()) +
                    " frames whose draw was skipped differ from the scene drawn anew");
    const CGameData *store = t->getGameData();
    for (int p = 0; p < 4; ++p)
        summary.money[p] = o.mode == 1 ? store->m_nChip[p] : store->m_nCoin[p];
    summary.chipBase = store->m_nChipBase;
    summary.hashLine = watch.hash().Line();
    t->getMatch().RemoveObserver(&watch);
    PlayPokerView::clearShuffleSeed();
    return true;
}

int RunMain(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    Options o;
    std::string error;
    if (!ParseOptions(args, o, &error)) {
        err << "zarn_headless: " << error << "\n" << Usage();
        return 2;
    }
    if (o.help) {
        out << Usage();
        return 0;
    }
    Summary s;
    std::string failure;
    bool ok = false;
    try {
        StopSignals signals;
        QuietStdout quiet;
        ok = RunMatches(o, s, &failure);
    } catch (const std::bad_alloc &) {
        err << "zarn_headless: the game cannot go on: out of memory\n";
        return kExitCannotGoOn;
    } catch (const std::exception &e) {
        err << "zarn_headless: the game cannot go on: " << e.what() << "\n";
        return kExitCannotGoOn;
    }
    if (!ok && s.stopSignal) {
        err << "zarn_headless: " << failure << " after " << s.matches << " finished matches\n";
        return kExitSignalBase + s.stopSignal;
    }
    if (!ok) {
        err << "zarn_headless: " << failure << "\n";
        return s.dataFolderBusy ? kExitAlreadyRunning : s.cannotGoOn ? kExitCannotGoOn : 1;
    }
    if (o.codes) {
        for (size_t i = 0; i < s.dealCodes.size(); ++i)
            out << "deal " << (i + 1) << ": " << s.dealCodes[i] << "\n";
    }
    if (s.resumedAfterTurns >= 0)
        out << "resumed a deal in progress after " << s.resumedAfterTurns << " turns\n";
    if (s.quitInMatch >= 0)
        out << "quit mid-deal: match " << s.quitInMatch << " after " << s.quitAfterTurns << " turns\n";
    if (o.hash) {
        out << s.hashLine << "\n";
        if (o.frameStats)
            out << s.frameSteps << "\n";
        return 0;
    }
    out << "matches " << s.matches << " (" << (o.mode == 1 ? "chip" : "free") << " mode, speed " << o.speed << ", "
        << o.width << "x" << o.height << (o.draw ? ", drawn" : ", no drawing") << ")\n";
    out << "wins   ";
    for (int p = 0; p < 4; ++p)
        out << " seat" << p << " " << s.wins[p];
    out << "\n" << (o.mode == 1 ? "chips  " : "coins  ");
    for (int p = 0; p < 4; ++p)
        out << " seat" << p << " " << s.money[p];
    if (o.mode == 1)
        out << "\nchip base " << s.chipBase << ", chip matches finished " << s.chipMatches;
    if (o.allPaths) {
        const DetourCounts &d = s.detours;
        out << "\npaths   settings " << d.settings << " (auto-pass flipped " << d.autoPassFlips << ", language changed "
            << d.languageChanges << "), left " << d.leftMidMatch << " mid-match and " << d.leftBetweenMatches
            << " between matches";
        if (o.mode == 1)
            out << ", chip matches continued " << d.continuedChipMatches << " and new " << d.newChipMatches;
    }
    out << "\n"
        << std::fixed << std::setprecision(3) << "seconds " << s.seconds << " (" << std::setprecision(1)
        << (s.seconds > 0 ? s.matches / s.seconds : 0) << " matches/s, " << (s.seconds > 0 ? s.frames / s.seconds : 0)
        << " frames/s, " << s.frames << " frames)\n";
    // The frame-steps line stays the last.
    if (o.frameStats)
        out << s.computerSteps << "\n" << s.searchWaits << "\n" << s.frameSteps << "\n";
    return 0;
}

} // namespace zarn_headless
