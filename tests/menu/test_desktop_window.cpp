// The desktop window's size (the default for a display, a requested size made to fit, the
// window's frame included) and the preferences file that remembers the size and full screen.
#include "DesktopPrefs.h"
#include "DesktopWindowSize.h"
#include "PlayerFiles.h"

#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>

#include <string>
#include <vector>

using namespace zarn::desktop;

TEST(DesktopWindow, DefaultIsTheLargestSixteenByNineWithinFourFifthsOfTheUsableArea)
{
    const WindowBorders none, openbox{21, 1, 1, 1}, thick{200, 0, 0, 0};
    struct Case
    {
        int w, h;
        WindowBorders frame;
        WindowSize want;
    } cases[] = {
        {1920, 1080, none, {1536, 864}},
        {1920, 1080, openbox, {1536, 864}}, // a frame fits beside it
        {1920, 1050, none, {1488, 837}},    // a panel takes 30 rows
        {3840, 2160, openbox, {3072, 1728}},
        {2560, 1440, none, {2048, 1152}},
        {1366, 768, openbox, {1088, 612}},
        {1280, 800, none, {1024, 576}},
        {1024, 768, none, {816, 459}},
        {800, 600, openbox, {640, 360}},
        {1279, 2000, none, {1008, 567}}, // narrow and tall: the width decides
        {400, 300, thick, {176, 99}},    // a frame taller than a fifth
        {0, 0, none, {1280, 720}},
        {0, 0, openbox, {1280, 720}}, // unknown display
        {10, 5, none, {16, 9}},       // never smaller than one step
    };
    for (const Case &c : cases) {
        const WindowSize got = DefaultWindowSize(c.w, c.h, c.frame);
        EXPECT_EQ(got, c.want) << c.w << "x" << c.h << " top " << c.frame.top << " -> " << got.width << "x"
                               << got.height;
        EXPECT_EQ(got.width * 9, got.height * 16);
        if (c.w > 16 && c.h > 9) {
            EXPECT_LE(got.width + c.frame.left + c.frame.right, c.w) << "the frame fits too";
            EXPECT_LE(got.height + c.frame.top + c.frame.bottom, c.h);
        }
    }
}

TEST(DesktopWindow, RequestedSizesAreReducedToTheUsableAreaWithOneLine)
{
    const WindowBorders none, openbox{21, 1, 1, 1}, panel{30, 0, 0, 0};
    struct Case
    {
        WindowRequest r;
        WindowSize want;
        bool notice;
    } cases[] = {
        // asked WxH, remembered, usable area, frame
        {{1920, 1080, 0, 0, 1920, 1050, none}, {1866, 1050}, true},
        {{1920, 1080, 0, 0, 1920, 1080, none}, {1920, 1080}, false},
        {{3000, 1000, 0, 0, 1500, 1000, none}, {1500, 500}, true},
        {{800, 600, 0, 0, 1920, 1050, none}, {800, 600}, false},
        {{1000, 0, 0, 0, 1920, 1050, none}, {1000, 837}, false},      // height from the default
        {{4000, 4000, 0, 0, 0, 0, openbox}, {4000, 4000}, false},     // unknown display: as asked
        {{0, 0, 1600, 900, 1920, 1050, none}, {1600, 900}, false},    // remembered
        {{0, 0, 2560, 1440, 1920, 1050, none}, {1866, 1050}, false},  // remembered, display smaller now: quietly
        {{0, 0, 0, 0, 1024, 768, none}, {816, 459}, false},           // nothing asked or remembered
        {{640, 480, 1600, 900, 1920, 1050, none}, {640, 480}, false}, // the command line wins
        // With the window's frame: the frame must fit as well.
        {{2560, 1440, 0, 0, 1366, 768, openbox}, {1326, 746}, true},
        {{1600, 900, 0, 0, 1600, 1000, openbox}, {1598, 898}, true}, // the size fits, its frame does not
        {{1600, 900, 0, 0, 1602, 1000, openbox}, {1600, 900}, false},
        {{0, 0, 1920, 1080, 1920, 1080, panel}, {1866, 1050}, false}, // remembered: quietly
        {{0, 0, 0, 0, 1366, 768, openbox}, {1088, 612}, false},
    };
    for (const Case &c : cases) {
        std::string notice;
        WindowSize got = ChooseWindowSize(c.r, &notice);
        EXPECT_EQ(got, c.want) << c.r.width << "x" << c.r.height << " -> " << got.width << "x" << got.height;
        const WindowBorders &b = c.r.borders;
        EXPECT_LE(got.width + (c.r.usableWidth > 0 ? b.left + b.right : 0),
                  c.r.usableWidth > 0 ? c.r.usableWidth : got.width);
        EXPECT_LE(got.height + (c.r.usableHeight > 0 ? b.top + b.bottom : 0),
                  c.r.usableHeight > 0 ? c.r.usableHeight : got.height);
        EXPECT_EQ(!notice.empty(), c.notice) << notice;
        EXPECT_EQ(notice.find('\n'), std::string::npos);
    }
    std::string notice;
    ChooseWindowSize({1920, 1080, 0, 0, 1920, 1050, none}, &notice);
    EXPECT_EQ(notice,
              "zarn: the window size 1920x1080 is larger than the display's usable area 1920x1050; using 1866x1050");
    ChooseWindowSize({2560, 1440, 0, 0, 1366, 768, openbox}, &notice);
    EXPECT_EQ(notice, "zarn: the window size 2560x1440 (2562x1462 with its frame) is larger than the display's "
                      "usable area 1366x768; using 1326x746");
}

