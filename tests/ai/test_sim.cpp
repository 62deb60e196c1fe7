// The simulator's command line, and the zarn_sim program run as a user runs it.
#include "AbortNote.h"
#include "GameData.h"
#include "SimOptions.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

// Tests the simulator at two levels. Some tests call the option parser and the abort note
// directly, while the SimProgram tests start the built program through a shell and judge it by
// exit status and printed text. Parse turns a plain argument list into an argv-style call, and
// RunSim captures both output streams in an SRun. Since the program's output is deterministic for
// a given seed, many tests run it twice with one thing changed, such as the thread count or the
// environment, and compare the texts.
bool Parse(std::vector<const char *> args, SSimOptions &opt, std::string &error)
{
    // The parser takes argc and argv, where element 0 is the program's name. args is a copy, so
    // the caller's list stays as it was.
    args.insert(args.begin(), "zarn_sim");
    return ParseSimOptions(static_cast<int>(args.size()), args.data(), opt, error);
}

struct SRun
{
    // The exit code, or -1 when the pipe could not be opened or the command did not exit normally,
    // so such a run equals neither 0 nor 2.
    int status;
    std::string output; // stdout and stderr together
};

// env: assignments for the program's environment ("ZARN_DATA_DIR=/x"), or nothing.
SRun RunSim(const std::string &args, const std::string &env = "")
{
    SRun run{-1, ""};
    // With env "ZARN_DATA_DIR=/x" the line reads env ZARN_DATA_DIR=/x 'path' args 2>&1. The quotes
    // keep a path with spaces in one piece; args and env stay unquoted so that the shell splits
    // them into words. With env empty the program inherits this process's environment.
    const std::string command = (env.empty() ? "" : "env " + env + " ") + "'" + ZARN_SIM_PATH + "' " + args + " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    size_t n;
    // Reads to end of file before pclose waits, because a program with more output than the pipe
    // holds would block until someone reads it.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(SimOptions, GoodArguments)
{
    SSimOptions opt;
    std::string error;
    ASSERT_TRUE(Parse({}, opt, error));
    EXPECT_EQ(opt.nMatches, 10u);
    EXPECT_EQ(opt.uSeed, 1u);
    EXPECT_FALSE(opt.bCheck);

    // 18446744073709551615 is 2^64 - 1, the largest seed a 64-bit unsigned field can hold.
    ASSERT_TRUE(Parse({"--matches", "250", "--seed", "18446744073709551615", "--first", "7", "--check", "--seat0",
                       "computer", "--assets", "/opt/zarn", "--trace", "--threads", "3"},
                      opt, error))
        << error;
    EXPECT_EQ(opt.nMatches, 250u);
    EXPECT_EQ(opt.uSeed, 18446744073709551615ull);
    EXPECT_EQ(opt.nFirst, 7u);
    EXPECT_TRUE(opt.bCheck);
    EXPECT_TRUE(opt.bTrace);
    EXPECT_EQ(opt.eSeat0, CMatchDriver::SEAT0_COMPUTER);
    EXPECT_EQ(opt.sAssetsDir, "/opt/zarn");
    EXPECT_EQ(opt.nThreads, 3);
    EXPECT_FALSE(opt.bFlushBySuit);
    ASSERT_TRUE(Parse({"--flush-by-suit"}, opt, error)) << error;
    EXPECT_TRUE(opt.bFlushBySuit);
}

TEST(SimOptions, BadArgumentsAreNamed)
{
    struct Case
    {
        std::vector<const char *> args;
        // Text the error message must contain: the option's name in some rows, the offending value
        // in others.
        const char *named;
    } cases[] = {
        {{"--matches", "0"}, "--matches"},
        {{"--matches", "12x"}, "12x"},
        {{"--matches", "-5"}, "-5"},
        {{"--matches"}, "needs a value"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--seat0", "robot"}, "robot"},
        {{"--assets", ""}, "--assets"},
        {{"--fast"}, "--fast"},
        {{"--threads", "0"}, "--threads"},
        {{"--threads", "257"}, "257"},
        {{"10"}, "\"10\""},
    };
    // The rows include the values just past a limit: 18446744073709551616 is one more than the
    // largest 64-bit seed and must be refused, not wrapped to 0.
    for (const Case &c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy this one.
        SSimOptions opt;
        std::string error;
        EXPECT_FALSE(Parse(c.args, opt, error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST(SimAbortNote, NamesTheMatchOfThisThreadOnly)
{
    char note[160];
    EXPECT_EQ(FormatAbortNote(note, sizeof note), 0u);
    EXPECT_STREQ(note, "");
    const struct
    {
        std::uint64_t seed, match, matchSeed;
        const char *text;
    } cases[] = {
        {1, 0, 42, "zarn_sim: stopped in match 0 of seed 1 (match seed 42)\n"},
        {18446744073709551615ull, 999999999, 10,
         "zarn_sim: stopped in match 999999999 of seed 18446744073709551615 (match seed 10)\n"},
    };
    for (const auto &c : cases) {
        SetAbortNote(c.seed, c.match, c.matchSeed);
        // The returned length leaves out the terminating null, as std::string::size does.
        EXPECT_EQ(FormatAbortNote(note, sizeof note), std::string(c.text).size());
        EXPECT_STREQ(note, c.text);
    }
    // Another thread plays no match; a short buffer is cut and stays a string.
    std::thread([] {
        // This thread's own note from the last row is still set while the other one runs, so a
        // length of 0 there shows that the note is kept per thread.
        char other[160];
        EXPECT_EQ(FormatAbortNote(other, sizeof other), 0u);
    }).join();
    // Twelve bytes hold eleven characters and the null, which is why the expected text ends after
    // the first letter of "stopped".
    char shortNote[12];
    EXPECT_EQ(FormatAbortNote(shortNote, sizeof shortNote), 11u);
    EXPECT_STREQ(shortNote, "zarn_sim: s");
    // The note would otherwise stay set on this thread for whatever runs after this test.
    ClearAbortNote();
    EXPECT_EQ(FormatAbortNote(note, sizeof note), 0u);
}

TEST(SimProgram, HelpAndBadArguments)
{
    const SRun help = RunSim("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: zarn_sim"), std::string::npos);

    const SRun bad = RunSim("--matches many");
    // Bad arguments exit with 2 and help with 0; both print the usage text.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("\"many\""), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("usage: zarn_sim"), std::string::npos) << bad.output;
}

TEST(SimProgram, CheckedRunPrintsTheSummary)
{
    const SRun run = RunSim("--matches 40 --seed 3 --check");
    ASSERT_EQ(run.status, 0) << run.output;
    // The first text stops before the closing bracket, so whatever follows the seed there is left
    // open.
    for (const char *line : {"matches: 40 (seed 3", "wins per seat: ", "mean plays per match: ",
                             "mean points per seat: ", "check: every invariant held"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

    // Match 17 replayed alone plays as it did in the run.
    const SRun whole = RunSim("--matches 18 --seed 3 --trace");
    const SRun alone = RunSim("--matches 1 --first 17 --seed 3 --trace");
    ASSERT_EQ(alone.status, 0);
    const std::string tail = whole.output.substr(whole.output.find("match 17 turn 0"));
    // Both texts are cut at "matches:" because the summaries cover 18 matches and 1 match and so
    // differ.
    EXPECT_EQ(tail.substr(0, tail.find("matches:")), alone.output.substr(0, alone.output.find("matches:")));
}

TEST(SimProgram, AMissingScoreTableFallsBackToTheBuiltInScores)
{
    const SRun run = RunSim("--matches 3 --assets /nonexistent/zarn");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("built-in scores"), std::string::npos) << run.output;
}

TEST(SimProgram, SignatureIsStable)
{
    const SRun a = RunSim("--signature");
    const SRun b = RunSim("--signature --seed 99 --matches 5");
    ASSERT_EQ(a.status, 0) << a.output;
    // rfind with position 0 can only match at the start, so this is a test for a prefix.
    EXPECT_EQ(a.output.rfind("signature: 2000 matches, ", 0), 0u) << a.output;
    EXPECT_EQ(a.output, b.output) << "the signature run ignores the run options";
}

// The flush comparison comes from the simulator's flag, never from a data folder: the same run
// prints the same line whatever ZARN_DATA_DIR holds (here a settings file with the comparison
// switched, a folder that does not exist, none at all), and the folder is left as it was.
TEST(SimProgram, TheFlushComparisonComesFromTheFlagAlone)
{
    const std::string run = "--matches 100 --seed 42 --seat0 prompt --hash";
    const std::string byValue = "hash: 100 matches, 4556 decisions, 2beb7cd1d0c6a261\n";
    const std::string bySuit = "hash: 100 matches, 4683 decisions, bed9c8cbe607a019\n";
    // Must come before the first CGameData, whose settings are to be saved in this folder; the
    // exists check below confirms that they were.
    zarn_test::TempDataDir dir;
    CGameData().setFiveSameSuitCompareBySuit(true);
    ASSERT_TRUE(dir.exists("zarn_setting.save"));
    ASSERT_TRUE(CGameData().isFiveSameSuitCompareBySuit()) << "the folder's settings switch the comparison";
    // Taken after the settings are saved and before any run, so a difference at the end comes from
    // the simulator.
    const std::vector<std::string> files = dir.entries();

    struct Case
    {
        const char *why;
        // env goes straight after the env command, so it may also be an option: "-u ZARN_DATA_DIR"
        // removes the variable.
        std::string args, env, line;
    } cases[] = {
        {"a folder with the comparison switched", run, "", byValue},
        {"the same, with the flag", run + " --flush-by-suit", "", bySuit},
        {"a folder that does not exist", run, "ZARN_DATA_DIR=/nonexistent/zarn/", byValue},
        {"no folder named", run, "-u ZARN_DATA_DIR", byValue},
        {"no folder named, with the flag", run + " --flush-by-suit", "-u ZARN_DATA_DIR", bySuit},
    };
    for (const Case &c : cases) {
        const SRun r = RunSim(c.args, c.env);
        EXPECT_EQ(r.status, 0) << c.why << "\n" << r.output;
        // The whole output is compared, so even a warning on stderr would fail the row.
        EXPECT_EQ(r.output, c.line) << c.why;
    }
    EXPECT_EQ(dir.entries(), files) << "the simulator writes nothing into the data folder";
}

TEST(SimProgram, ThreadsGiveTheOutputOfOneThread)
{
    // More matches than one batch of three threads, so that batches are folded in turn; the
    // trace run's matches are fewer than the threads.
    for (const char *args : {"--matches 12500 --seed 4 --seat0 computer --check", "--matches 9000 --first 5 --hash",
                             "--signature", "--matches 2 --seed 8 --trace"}) {
        // Passes no --threads, so the default is the yardstick.
        const SRun one = RunSim(args);
        const SRun three = RunSim(std::string(args) + " --threads 3");
        ASSERT_EQ(one.status, 0) << one.output;
        EXPECT_EQ(three.status, 0);
        EXPECT_EQ(three.output, one.output) << args;
    }
}

// The arena: seats of four levels, each deal played four times with the levels moved along. One
// line per level; the figures (not the decision times) and the hash are those of one thread.
TEST(SimProgram, TheArenaPrintsOneLinePerLevelAndThreadsChangeNoFigure)
{
    // Eight matches with four rotations each make two deals.
    const std::string arena = "--seats hard,easy,classic,expert --rotate --matches 8 --seed 3 --budget 0.1";
    const SRun hash = RunSim(arena + " --hash");
    const SRun hash3 = RunSim(arena + " --hash --threads 3");
    ASSERT_EQ(hash.status, 0) << hash.output;
    EXPECT_EQ(hash3.output, hash.output) << "the same choices on three threads";
    EXPECT_EQ(RunSim(arena + " --hash").output, hash.output) << "replayed from the seed";

    // The figures before the decision times, per level.
    auto figures = [](const std::string &output) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(0, line.find(", decision p50")));
        return lines;
    };
    const SRun one = RunSim(arena);
    const SRun three = RunSim(arena + " --threads 3");
    ASSERT_EQ(one.status, 0) << one.output;
    const std::vector<std::string> lines = figures(one.output);
    EXPECT_EQ(figures(three.output), lines);
    ASSERT_EQ(lines.size(), 4u) << one.output;
    // The lines come in this order, not in the order given to --seats.
    const char *const order[] = {"easy", "classic", "hard", "expert"};
    int wins = 0;
    double points = 0;
    for (int l = 0; l < 4; ++l) {
        const std::string &line = lines[l];
        char name[16] = {};
        int seats = 0, matches = 0, won = 0;
        double rate = 0, interval = 0, perMatch = 0, left = 0;
        // sscanf returns how many fields it filled, so 8 means the line matched up to the last
        // figure. The width 15 leaves room for the null in name.
        ASSERT_EQ(std::sscanf(line.c_str(),
                              "level %15[a-z]: seats %d, matches %d, wins %d (%lf %% ± %lf), points/match %lf, "
                              "cards left %lf",
                              name, &seats, &matches, &won, &rate, &interval, &perMatch, &left),
                  8)
            << line;
        EXPECT_STREQ(name, order[l]);
        EXPECT_EQ(seats, 1);
        EXPECT_EQ(matches, 8);
        // Three wins in 8 matches, for example, must print as 37.5 within the rounding.
        EXPECT_NEAR(rate, 100.0 * won / matches, 0.05);
        wins += won;
        points += perMatch * seats;
    }
    // All four levels sit in the same eight matches, so their wins add up to 8 and not 32.
    EXPECT_EQ(wins, 8) << "one winner a match";
    EXPECT_NEAR(points, 0.0, 0.05) << "what one seat wins the others pay";

    // Without --seats the run is today's: no level lines.
    EXPECT_EQ(RunSim("--matches 5 --seed 3").output.find("level "), std::string::npos);
    for (const char *bad :
         {"--seats hard,easy", "--seats hard,easy,classic,grandmaster", "--budget 50", "--budget 0.01"}) {
        const SRun r = RunSim(bad);
        EXPECT_EQ(r.status, 2) << bad;
        // The first eight characters are "--budget", or "--seats" with the space after it.
        EXPECT_NE(r.output.find(std::string(bad).substr(0, 8)), std::string::npos) << r.output;
    }
}
