// CGameData: defaults, byte-exact record files, loading of short and damaged files, setters,
// chip-mode operations, clearing and the shared instance.
#include "GameData.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const char kSetting[] = "zarn_setting.save";
const char kFree[] = "zarn_freemode_data.save";
const char kChip[] = "zarn_chipmode_data.save";

// Copies the value in the machine's own byte order. On a little-endian machine 612 becomes 64 02
// 00 00, in line with the byte lists spelled out in the tests below.
void AppendInt(Bytes &b, int32_t v)
{
    unsigned char raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
}

void AppendFloat(Bytes &b, float v)
{
    unsigned char raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
}

// Four bytes per value, so the seven values of a mode record give 28 bytes.
Bytes Ints(std::initializer_list<int32_t> values)
{
    Bytes b;
    for (int32_t v : values)
        AppendInt(b, v);
    return b;
}

// Builds the 20-byte settings record: version 1 at offset 0, language at 4, speed at 8, volume at
// 12, the three flags at 16 to 18 and a reserved zero at 19. The flags are raw bytes rather than
// bools so that tests can also write values such as 2 or 255.
Bytes SettingFile(int32_t language, float speed, float volume, unsigned char autoPass, unsigned char bySuit,
                  unsigned char sound)
{
    Bytes b = Ints({1, language});
    AppendFloat(b, speed);
    AppendFloat(b, volume);
    b.insert(b.end(), {autoPass, bySuit, sound, 0});
    return b;
}

// The six settings in file order, used to state what an instance should hold after loading.
struct Settings
{
    int language;
    float speed;
    float volume;
    bool autoPass;
    bool bySuit;
    bool sound;
};

Settings Read(CGameData &d)
{
    return {d.getLaguage(), d.getSpeed(), d.getVolume(), d.isAutoPass(), d.isFiveSameSuitCompareBySuit(),
            d.isSoundOn()};
}

// The floats are compared with a tolerance of a few units in the last place; exact bits are
// checked by the tests that compare file contents.
void ExpectSettings(CGameData &d, const Settings &want)
{
    Settings got = Read(d);
    EXPECT_EQ(got.language, want.language);
    EXPECT_FLOAT_EQ(got.speed, want.speed);
    EXPECT_FLOAT_EQ(got.volume, want.volume);
    EXPECT_EQ(got.autoPass, want.autoPass);
    EXPECT_EQ(got.bySuit, want.bySuit);
    EXPECT_EQ(got.sound, want.sound);
}

// Sound is the one flag that defaults to on, which makes a lost or rejected sound byte visible in
// the tests below.
const Settings kDefaults = {0, 2.5f, 0.6f, false, false, true};

// Covers only the free-mode and chip-mode values. Settings are left out because clearData keeps
// them, so tests check the two groups separately.
void ExpectModeDefaults(const CGameData &d)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.m_nCoin[i], 600) << "seat " << i;
        EXPECT_EQ(d.m_nChip[i], 50) << "seat " << i;
    }
    EXPECT_EQ(d.m_nWin, 0);
    EXPECT_EQ(d.m_nLost, 0);
    EXPECT_EQ(d.m_nChipBase, 50);
    EXPECT_EQ(d.m_nTopScore, 0);
}

// The directory is created before each test body and removed after it, so the CGameData objects
// local to a test never outlive it and no record file carries over to the next test.
class GameData : public ::testing::Test
{
protected:
    zarn_test::TempDataDir dir;
};

// ---------------------------------------------------------------------------------------------
// Fresh installation and byte-exact files

TEST_F(GameData, FreshInstallationHasDefaultsAndWritesNothing)
{
    CGameData d;
    ExpectModeDefaults(d);
    ExpectSettings(d, kDefaults);
    // The constructor has already tried to load. Calling the loaders again shows that they report
    // a missing file as false, and the last check that they do not create one.
    EXPECT_FALSE(d.LoadGameSetting());
    EXPECT_FALSE(d.LoadFreemodeData());
    EXPECT_FALSE(d.LoadChipmodeData());
    EXPECT_FALSE(d.chipModeContinuGame());
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(GameData, DefaultSettingsFileIsExactly20Bytes)
{
    CGameData d;
    d.SaveGameSetting();
    // Read in fours: version 1, language 0, then 00 00 20 40 for 2.5f and 9A 99 19 3F for 0.6f.
    // The last four bytes are auto-pass off, compare-by-suit off, sound on and the reserved zero.
    EXPECT_EQ(dir.read(kSetting), (Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0x20, 0x40, 0x9A, 0x99, 0x19, 0x3F, 0x00, 0x00, 0x01, 0x00}));
}