TEST(DesktopPrefs, ParsesWhatItWritesAndIgnoresWhatIsBad)
{
    struct Case
    {
        const char *text;
        DesktopPrefs want;
    } cases[] = {
        {"window 1600 900\nfullscreen 1\n", {1600, 900, true}},
        {"fullscreen 0\nwindow 800 600\n", {800, 600, false}},
        {"", {}},
        {"garbage\n\x01\x02\xff", {}},
        {"window 100 100\nfullscreen 1\n", {0, 0, true}}, // too small: no size
        {"window 1600\n", {}},                            // half a size
        {"window 1600 900 12\n", {}},                     // extra word
        {"window 99999999999999999999 900\n", {}},        // out of range
        {"window -1600 900\n", {}},
        {"fullscreen yes\n", {}},
        {"window 1600 900\r\nfullscreen 1\r\n", {1600, 900, true}}, // edited elsewhere
        {"window 1600 900\nwindow 1024 768\n", {1024, 768, false}}, // the last one holds
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseDesktopPrefs(c.text), c.want) << "text: " << c.text;
    const DesktopPrefs p{1366, 768, true};
    EXPECT_EQ(ParseDesktopPrefs(FormatDesktopPrefs(p)), p);
    EXPECT_EQ(FormatDesktopPrefs(p), "window 1366 768\nfullscreen 1\n");
}

TEST(DesktopPrefs, SavedBesideTheSavesAndLoadedBack)
{
    zarn_test::TempDataDir dir;
    EXPECT_EQ(LoadDesktopPrefs(), DesktopPrefs()); // missing: defaults
    const std::vector<unsigned char> settings(20, 7);
    dir.write("zarn_setting.save", settings);
    std::string error;
    ASSERT_TRUE(SaveDesktopPrefs({1600, 900, true}, &error)) << error;
    EXPECT_EQ(LoadDesktopPrefs(), (DesktopPrefs{1600, 900, true}));
    EXPECT_EQ(dir.read("zarn_setting.save"), settings); // the settings file is untouched
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"zarn_desktop.prefs", "zarn_setting.save"}));

    dir.write("zarn_desktop.prefs", {'w', 'i', 'n', 0, 0xff}); // damaged: defaults
    EXPECT_EQ(LoadDesktopPrefs(), DesktopPrefs());
    dir.write("zarn_desktop.prefs", std::vector<unsigned char>(100000, 'x')); // not ours
    EXPECT_EQ(LoadDesktopPrefs(), DesktopPrefs());
}

// A prefs file far too large for one is not read at all (a gigabyte took seconds and as much
// memory): the defaults at once, and the file kept aside before the window's size is saved.
TEST(DesktopPrefs, OversizedFileIsNotReadAndKeptAsideBeforeTheNextSave)
{
    zarn_test::TempDataDir dir;
    zarn::ForgetUnreadableFiles();
    dir.write("zarn_desktop.prefs", {'w', 'i', 'n', 'd', 'o', 'w', ' ', '8', '0', '0', ' ', '6', '0', '0', '\n'});
    std::filesystem::resize_file(dir.file("zarn_desktop.prefs"), 1ull << 30); // sparse
    testing::internal::CaptureStderr();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(LoadDesktopPrefs(), DesktopPrefs());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::string error;
    ASSERT_TRUE(SaveDesktopPrefs({1600, 900, false}, &error)) << error;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LT(ms, 1000.0) << "the gigabyte was read";
    EXPECT_NE(err.find("it is larger than 4096 bytes (the window's defaults are used)"), std::string::npos) << err;
    EXPECT_NE(err.find("it is kept as"), std::string::npos) << err;
    EXPECT_EQ(LoadDesktopPrefs(), (DesktopPrefs{1600, 900, false}));
    size_t kept = 0;
    for (const std::string &name : dir.entries())
        kept += name.rfind("zarn_desktop.prefs.unreadable-", 0) == 0;
    EXPECT_EQ(kept, 1u);
}
