// The game's own files beside the records: options, statistics and the chip match's history.
// Each is read tolerantly (a bad file gives the defaults or zeros and one line on stderr, and is
// kept aside rather than overwritten), written whole, and leaves the record files alone.
#include "ChipMatchLog.h"
#include "GameData.h"
#include "Match.h"
#include "OwnFiles.h"
#include "PlayerOptions.h"
#include "PlayerStats.h"
#include "RecordSaves.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

std::vector<unsigned char> Bytes(const std::string &text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string Text(const std::vector<unsigned char> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Entries of the folder starting with `prefix`.
std::vector<std::string> Starting(const zarn_test::TempDataDir &dir, const std::string &prefix)
{
    // Saves and the moving aside of bad files may still be pending, so they are finished before
    // the folder is listed.
    zarn::FlushRecordSaves();
    std::vector<std::string> out;
    for (const std::string &e : dir.entries())
        if (e.compare(0, prefix.size(), prefix) == 0)
            out.push_back(e);
    return out;
}

// Fills in only seat 0, the human's; the other seats keep their defaults. A winner of 0 is
// therefore a deal won, and any other number a deal lost.
SMatchResult Result(int winner, int humanPoints, int humanCardsLeft)
{
    SMatchResult r;
    r.bFinished = true;
    r.nWinner = winner;
    r.aPoints[0] = humanPoints;
    r.aCardsLeft[0] = humanCardsLeft;
    return r;
}

// The marks remember which files were found bad. They outlive a single test, so they are cleared
// on both sides to keep one test's bad file from changing how the next one saves.
class OwnFiles : public ::testing::Test
{
protected:
    void SetUp() override { zarn::ForgetOwnFileMarks(); }
    void TearDown() override { zarn::ForgetOwnFileMarks(); }
    zarn_test::TempDataDir dir;
};

// ---- options ----------------------------------------------------------------------------

TEST_F(OwnFiles, OptionsRoundTripThroughTheirFileAndLeaveTheSettingsAlone)
{
    EXPECT_EQ(LoadPlayerOptions(), SPlayerOptions()) << "no file: the defaults";
    SPlayerOptions o;
    o.bFourColourDeck = true;
    o.eHandOrder = EHandOrder::BySuit;
    o.bShowStatistics = false;
    SavePlayerOptions(o);
    // Each of the three options was set to something other than its default, so a value missing
    // from the file would show here.
    EXPECT_EQ(LoadPlayerOptions(), o);
    EXPECT_FALSE(dir.exists("zarn_setting.save"));
    const std::string text = Text(dir.read(kPlayerOptionsFile));
    EXPECT_NE(text.find("deck four-colour\n"), std::string::npos) << text;
    EXPECT_NE(text.find("hand-order suit\n"), std::string::npos) << text;
    EXPECT_NE(text.find("statistics hidden\n"), std::string::npos) << text;
}

TEST_F(OwnFiles, OptionsTakeWhatTheyUnderstandLineByLine)
{
    struct Case
    {
        const char *why;
        const char *text;
        bool four;
        EHandOrder order;
        bool shown;
        bool bad;
    };
    // Each line is judged alone: a bad one leaves its option at the default and the lines after it
    // still count. The last column is true only when the text has content and none of it is
    // understood, so an empty file or one with only comments is not bad.
    const Case cases[] = {
        {"empty", "", false, EHandOrder::ByValue, true, false},
        {"comments only", "# nothing\n", false, EHandOrder::ByValue, true, false},
        {"one option", "deck four-colour\n", true, EHandOrder::ByValue, true, false},
        {"a bad value keeps the default", "deck rainbow\nhand-order suit\n", false, EHandOrder::BySuit, true, false},
        {"a word too many", "deck four-colour extra\nstatistics hidden\n", false, EHandOrder::ByValue, false, false},
        {"unknown keys are left out", "future-thing 3\nhand-order suit\n", false, EHandOrder::BySuit, true, false},
        {"Windows line ends", "deck four-colour\r\n", true, EHandOrder::ByValue, true, false},
        {"nothing understood", "garbage\x01\x02\n\xff\xfe\n", false, EHandOrder::ByValue, true, true},
    };
    for (const Case &c : cases) {
        // Starts as false, so the last case passes only if the parser sets it.
        bool bad = false;
        const SPlayerOptions o = ParsePlayerOptions(c.text, &bad);
        EXPECT_EQ(o.bFourColourDeck, c.four) << c.why;
        EXPECT_EQ(o.eHandOrder, c.order) << c.why;
        EXPECT_EQ(o.bShowStatistics, c.shown) << c.why;
        EXPECT_EQ(bad, c.bad) << c.why;
    }
}

// A file that is not ours gives the defaults and one line, and is moved aside (not overwritten)
// by the next save.
TEST_F(OwnFiles, ABadOptionsFileIsKeptAsideNotOverwritten)
{
    const std::string junk = "\x89PNG\r\n\x1a\n not options at all";
    dir.write(kPlayerOptionsFile, Bytes(junk));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadPlayerOptions(), SPlayerOptions());
    const std::string err = testing::internal::GetCapturedStderr();
    // The count of newlines holds the report to a single line, however much junk the file
    // contains.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("zarn_options.txt"), std::string::npos) << err;
    EXPECT_EQ(Text(dir.read(kPlayerOptionsFile)), junk) << "reading changes nothing";

    SPlayerOptions o;
    o.bFourColourDeck = true;
    testing::internal::CaptureStderr();
    SavePlayerOptions(o);
    // The junk file is moved aside as part of saving, so the message and the folder are checked
    // only after the flush.
    zarn::FlushRecordSaves();
    const std::string saveErr = testing::internal::GetCapturedStderr();
    EXPECT_NE(saveErr.find(".unreadable-"), std::string::npos) << saveErr;
    const std::vector<std::string> aside = Starting(dir, std::string(kPlayerOptionsFile) + ".unreadable-");
    // ASSERT, because aside[0] is read next and would be out of range on an empty list.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Text(dir.read(aside[0])), junk);
    EXPECT_EQ(LoadPlayerOptions(), o);
}

TEST_F(OwnFiles, SomethingThatIsNotAFileGivesTheDefaults)
{
    ASSERT_EQ(::mkdir(dir.file(kPlayerOptionsFile).c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadPlayerOptions(), SPlayerOptions());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;

    ASSERT_EQ(::rmdir(dir.file(kPlayerOptionsFile).c_str()), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A loader that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(dir.file(kPlayerOptionsFile).c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadPlayerOptions(), SPlayerOptions()) << "a pipe is not waited on";
    testing::internal::GetCapturedStderr();

    // A pipe is removed with unlink, whereas the directory above needed rmdir.
    ASSERT_EQ(::unlink(dir.file(kPlayerOptionsFile).c_str()), 0);
    // The size limit has its own message, "larger than", so the file is refused for its length and
    // not because its text makes no sense.
    dir.write(kPlayerOptionsFile, std::vector<unsigned char>(100000, 'x'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadPlayerOptions(), SPlayerOptions()) << "a huge file is not read";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than"), std::string::npos);
}

// ---- statistics -------------------------------------------------------------------------

TEST_F(OwnFiles, StatisticsCountDealsStreaksPointsAndCardsLeft)
{
    CPlayerStats stats;
    // The first number is the mode, 0 for free and 1 for chip, as the mode=free and mode=chip
    // lines in the next test confirm. The two flags passed to RecordDeal say whether the deal
    // ended a chip match and whether the human won that match.
    const SStatsKey free{0, ""}, chip{1, ""};
    // Free mode: win 9, lose 4 (6 cards left), win 30, win 12, lose 40 (10 cards left).
    stats.RecordDeal(free, Result(0, 9, 0), false, false);
    stats.RecordDeal(free, Result(2, -4, 6), false, false);
    stats.RecordDeal(free, Result(0, 30, 0), false, false);
    stats.RecordDeal(free, Result(0, 12, 0), false, false);
    stats.RecordDeal(free, Result(1, -40, 10), false, false);
    // Chip mode: a win that ends a chip match won, then a loss that ends one lost.
    stats.RecordDeal(chip, Result(0, 20, 0), true, true);
    stats.RecordDeal(chip, Result(3, -8, 8), true, false);

    // Won, lost, won, won, lost: the streak runs 1, 0, 1, 2, 0, so it ends at 0 with a best of 2.
    // Gained is 9 + 30 + 12 = 51 and paid is 4 + 40 = 44, kept as a positive sum. The win rate is
    // 3 of 5, or 60 percent, and the cards left average (6 + 10) / 2 = 8 over the lost deals only.
    const SDealStats f = stats.Get(free);
    EXPECT_EQ(f.nPlayed, 5);
    EXPECT_EQ(f.nWon, 3);
    EXPECT_DOUBLE_EQ(f.WinRate(), 60.0);
    EXPECT_EQ(f.nStreak, 0);
    EXPECT_EQ(f.nBestStreak, 2);
    EXPECT_EQ(f.nGained, 51);
    EXPECT_EQ(f.nPaid, 44);
    EXPECT_EQ(f.nBestDeal, 30);
    EXPECT_EQ(f.nLostDeals, 2);
    EXPECT_DOUBLE_EQ(f.AverageCardsLeft(), 8.0);
    EXPECT_EQ(f.nChipMatches, 0);

    const SDealStats c = stats.Get(chip);
    EXPECT_EQ(c.nPlayed, 2);
    EXPECT_EQ(c.nChipMatches, 2);
    EXPECT_EQ(c.nChipMatchesWon, 1);
    EXPECT_EQ(stats.Get(SStatsKey{0, "hard"}), SDealStats()) << "another level counts apart";
    // With no deals played both averages would divide by zero; they are defined as 0 instead.
    EXPECT_DOUBLE_EQ(SDealStats().WinRate(), 0.0);
    EXPECT_DOUBLE_EQ(SDealStats().AverageCardsLeft(), 0.0);
}

// The file keeps what it does not know: another level's line and a newer game's keys.
TEST_F(OwnFiles, StatisticsKeepLevelsAndKeysOfNewerGames)
{
    // The first stats line ends in a key this game does not know, and the second names a level and
    // leaves most of its keys out. Both must parse, and both must survive being written again.
    const std::string text = "# written by a newer game\nversion 1\n"
                             "stats mode=free played=4 won=1 streak=1 best-streak=1 gained=7 paid=3 best-deal=7 "
                             "lost-deals=3 cards-left=12 chip-matches=0 chip-matches-won=0 quickest-win=41\n"
                             "stats mode=chip level=hard played=2 won=2\n";
    CPlayerStats stats;
    std::string why;
    ASSERT_TRUE(stats.Parse(text, &why)) << why;
    EXPECT_EQ(stats.Get(SStatsKey{0, ""}).nGained, 7);
    EXPECT_EQ(stats.Get(SStatsKey{1, "hard"}).nWon, 2);
    // The chip line belongs to level hard, so the same mode without a level stays at zero.
    EXPECT_EQ(stats.Get(SStatsKey{1, ""}).nPlayed, 0);
    // One more win on top of the parsed numbers: played goes from 4 to 5 and the streak from 1 to
    // 2. The unknown key has to survive this update as well as the rewriting.
    stats.RecordDeal(SStatsKey{0, ""}, Result(0, 5, 0), false, false);
    CPlayerStats again;
    ASSERT_TRUE(again.Parse(stats.Format(), &why)) << why;
    EXPECT_EQ(again.Get(SStatsKey{0, ""}).nPlayed, 5);
    EXPECT_EQ(again.Get(SStatsKey{0, ""}).nStreak, 2);
    EXPECT_EQ(again.Get(SStatsKey{1, "hard"}).nPlayed, 2);
    EXPECT_NE(again.Format().find(" quickest-win=41"), std::string::npos) << again.Format();
    EXPECT_NE(again.Format().find("stats mode=chip level=hard "), std::string::npos) << again.Format();
}

TEST_F(OwnFiles, DamagedStatisticsAreRefusedWhole)
{
    // Each text has one fault: a value that is no number, is negative or does not fit 64 bits, a
    // mode that is missing or unknown, a level name with path characters, a mode listed twice, a
    // newer version, an unknown line, a key without a value. The last holds a zero byte, so its
    // length of 26 is given: 24 characters, the zero and the newline.
    const std::string bad[] = {
        "stats mode=free played=x\n",
        "stats mode=free played=-3\n",
        "stats mode=free played=99999999999999999999\n",
        "stats played=3\n",
        "stats mode=team played=3\n",
        "stats mode=free level=../x played=1\n",
        "stats mode=free played=1\nstats mode=free played=2\n",
        "version 2\n",
        "statistics!\n",
        "stats mode=free played\n",
        std::string("stats mode=free played=1\0\n", 26),
    };
    for (const std::string &text : bad) {
        CPlayerStats stats;
        std::string why;
        EXPECT_FALSE(stats.Parse(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        // Refused whole: where the first of two lines is good, as in the text that lists a mode
        // twice, nothing of it may stay behind.
        EXPECT_TRUE(stats.Empty()) << text;
    }
}

TEST_F(OwnFiles, ADamagedStatisticsFileGivesZerosOneLineAndIsKeptAside)
{
    // played=12 is readable but won=zz is not. The file gives zeros throughout, not a half-filled
    // count.
    dir.write(CPlayerStats::kFile, Bytes("stats mode=free played=12 won=zz\n"));
    testing::internal::CaptureStderr();
    CPlayerStats stats = CPlayerStats::Load();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(stats.Empty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("zarn_statistics.txt"), std::string::npos) << err;

    stats.RecordDeal(SStatsKey{0, ""}, Result(0, 3, 0), false, false);
    testing::internal::CaptureStderr();
    stats.Save();
    zarn::FlushRecordSaves();
    testing::internal::GetCapturedStderr();
    // The bad file was moved aside once, and the next check shows that the new file holds only the
    // deal recorded since.
    EXPECT_EQ(Starting(dir, std::string(CPlayerStats::kFile) + ".unreadable-").size(), 1u);
    EXPECT_EQ(CPlayerStats::Load().Get(SStatsKey{0, ""}).nPlayed, 1);
}

TEST_F(OwnFiles, StatisticsResetToZeroAndSaveWithoutTouchingTheRecords)
{
    CGameData data;
    data.m_nWin = 3;
    data.SaveFreemodeData();
    zarn::FlushRecordSaves();
    // Taken after the flush, so these are the finished bytes of the record file. The comparison at
    // the end is byte for byte.
    const std::vector<unsigned char> record = dir.read("zarn_freemode_data.save");

    CPlayerStats stats;
    stats.RecordDeal(SStatsKey{0, ""}, Result(0, 3, 0), false, false);
    stats.Save();
    EXPECT_EQ(CPlayerStats::Load().Get(SStatsKey{0, ""}).nWon, 1);
    // The reset has to be saved as well; before that the file still holds the win just checked.
    stats.Reset();
    stats.Save();
    EXPECT_TRUE(CPlayerStats::Load().Empty());
    EXPECT_EQ(dir.read("zarn_freemode_data.save"), record);
}

// ---- the chip match's history -----------------------------------------------------------

TEST_F(OwnFiles, ChipMatchLogFollowsTheChipsAndKeepsTheLatestDeals)
{
    CChipMatchLog log;
    log.Begin({50, 50, 50, 50}); // a new chip match
    log.AddDeal({59, 41, 46, 54});
    log.AddDeal({40, 60, 46, 54});
    EXPECT_EQ(log.Deals(), 2);
    // The starting chips count as the first entry, so two deals make a history of three.
    ASSERT_EQ(log.History().size(), 3u);
    log.Follow({40, 60, 46, 54});
    EXPECT_EQ(log.Deals(), 2) << "the log ends with these chips: it goes on";
    EXPECT_FALSE(log.StartedMidway());
    // These chips differ from the last entry, so the log drops its history and starts from them as
    // its single entry. How many deals came before is not known, which is what StartedMidway
    // records; Begin clears it again.
    log.Follow({70, 70, 70, 70});
    EXPECT_EQ(log.Deals(), 0) << "other chips: another chip match";
    ASSERT_EQ(log.History().size(), 1u);
    EXPECT_TRUE(log.StartedMidway()) << "its earlier deals are not known";
    // The midway flag must be part of the text, or a reloaded log would pass for one followed from
    // its start.
    CChipMatchLog again;
    std::string why;
    ASSERT_TRUE(again.Parse(log.Format(), &why)) << why;
    EXPECT_TRUE(again.StartedMidway());
    log.Begin({70, 70, 70, 70});
    EXPECT_FALSE(log.StartedMidway());

    for (int i = 0; i < 600; ++i)
        log.AddDeal({i, 1, 2, 3});
    // The count covers all 600 deals although the history is capped: it keeps at most kMaxKept
    // deals and one entry before them. Each deal puts i into seat 0, so a last value of 599 shows
    // that the newest deals are the ones kept.
    EXPECT_EQ(log.Deals(), 600);
    ASSERT_EQ(log.History().size(), CChipMatchLog::kMaxKept + 1);
    EXPECT_EQ(log.History().back()[0], 599);

    log.Save();
    const CChipMatchLog read = CChipMatchLog::Load();
    EXPECT_EQ(read.Deals(), 600);
    EXPECT_EQ(read.History(), log.History());
}

TEST_F(OwnFiles, DamagedChipMatchLogsStartAgain)
{
    // The number of deals and the rows of chips must agree: 0 deals with two rows is refused, and
    // so are chips with no deals line at all. The others have a row of three seats, a negative
    // count, a chip value beyond 32 bits and an unknown word.
    const char *const bad[] = {
        "deals 2\nchips 1 2 3\n",
        "deals 0\nchips 1 2 3 4\nchips 5 6 7 8\n",
        "chips 1 2 3 4\n",
        "deals -1\n",
        "deals 1\nchips 1 2 3 99999999999\n",
        "hello\n",
    };
    for (const char *text : bad) {
        CChipMatchLog log;
        std::string why;
        EXPECT_FALSE(log.Parse(text, &why)) << text;
        // A refused text leaves the log empty, without the rows read before the fault.
        EXPECT_TRUE(log.History().empty()) << text;
    }
    // The same refusal by way of the file: Load gives an empty log and names the file on stderr.
    dir.write(CChipMatchLog::kFile, Bytes("deals x\n"));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CChipMatchLog::Load().History().empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("zarn_chip_match.txt"), std::string::npos);
}

} // namespace