TEST_F(GameData, ModeFilesAreExactly28Bytes)
{
    CGameData d;
    d.m_nCoin[0] = 612;
    d.m_nCoin[1] = 596;
    d.m_nCoin[2] = 596;
    d.m_nCoin[3] = 596;
    d.m_nWin = 1;
    d.m_nLost = 0;
    d.SaveFreemodeData();
    EXPECT_EQ(dir.read(kFree), Ints({1, 612, 596, 596, 596, 1, 0}));

    d.m_nCoin[1] = -37; // two's complement
    d.SaveFreemodeData();
    Bytes free = dir.read(kFree);
    // Must be an ASSERT: the iterator arithmetic on the next line would run past the end of a
    // shorter file.
    ASSERT_EQ(free.size(), 28u);
    // Bytes 8 to 11 hold the second coin value, after the version and the first coin. -37 is
    // FFFFFFDB, stored lowest byte first.
    EXPECT_EQ(Bytes(free.begin() + 8, free.begin() + 12), (Bytes{0xDB, 0xFF, 0xFF, 0xFF}));

    d.m_nChipBase = 60;
    d.m_nTopScore = 123;
    d.m_nChip[0] = 10;
    d.m_nChip[1] = 20;
    d.m_nChip[2] = 0;
    d.m_nChip[3] = 90;
    d.SaveChipmodeData();
    // The chip record puts the base and top score before the four chips, whereas the free record
    // starts with the coins and ends with wins and losses.
    EXPECT_EQ(dir.read(kChip), Ints({1, 60, 123, 10, 20, 0, 90}));
}

// Nearly every field gets a value of its own, such as coins 0, -100, -200, -300 and chips 70 to
// 73, so that two swapped fields would be noticed. There is no explicit save of the settings
// because the setters already write them.
TEST_F(GameData, EverythingSavedIsLoadedByTheNextInstance)
{
    {
        CGameData d;
        d.setLanguage(2);
        d.setSpeed(1.0f);
        d.setVolume(0.25f);
        d.setAutoPass(true);
        d.setFiveSameSuitCompareBySuit(true);
        d.setSoundOn(false);
        for (int i = 0; i < 4; ++i) {
            d.m_nCoin[i] = -100 * i;
            d.m_nChip[i] = 70 + i;
        }
        d.m_nWin = 5;
        d.m_nLost = 7;
        d.m_nChipBase = 70;
        d.m_nTopScore = 210;
        d.SaveFreemodeData();
        d.SaveChipmodeData();
    }
    CGameData e;
    ExpectSettings(e, {2, 1.0f, 0.25f, true, true, false});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.m_nCoin[i], -100 * i);
        EXPECT_EQ(e.m_nChip[i], 70 + i);
    }
    EXPECT_EQ(e.m_nWin, 5);
    EXPECT_EQ(e.m_nLost, 7);
    EXPECT_EQ(e.m_nChipBase, 70);
    EXPECT_EQ(e.m_nTopScore, 210);
    // Loading a second time must still succeed and return true now that the files exist.
    EXPECT_TRUE(e.LoadGameSetting());
    EXPECT_TRUE(e.LoadFreemodeData());
    EXPECT_TRUE(e.LoadChipmodeData());
}

// ---------------------------------------------------------------------------------------------
// Short, long and damaged files

