// The headless runner: its options, its exit codes and a short run of each mode.
#include "GameData.h"
#include "GoldenRunHashes.h"
#include "HeadlessOptions.h"
#include "HeadlessRunner.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zarn_headless::Options;
using zarn_headless::ParseOptions;

// The seed is 2^64 - 1, the largest value the field can hold, so a parser that goes through a
// signed or floating type would lose it.
TEST(HeadlessOptions, AcceptsEveryOption)
{
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--autoplay", "25", "--mode", "chip", "--seed", "18446744073709551615", "--speed", "2.5",
                              "--size", "1920x1080", "--no-draw", "--screenshot", "/tmp/x", "--classic"},
                             o, &error))
        << error;
    EXPECT_EQ(o.matches, 25);
    EXPECT_EQ(o.mode, 1);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_FLOAT_EQ(o.speed, 2.5f);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_FALSE(o.draw);
    EXPECT_EQ(o.screenshotDir, "/tmp/x");
    EXPECT_TRUE(o.classic);

    // A fresh object, because the defaults can be seen only where no option has been parsed.
    Options d;
    ASSERT_TRUE(ParseOptions({}, d, &error));
    EXPECT_EQ(d.matches, 1);
    EXPECT_EQ(d.mode, 0);
    EXPECT_FALSE(d.seedGiven);
    EXPECT_TRUE(d.draw);
    EXPECT_FALSE(d.classic);
}

TEST(HeadlessOptions, CheckHashAndPaths)
{
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--check", "--hash", "--paths", "all"}, o, &error)) << error;
    EXPECT_TRUE(o.check);
    EXPECT_TRUE(o.hash);
    EXPECT_TRUE(o.allPaths);
    Options d;
    // "plain" spells out the default, so it must leave allPaths as it was.
    ASSERT_TRUE(ParseOptions({"--paths", "plain"}, d, &error)) << error;
    EXPECT_FALSE(d.check);
    EXPECT_FALSE(d.hash);
    EXPECT_FALSE(d.allPaths);
}

TEST(HeadlessOptions, LevelAndThinking)
{
    Options d;
    std::string error;
    ASSERT_TRUE(ParseOptions({}, d, &error)) << error;
    EXPECT_FALSE(d.levelGiven) << "the level saved is played";
    EXPECT_EQ(d.think, 2) << "by default the search runs within its frame, so runs replay frame for frame";
    // Each row pairs a level with a way of thinking, and the two numbers are checked separately.
    // There are four levels but three ways of thinking, so "thread" comes twice.
    const struct
    {
        const char *level;
        int number;
        const char *think;
        int mode;
    } cases[] = {
        {"easy", 0, "thread", 0}, {"classic", 1, "slices", 1}, {"hard", 2, "now", 2}, {"expert", 3, "thread", 0}};
    for (const auto &c : cases) {
        Options o;
        ASSERT_TRUE(ParseOptions({"--level", c.level, "--think", c.think}, o, &error)) << error;
        EXPECT_TRUE(o.levelGiven);
        EXPECT_EQ(o.level, c.number) << c.level;
        EXPECT_EQ(o.think, c.mode) << c.think;
    }
}

TEST(HeadlessOptions, RefusesBadValues)
{
    // Each entry breaks one rule: a missing value, a number out of range, text left over after a
    // number, an unknown word or an unknown option. The long seed has twenty digits, like the
    // largest valid one, so counting digits would not catch it. "nan" compares false with any
    // limit, so a test for too small or too large lets it through. "Expert" fails on its capital
    // alone.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay"},
        {"--autoplay", "0"},
        {"--autoplay", "-3"},
        {"--autoplay", "12x"},
        {"--mode", "blitz"},
        {"--seed", "-1"},
        {"--seed", "abc"},
        {"--seed", "99999999999999999999"},
        {"--speed", "0.5"},
        {"--speed", "5"},
        {"--speed", "nan"},
        {"--size", "1280"},
        {"--size", "10x10"},
        {"--size", "1280x"},
        {"--screenshot", ""},
        {"--frobnicate"},
        {"--paths"},
        {"--paths", "some"},
        // Spaces around a number are refused alike, before it as after it.
        {"--autoplay", " 5"},
        {"--autoplay", "5 "},
        {"--seed", " 7"},
        {"--seed", "7 "},
        {"--speed", " 2"},
        {"--speed", "2 "},
        {"--size", " 800x600"},
        {"--size", "800x 600"},
        {"--autoplay", "+5"},
        {"--level"},
        {"--level", "grandmaster"},
        {"--level", "Expert"},
        {"--think", "fast"},
    };
    // Options and message are new for each case, so an error text from the case before cannot
    // satisfy the check that one was given.
    for (const auto &args : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, o, &error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
}

