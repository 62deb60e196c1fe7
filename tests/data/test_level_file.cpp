// The opponents' level in its own file beside the records: its text, a missing or bad file read
// as Classic, every choice saved at once, and the records and the settings file left alone.
#include "LevelSetting.h"
#include "OwnFiles.h"
#include "RecordSaves.h"
#include "SeatLevel.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

std::string Text(const std::vector<unsigned char> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The chosen level and the marks on own files outlive a single test, so both are forgotten before
// and after each one. Otherwise a level chosen in one test would answer in the next without its
// file being read.
class LevelFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zarn::ForgetOwnFileMarks();
        zarn::ForgetChosenSeatLevel();
    }
    void TearDown() override
    {
        // Flushed first, while the temporary folder still exists: the dir member is destroyed only
        // after TearDown has run.
        zarn::FlushRecordSaves();
        zarn::ForgetChosenSeatLevel();
        zarn::ForgetOwnFileMarks();
    }
    zarn_test::TempDataDir dir;
};

TEST_F(LevelFile, TextNamesOneLevelOnALine)
{
    struct Case
    {
        const char *text;
        bool understood;
        ESeatLevel level;
    };
    // Spaces, blank lines and a missing final newline are tolerated. The level name must match in
    // case and stand alone, so "Expert" and "expert extra" are both refused.
    const Case cases[] = {
        {"level expert\n", true, ESeatLevel::Expert},
        {"level easy", true, ESeatLevel::Easy},
        {"\nlevel hard\r\n", true, ESeatLevel::Hard}, // Windows line ends
        {"  level   classic  \n\n", true, ESeatLevel::Classic},
        {"level Expert\n", false, ESeatLevel::Classic},
        {"level expert extra\n", false, ESeatLevel::Classic},
        {"level\n", false, ESeatLevel::Classic},
        {"colour red\n", false, ESeatLevel::Classic},
        {"", false, ESeatLevel::Classic},
        {"\x89PNG\r\n", false, ESeatLevel::Classic},
    };
    for (const Case &c : cases) {
        ESeatLevel level = ESeatLevel::Classic;
        EXPECT_EQ(zarn::ParseLevelSetting(c.text, level), c.understood) << '"' << c.text << '"';
        // The level is compared only when the text was understood; for a refused text just the
        // return value counts.
        if (c.understood) {
            EXPECT_EQ(level, c.level) << '"' << c.text << '"';
        }
    }
    // Goes through every level by number, so one added to the enum and its count is tested for a
    // matching name in both directions.
    for (int l = 0; l < kSeatLevelCount; ++l) {
        ESeatLevel level = ESeatLevel::Classic;
        ASSERT_TRUE(zarn::ParseLevelSetting(zarn::FormatLevelSetting(static_cast<ESeatLevel>(l)), level));
        EXPECT_EQ(static_cast<int>(level), l);
    }
}

TEST_F(LevelFile, AChoiceIsSavedAtOnceAndReadBackByTheNextRun)
{
    EXPECT_EQ(zarn::ChosenSeatLevel(), ESeatLevel::Classic) << "no file: Classic";
    EXPECT_FALSE(dir.exists(zarn::kLevelSettingFile)) << "reading writes nothing";
    zarn::ChooseSeatLevel(ESeatLevel::Expert);
    // The file is read directly below, so the save has to be finished first.
    zarn::FlushRecordSaves();
    EXPECT_EQ(Text(dir.read(zarn::kLevelSettingFile)), "level expert\n");
    EXPECT_FALSE(dir.exists("zarn_setting.save")) << "the settings file is not touched";
    EXPECT_FALSE(dir.exists("zarn_freemode_data.save"));

    // Drops the level held in memory, so the next question has to be answered from the file.
    zarn::ForgetChosenSeatLevel(); // as a new run would
    EXPECT_EQ(zarn::ChosenSeatLevel(), ESeatLevel::Expert);
    zarn::ChooseSeatLevel(ESeatLevel::Easy);
    // Asked before the flush: a choice applies at once and does not wait for its file.
    EXPECT_EQ(zarn::ChosenSeatLevel(), ESeatLevel::Easy);
    zarn::FlushRecordSaves();
    EXPECT_EQ(Text(dir.read(zarn::kLevelSettingFile)), "level easy\n");
}

// A file that is not ours plays Classic and is moved aside, not overwritten, by the next choice.
TEST_F(LevelFile, ABadFileIsClassicAndKeptAside)
{
    // The line has the right form but names an unknown level, so the file counts as bad just as
    // plain junk would.
    const std::string junk = "level grandmaster\n";
    dir.write(zarn::kLevelSettingFile, std::vector<unsigned char>(junk.begin(), junk.end()));
    testing::internal::CaptureStderr();
    EXPECT_EQ(zarn::ChosenSeatLevel(), ESeatLevel::Classic);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("zarn_level.prefs"), std::string::npos) << err;
    EXPECT_NE(err.find("Classic level"), std::string::npos) << "says what it does instead: " << err;
    EXPECT_EQ(Text(dir.read(zarn::kLevelSettingFile)), junk) << "reading changes nothing";

    testing::internal::CaptureStderr();
    zarn::ChooseSeatLevel(ESeatLevel::Hard);
    zarn::FlushRecordSaves();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Text(dir.read(zarn::kLevelSettingFile)), "level hard\n");
    int aside = 0;
    for (const std::string &e : dir.entries()) {
        // A prefix test, since the name goes on after ".unreadable-". The content is compared too,
        // which shows that the old file was moved and not rewritten.
        if (e.rfind(std::string(zarn::kLevelSettingFile) + ".unreadable-", 0) == 0) {
            ++aside;
            EXPECT_EQ(Text(dir.read(e)), junk);
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(LevelFile, SomethingThatIsNotAFileIsClassic)
{
    // A directory under the file's name can be found but not read as a file.
    ASSERT_EQ(::mkdir(dir.file(zarn::kLevelSettingFile).c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zarn::ChosenSeatLevel(), ESeatLevel::Classic);
    testing::internal::GetCapturedStderr();
    // rmdir succeeds only on an empty directory, so this also shows that nothing was put inside.
    // It frees the name for the huge file below.
    ASSERT_EQ(::rmdir(dir.file(zarn::kLevelSettingFile).c_str()), 0);

    // Without this the Classic remembered from the first half would answer, and the huge file
    // would never be looked at.
    zarn::ForgetChosenSeatLevel();
    dir.write(zarn::kLevelSettingFile, std::vector<unsigned char>(100000, 'x'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(zarn::ChosenSeatLevel(), ESeatLevel::Classic) << "a huge file is not read";
    testing::internal::GetCapturedStderr();
}

// A plain TEST without the fixture, as it only turns levels into names and touches neither the
// folder nor the remembered level.
TEST(LevelNames, StatisticsKeepClassicUnderNoName)
{
    EXPECT_EQ(zarn::StatisticsLevelName(ESeatLevel::Classic), "");
    EXPECT_EQ(zarn::StatisticsLevelName(ESeatLevel::Easy), "easy");
    EXPECT_EQ(zarn::StatisticsLevelName(ESeatLevel::Hard), "hard");
    EXPECT_EQ(zarn::StatisticsLevelName(ESeatLevel::Expert), "expert");
}

} // namespace