TEST_F(GameData, ShortSettingsFilesKeepDefaultsBeyondTheirEnd)
{
    // Every value differs from its default, so each row shows exactly how far the loader got.
    const Bytes full = SettingFile(1, 3.0f, 0.2f, 1, 1, 0);
    struct Row
    {
        size_t length;
        Settings want;
    };
    // A field counts only when it is there completely. At length 17 the auto-pass byte is read
    // while sound keeps its default of true; at 19 the stored 0 turns it off. The reserved byte at
    // the end makes no difference.
    const Row rows[] = {
        {0, kDefaults},
        {3, kDefaults},                            // not even the version word
        {4, kDefaults},                            // version only
        {8, {1, 2.5f, 0.6f, false, false, true}},  // language only
        {12, {1, 3.0f, 0.6f, false, false, true}}, // + speed
        {16, {1, 3.0f, 0.2f, false, false, true}}, // + volume
        {17, {1, 3.0f, 0.2f, true, false, true}},  // + auto-pass
        {19, {1, 3.0f, 0.2f, true, true, false}},  // every flag, no reserved byte
        {20, {1, 3.0f, 0.2f, true, true, false}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE("length " + std::to_string(r.length));
        dir.write(kSetting, Bytes(full.begin(), full.begin() + static_cast<long>(r.length)));
        CGameData d;
        EXPECT_TRUE(d.LoadGameSetting()) << "a short file still counts as read";
        ExpectSettings(d, r.want);
    }
}

// The free file stops after 12 bytes, so the last two coins and the win count keep their defaults.
// The chip file holds nine ints instead of seven: the chips come from the values 1 to 4, and 5 and
// 6 are ignored.
TEST_F(GameData, ShortAndLongModeFiles)
{
    dir.write(kFree, Ints({1, 612, 596})); // two coins
    Bytes chip = Ints({7, 60, 99, 1, 2, 3, 4, 5, 6});
    dir.write(kChip, chip); // extra bytes ignored, version 7 accepted
    CGameData d;
    EXPECT_EQ(d.m_nCoin[0], 612);
    EXPECT_EQ(d.m_nCoin[1], 596);
    EXPECT_EQ(d.m_nCoin[2], 600);
    EXPECT_EQ(d.m_nCoin[3], 600);
    EXPECT_EQ(d.m_nWin, 0);
    EXPECT_EQ(d.m_nChipBase, 60);
    EXPECT_EQ(d.m_nTopScore, 99);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.m_nChip[i], i + 1);
}

TEST_F(GameData, ShortChipFileKeepsChipsAtTheDefaultBase)
{
    // The chips beyond the end keep the defaults set before loading (the default base), not the
    // base found in the file.
    dir.write(kChip, Ints({1, 80}));
    CGameData d;
    EXPECT_EQ(d.m_nChipBase, 80);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.m_nChip[i], 50);
    // Chips of 50 against a base of 80 look like a match in progress, because the check compares
    // each seat with the base.
    EXPECT_TRUE(d.chipModeContinuGame());
}

// Accepted ranges include both ends: language 0 to 2, speed 1.0 to 4.0, volume 0.0 to 1.0. A flag
// byte must be 0 or 1; anything else gives that flag's default, so 7 for sound means on while 255
// for the suit flag means off. NaN has its own rows because every ordered comparison with it is
// false, and a check written as "below the minimum or above the maximum" would let it through.
TEST_F(GameData, OutOfRangeSettingFallsBackToItsDefaultOnly)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char *why;
        Bytes file;
        Settings want;
    };
    const Row rows[] = {
        {"all at their edges", SettingFile(2, 4.0f, 1.0f, 1, 0, 0), {2, 4.0f, 1.0f, true, false, false}},
        {"lower edges", SettingFile(0, 1.0f, 0.0f, 0, 1, 1), {0, 1.0f, 0.0f, false, true, true}},
        {"language 3", SettingFile(3, 3.0f, 0.2f, 1, 1, 0), {0, 3.0f, 0.2f, true, true, false}},
        {"language -1", SettingFile(-1, 3.0f, 0.2f, 1, 1, 0), {0, 3.0f, 0.2f, true, true, false}},
        {"speed 0.99", SettingFile(1, 0.99f, 0.2f, 1, 1, 0), {1, 2.5f, 0.2f, true, true, false}},
        {"speed 4.01", SettingFile(1, 4.01f, 0.2f, 1, 1, 0), {1, 2.5f, 0.2f, true, true, false}},
        {"speed NaN", SettingFile(1, nan, 0.2f, 1, 1, 0), {1, 2.5f, 0.2f, true, true, false}},
        {"speed infinite", SettingFile(1, inf, 0.2f, 1, 1, 0), {1, 2.5f, 0.2f, true, true, false}},
        {"volume -0.01", SettingFile(1, 3.0f, -0.01f, 1, 1, 0), {1, 3.0f, 0.6f, true, true, false}},
        {"volume 1.5", SettingFile(1, 3.0f, 1.5f, 1, 1, 0), {1, 3.0f, 0.6f, true, true, false}},
        {"volume NaN", SettingFile(1, 3.0f, nan, 1, 1, 0), {1, 3.0f, 0.6f, true, true, false}},
        {"auto-pass byte 2", SettingFile(1, 3.0f, 0.2f, 2, 1, 0), {1, 3.0f, 0.2f, false, true, false}},
        {"flush byte 255", SettingFile(1, 3.0f, 0.2f, 1, 255, 0), {1, 3.0f, 0.2f, true, false, false}},
        {"sound byte 7", SettingFile(1, 3.0f, 0.2f, 1, 1, 7), {1, 3.0f, 0.2f, true, true, true}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.why);
        dir.write(kSetting, r.file);
        CGameData d;
        ExpectSettings(d, r.want);
    }
}