// Bad options have an exit code of their own, 2, apart from the 1 of a failed check. The message
// goes to the error stream and names the refused word, while the normal output stays empty for
// whoever reads the results from it.
TEST(HeadlessRun, BadOptionsPrintTheUsageAndExitTwo)
{
    std::ostringstream out, err;
    EXPECT_EQ(zarn_headless::RunMain({"--mode", "blitz"}, out, err), 2);
    EXPECT_NE(err.str().find("usage: zarn_headless"), std::string::npos);
    EXPECT_NE(err.str().find("blitz"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
}

TEST(HeadlessRun, PlaysMatchesOfBothModesAndSavesFrames)
{
    struct Case
    {
        const char *mode;
        const char *moneyWord;
    };
    for (const Case c : {Case{"free", "coins"}, Case{"chip", "chips"}}) {
        SCOPED_TRACE(c.mode);
        // Each mode gets its own folder, so the second run does not start from the saves of the
        // first.
        zarn_test::TempDataDir data;
        const std::string shots = data.path() + "shots";
        std::ostringstream out, err;
        const int rc = zarn_headless::RunMain(
            {"--autoplay", "3", "--mode", c.mode, "--seed", "11", "--no-draw", "--screenshot", shots}, out, err);
        EXPECT_EQ(rc, 0) << err.str();
        EXPECT_NE(out.str().find("matches 3"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.moneyWord), std::string::npos) << out.str();
        EXPECT_TRUE(std::filesystem::exists(shots + "/match0_settled.png"));
        // Matches are numbered from 0, so the last of three is match2.
        EXPECT_TRUE(std::filesystem::exists(shots + "/match2_settled.png"));
        // The mode is turned into a std::string for the comparison, because == on two char
        // pointers would compare addresses. The path ends in a slash, so the file name can be
        // appended directly.
        EXPECT_TRUE(std::filesystem::exists(
            data.path() + (std::string(c.mode) == "chip" ? "zarn_chipmode_data.save" : "zarn_freemode_data.save")))
            << "the runner plays in the data folder it was given";
    }
}

// The table and the simulator play the same game: the runner's hash line over a run (either
// mode, every turn checked) equals the driver's with the prompt seat, and the golden value
// (GoldenRunHashes.h says how to update it on purpose).
TEST(HeadlessRun, HashLineEqualsTheSimulatorsPromptSeat)
{
    // The table loads the score table when it is built; the driver here plays before any table.
    CTidiedCard scores;
    // The scores object is not passed on, so the loading has to reach the simulator through state
    // that the instances share. The assertion insists on the file as the source, since scores from
    // elsewhere could lead to other plays than the table's.
    ASSERT_EQ(scores.InitCardScore(std::string(ZARN_SOURCE_ASSETS) + "/cardtype_score.csv"),
              CTidiedCard::SCORE_FROM_FILE);
    for (const zarntest::SGoldenRun &run : zarntest::kGoldenRuns) {
        const std::string sim = zarntest::SimulatedRunLine(run);
        // Tells two kinds of failure apart. If the golden line differs but the table still equals
        // the simulator, the game changed for both; if only the table's comparison fails, the two
        // have drifted apart.
        EXPECT_EQ(sim, run.line);
        // Both modes are held to the same line, so the mode must not influence anything that goes
        // into the hash.
        for (const char *mode : {"free", "chip"}) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(run.seed));
            zarn_test::TempDataDir data;
            std::ostringstream out, err;
            const int rc =
                zarn_headless::RunMain({"--autoplay", std::to_string(run.matches), "--seed", std::to_string(run.seed),
                                        "--mode", mode, "--no-draw", "--hash", "--check"},
                                       out, err);
            EXPECT_EQ(rc, 0) << err.str();
            // The whole output is compared, so with --hash the runner may print nothing besides
            // this line.
            EXPECT_EQ(out.str(), sim + "\n");
        }
    }
}