TEST_F(GameData, ReservedByteIsWrittenAsZero)
{
    Bytes file = SettingFile(1, 3.0f, 0.2f, 1, 0, 1);
    // Offset 19 is the reserved byte. The loader has to tolerate any value there, and saving must
    // change this byte alone.
    file[19] = 0xEE;
    dir.write(kSetting, file);
    CGameData d;
    d.SaveGameSetting();
    file[19] = 0;
    EXPECT_EQ(dir.read(kSetting), file);
}

// ---------------------------------------------------------------------------------------------
// Setters

TEST_F(GameData, EverySetterRewritesTheSettingsFileAtOnce)
{
    // Each setter is given the value the object already holds, so one that skipped unchanged
    // values would be caught.
    const std::vector<std::pair<const char *, std::function<void(CGameData &)>>> setters = {
        {"setLanguage", [](CGameData &d) { d.setLanguage(d.getLaguage()); }},
        {"setSpeed", [](CGameData &d) { d.setSpeed(d.getSpeed()); }},
        {"setVolume", [](CGameData &d) { d.setVolume(d.getVolume()); }},
        {"setAutoPass", [](CGameData &d) { d.setAutoPass(d.isAutoPass()); }},
        {"setFiveSameSuitCompareBySuit",
         [](CGameData &d) { d.setFiveSameSuitCompareBySuit(d.isFiveSameSuitCompareBySuit()); }},
        {"setSoundOn", [](CGameData &d) { d.setSoundOn(d.isSoundOn()); }},
    };
    const Bytes marker = {0xAA};
    for (const auto &s : setters) {
        SCOPED_TRACE(s.first);
        CGameData d;
        // Written after the object is built, so that it is not loaded. If the setter did not save,
        // the file would still be one byte long instead of 20.
        dir.write(kSetting, marker); // stands for an older file; an unchanged value rewrites it
        s.second(d);
        EXPECT_EQ(dir.read(kSetting).size(), 20u);
        // The next setter's object then starts without a file, from the defaults.
        std::remove(dir.file(kSetting).c_str());
    }
}

TEST_F(GameData, SettersStoreValuesUnchanged)
{
    CGameData d;
    d.setLanguage(1);
    d.setSpeed(1.9f);
    d.setVolume(0.0f);
    d.setAutoPass(true);
    d.setFiveSameSuitCompareBySuit(true);
    d.setSoundOn(false);
    ExpectSettings(d, {1, 1.9f, 0.0f, true, true, false});
    // Compares the stored bits, so a speed of 1.9 that was rounded or clamped on the way would
    // fail here.
    EXPECT_EQ(dir.read(kSetting), SettingFile(1, 1.9f, 0.0f, 1, 1, 0));
}

// Only the settings file may appear; a setter that saved everything would also create the two mode
// files.
TEST_F(GameData, SettersLeaveTheModeFilesAlone)
{
    CGameData d;
    d.setLanguage(2);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{kSetting});
}

// ---------------------------------------------------------------------------------------------
// Chip mode and clearing

TEST_F(GameData, ChipMatchInProgressAndRestart)
{
    CGameData d;
    EXPECT_FALSE(d.chipModeContinuGame());
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        // One seat that differs from the base, here 49 against 50, is enough to count as a match
        // in progress. The loop tries each seat alone so that none can be left out of the check.
        d.m_nChip[seat] = 49;
        EXPECT_TRUE(d.chipModeContinuGame());
        d.chipModeInitChip();
        EXPECT_FALSE(d.chipModeContinuGame());
    }

    // A won chip match raised the base to 60: the restart hands everyone 60 and saves it.
    d.m_nChipBase = 60;
    d.m_nTopScore = 140;
    // The chips are still at 50 from the last restart while the base is now 60, so raising the
    // base alone already reads as a match in progress.
    EXPECT_TRUE(d.chipModeContinuGame());
    d.chipModeInitChip();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.m_nChip[i], 60);
    EXPECT_FALSE(d.chipModeContinuGame());
    // The restart saves by itself, and the top score of 140 passes through unchanged.
    EXPECT_EQ(dir.read(kChip), Ints({1, 60, 140, 60, 60, 60, 60}));

    // A new instance loads base and chips that agree, so it does not mistake the restart for an
    // unfinished match.
    CGameData e;
    EXPECT_FALSE(e.chipModeContinuGame());
    EXPECT_EQ(e.m_nChipBase, 60);
}

TEST_F(GameData, ClearDataResetsProgressAndKeepsSettings)
{
    CGameData d;
    d.setLanguage(1);
    d.setSpeed(3.5f);
    d.setVolume(0.1f);
    d.setAutoPass(true);
    d.setFiveSameSuitCompareBySuit(true);
    d.setSoundOn(false);
    // A copy of the bytes, so that the check after clearing can tell an untouched settings file
    // from one rewritten with other values.
    const Bytes settingFile = dir.read(kSetting);
    for (int i = 0; i < 4; ++i) {
        d.m_nCoin[i] = 1;
        d.m_nChip[i] = 2;
    }
    d.m_nWin = 3;
    d.m_nLost = 4;
    d.m_nChipBase = 70;
    d.m_nTopScore = 300;
    d.SaveFreemodeData();
    d.SaveChipmodeData();

    d.clearData();
    ExpectModeDefaults(d);
    ExpectSettings(d, {1, 3.5f, 0.1f, true, true, false});
    // Clearing deletes the two mode files rather than writing defaults into them.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{kSetting});
    EXPECT_EQ(dir.read(kSetting), settingFile);

    // Clearing twice must work although there is nothing left to delete.
    d.clearData(); // files already gone
    ExpectModeDefaults(d);
    // Built from disk, this instance would show old progress if a mode file had survived.
    CGameData e;
    ExpectModeDefaults(e);
}

TEST_F(GameData, NoUsableDirectoryKeepsValuesInMemory)
{
    // "plain" is a regular file, so "plain/sub" can never become a directory, and saving has to
    // fail without disturbing the values in memory.
    dir.write("plain", {0});
    setenv("ZARN_DATA_DIR", dir.file("plain/sub").c_str(), 1); // TempDataDir restores it
    CGameData d;
    ExpectSettings(d, kDefaults);
    d.setLanguage(2);
    d.m_nWin = 4;
    d.SaveFreemodeData();
    d.clearData();
    EXPECT_EQ(d.getLaguage(), 2);
    EXPECT_EQ(d.m_nWin, 0);
    EXPECT_FALSE(d.LoadGameSetting());
    // No record may have been written elsewhere in the temporary directory instead.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"plain"});
}

// ---------------------------------------------------------------------------------------------
// Shared instance

TEST_F(GameData, SharedInstanceIsBuiltOnceAndUpdatedByItsSetters)
{
    CGameData *a = CGameData::getInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(CGameData::getInstance(), a);
    a->setFiveSameSuitCompareBySuit(true);
    EXPECT_TRUE(CGameData::getInstance()->isFiveSameSuitCompareBySuit());
    // A separate object has no access to the shared one's memory, so it can learn the flag only
    // from the settings file.
    CGameData own;
    EXPECT_TRUE(own.isFiveSameSuitCompareBySuit()); // saved at once, so a new instance sees it
    // The shared object lives on after this test, so the flag goes back to false, its default, for
    // whatever runs later.
    a->setFiveSameSuitCompareBySuit(false);
}

// The first call loads the record files; run in a fresh process so no earlier call interferes.
TEST(GameDataDeathTest, SharedInstanceLoadsTheFilesOnFirstUse)
{
    // With this style the child runs the test binary anew instead of continuing from a fork. A
    // plain fork would inherit a shared instance that an earlier test had already built, and the
    // files written below would never be loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report back only through its exit code, so all conditions are folded into one:
    // 0 when everything matches, 1 otherwise. No chip file is written, which is why the base is
    // expected to be the default 50.
    EXPECT_EXIT(
        {
            zarn_test::TempDataDir dir;
            dir.write(kSetting, SettingFile(2, 1.0f, 0.5f, 0, 1, 1));
            dir.write(kFree, Ints({1, 700, 500, 600, 600, 9, 2}));
            CGameData *d = CGameData::getInstance();
            bool ok = d->isFiveSameSuitCompareBySuit() && d->getLaguage() == 2 && d->m_nCoin[0] == 700 &&
                      d->m_nWin == 9 && d->m_nChipBase == 50;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