// With the player's flush comparison by suit in the data folder, the table plays the
// simulator's --flush-by-suit game.
TEST(HeadlessRun, TheTablesFlushSettingIsTheSimulatorsFlag)
{
    CTidiedCard scores;
    ASSERT_EQ(scores.InitCardScore(std::string(ZARN_SOURCE_ASSETS) + "/cardtype_score.csv"),
              CTidiedCard::SCORE_FROM_FILE);
    SRuleOptions bySuit;
    bySuit.bFlushBySuit = true;
    // 30 matches from seed 7; these numbers have to agree with the arguments given to RunMain
    // below.
    const zarntest::SGoldenRun run = {30, 7, ""};
    const std::string sim = zarntest::SimulatedRunLine(run, bySuit);
    // If the setting made no difference to this run, the comparison at the end would pass even
    // with the setting ignored.
    ASSERT_NE(sim, zarntest::SimulatedRunLine(run)) << "the run holds flushes that the setting decides";
    zarn_test::TempDataDir data;
    // The setting reaches the runner only through the data folder, so it is written after the
    // folder is made and before the run starts.
    CGameData().setFiveSameSuitCompareBySuit(true);
    std::ostringstream out, err;
    const int rc =
        zarn_headless::RunMain({"--autoplay", "30", "--seed", "7", "--no-draw", "--hash", "--check"}, out, err);
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_EQ(out.str(), sim + "\n");
}

TEST(HeadlessRun, FrameStatsLineAndCheckedRedrawsOfDrawnMatches)
{
    // Every frame whose draw was skipped is drawn anyway and compared: the change tracking
    // missed nothing the table does, and the summary ends with the frame-steps line.
    zarn_test::TempDataDir data;
    std::ostringstream out, err;
    const int rc = zarn_headless::RunMain(
        {"--autoplay", "2", "--mode", "chip", "--seed", "5", "--size", "480x270", "--frame-stats", "--check-redraws"},
        out, err);
    ASSERT_EQ(rc, 0) << err.str();
    // The last line, exactly its numbers printed back in the one format.
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    // The text ends with a newline, so the search starts one character before it and finds the end
    // of the line above. For "a\nb\n", of size 4, it starts at 2, finds 1 and leaves "b\n". With a
    // single line nothing is found and the text is taken from its start.
    const size_t start = text.rfind('\n', text.size() - 2);
    const std::string last = text.substr(start == std::string::npos ? 0 : start + 1);
    unsigned long long n = 0;
    double p50 = 0, p99 = 0, max = 0;
    ASSERT_EQ(std::sscanf(last.c_str(), "frame-steps: n %llu p50 %lf p99 %lf max %lf ms", &n, &p50, &p99, &max), 4)
        << text;
    char again[160];
    // sscanf is lenient about spaces, the number of decimals and anything after the last number.
    // Printing the values back and comparing the whole line pins down the exact format, final
    // newline included.
    std::snprintf(again, sizeof again, "frame-steps: n %llu p50 %.3f p99 %.3f max %.3f ms\n", n, p50, p99, max);
    EXPECT_EQ(last, again);
    EXPECT_GT(n, 500u) << "every step of the run, the menu's included";
    EXPECT_LE(p50, p99);
    EXPECT_LE(p99, max);

    std::ostringstream quiet, err2;
    ASSERT_EQ(zarn_headless::RunMain({"--autoplay", "1", "--seed", "5", "--no-draw"}, quiet, err2), 0) << err2.str();
    EXPECT_EQ(quiet.str().find("frame-steps"), std::string::npos) << "only when asked for";
}

TEST(HeadlessRun, AFailedCheckNamesTheSeedAndMatchAndExitsOne)
{
    // A data folder that cannot be made: nothing is saved, so the checks must fail.
    zarn_test::TempDataDir data;
    // A plain file stands where a parent folder would be needed, so creating the folder below it
    // fails whatever rights the user has.
    const std::string blocker = data.path() + "not_a_folder";
    {
        std::ofstream(blocker) << "x";
    }
    setenv("ZARN_DATA_DIR", (blocker + "/data/").c_str(), 1);
    std::ostringstream out, err;
    const int rc = zarn_headless::RunMain({"--autoplay", "2", "--seed", "4", "--no-draw"}, out, err);
    // Put back before the checks, so the variable names the existing folder again even when one of
    // them fails.
    setenv("ZARN_DATA_DIR", data.path().c_str(), 1);
    EXPECT_EQ(rc, 1);
    // The seed is that of the whole run, and the match counts from 0: of the two matches asked
    // for, the first already fails.
    EXPECT_NE(err.str().find("seed 4 match 0: "), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty()) << "no summary after a failure";
}

} // namespace
