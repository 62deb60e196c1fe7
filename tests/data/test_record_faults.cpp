// Record files under faults: read-only and full folders, pipes, folders and links in place of a
// record, out-of-range values, two games on one folder, stale temporaries, and the notice.
#include "DataDir.h"
#include "DataFolderLock.h"
#include "GameData.h"
#include "RecordNotice.h"
#include "RecordSaves.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

constexpr int kSkip = 77;

// A record file image: the version word then 32-bit fields.
Bytes Record(std::initializer_list<int32_t> fields)
{
    Bytes b;
    auto put = [&b](int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    put(1);
    for (int32_t f : fields)
        put(f);
    return b;
}

std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `body` in a child process (stderr to `errFile`); its exit status, or -1 when it did not
// exit (a crash, or the 20 s alarm that catches a hang).
template <typename F>
int InChild(const std::string &errFile, F body)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
            dup2(fd, STDERR_FILENO);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// In a child: a private mount namespace with a tmpfs of `size` at `dir`; kSkip when mounting is
// not allowed here.
bool MountTmpfs(const std::string &dir, const char *size)
{
    if (unshare(CLONE_NEWNS) != 0)
        return false;
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = std::string("size=") + size + ",mode=0700";
    return mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void WriteFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string &path)
{
    const std::string s = ReadText(path);
    return Bytes(s.begin(), s.end());
}

std::vector<std::string> Entries(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---------------------------------------------------------------------------------------------

// A save that fails keeps the previous file whole, leaves no temporary and says which file and
// why, in one line; the notice is raised. `breakFolder` makes the (tmpfs) folder fail.
struct FolderFault
{
    const char *why;
    const char *size;
    const char *reason; // expected in the line
    bool readOnly;      // remount read-only; else fill the filesystem
};

TEST(RecordFaults, FailedSaveKeepsThePreviousFileAndSaysWhy)
{
    const FolderFault faults[] = {
        {"read-only folder", "64k", "Read-only file system", true},
        {"full filesystem", "16k", "No space left on device", false},
    };
    for (const FolderFault &f : faults) {
        SCOPED_TRACE(f.why);
        zarn_test::TempDataDir dir;
        const std::string mnt = dir.file("mnt");
        fs::create_directory(mnt);
        const std::string err = dir.file("stderr.txt");
        const Bytes old = Record({612, 596, 596, 596, 1, 0});
        const int rc = InChild(err, [&] {
            if (!MountTmpfs(mnt, f.size))
                return kSkip;
            setenv("ZARN_DATA_DIR", mnt.c_str(), 1);
            zarn::ResetRecordNotice();
            WriteFile(mnt + "/zarn_freemode_data.save", old);
            if (f.readOnly) {
                if (mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                    return kSkip;
            } else {
                // Fill every block, then free nothing: the next save cannot get space.
                std::FILE *filler = std::fopen((mnt + "/filler").c_str(), "wb");
                if (!filler)
                    return 10;
                const std::vector<char> chunk(512, 'x');
                while (std::fwrite(chunk.data(), 1, chunk.size(), filler) == chunk.size() && std::fflush(filler) == 0) {
                }
                std::fclose(filler);
            }
            CGameData data;
            if (data.m_nCoin[0] != 612)
                return 11;
            data.m_nCoin[0] = 1000;
            data.SaveFreemodeData();
            zarn::FlushRecordSaves();
            if (!zarn::RecordProblemReported())
                return 12;
            if (ReadBytes(mnt + "/zarn_freemode_data.save") != old)
                return 13;
            for (const std::string &name : Entries(mnt))
                if (name.find(".tmp.") != std::string::npos)
                    return 14;
            return 0;
        });
        if (rc == kSkip) {
            std::printf("[  SKIPPED ] %s: this machine does not allow mounting a tmpfs here\n", f.why);
            continue;
        }
        const std::string lines = ReadText(err);
        ASSERT_EQ(rc, 0) << lines;
        EXPECT_NE(lines.find("zarn: cannot save \"" + mnt + "/zarn_freemode_data.save\": " + f.reason),
                  std::string::npos)
            << lines;
        EXPECT_NE(lines.find("the previous file is kept"), std::string::npos) << lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << "one line per failed save: " << lines;
    }
}

// Anything but a regular file in place of a record loads the defaults at once, is reported,
// and is never waited on (a pipe with no writer would block a plain open for ever).
TEST(RecordFaults, NonRegularRecordIsUnreadableNotAHang)
{
    struct Case
    {
        const char *why;
        void (*make)(const std::string &path);
        const char *reason;
    };
    const Case cases[] = {
        {"named pipe", [](const std::string &p) { mkfifo(p.c_str(), 0600); }, "it is not a regular file"},
        {"directory", [](const std::string &p) { fs::create_directory(p); }, "Is a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zarn_test::TempDataDir dir;
        const std::string err = dir.file("stderr.txt");
        for (const char *name : {"zarn_setting.save", "zarn_freemode_data.save", "zarn_chipmode_data.save"})
            c.make(dir.file(name));
        const int rc = InChild(err, [&] {
            zarn::ResetRecordNotice();
            CGameData data;
            const bool fresh = data.m_nCoin[0] == 600 && data.m_nWin == 0 && data.m_nChipBase == 50 &&
                               data.m_nChip[3] == 50 && data.getLaguage() == 0;
            if (!fresh)
                return 10;
            if (data.LoadGameSetting())
                return 11; // no settings read: the first-start screen, with the notice
            return zarn::RecordProblemReported() ? 0 : 12;
        });
        const std::string lines = ReadText(err);
        ASSERT_EQ(rc, 0) << "exit " << rc << " (-1: crashed or hung)\n" << lines;
        EXPECT_NE(lines.find("zarn: cannot read \"" + dir.file("zarn_setting.save") + "\": " + c.reason),
                  std::string::npos)
            << lines;
        EXPECT_NE(lines.find("zarn_chipmode_data.save"), std::string::npos) << lines;
    }
}

// Saving through a link writes the link's final target atomically (its temporary beside the
// target) and keeps the link.
TEST(RecordFaults, SaveThroughLinkReplacesTheTarget)
{
    zarn_test::TempDataDir dir;
    const std::string elsewhere = dir.file("synced");
    fs::create_directories(elsewhere);
    WriteFile(elsewhere + "/settings.bin", Bytes(20, 0));
    fs::create_symlink("synced/settings.bin", dir.file("hop")); // relative, two hops
    fs::create_symlink(dir.file("hop"), dir.file("zarn_setting.save"));

    CGameData data;
    data.setLanguage(2);
    zarn::FlushRecordSaves();
    EXPECT_TRUE(fs::is_symlink(dir.file("zarn_setting.save")));
    EXPECT_TRUE(fs::is_symlink(dir.file("hop")));
    const Bytes saved = ReadBytes(elsewhere + "/settings.bin");
    ASSERT_EQ(saved.size(), 20u);
    EXPECT_EQ(saved[4], 2) << "the target holds the new language";
    EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{"settings.bin"}) << "no temporary left beside the target";
    EXPECT_EQ(CGameData().getLaguage(), 2) << "read back through the link";

    // A link to a file that does not exist yet creates it.
    fs::create_symlink("synced/free.bin", dir.file("zarn_freemode_data.save"));
    data.m_nWin = 3;
    data.SaveFreemodeData();
    zarn::FlushRecordSaves();
    EXPECT_TRUE(fs::is_symlink(dir.file("zarn_freemode_data.save")));
    EXPECT_EQ(ReadBytes(elsewhere + "/free.bin"), Record({600, 600, 600, 600, 3, 0}));
}

// Values the game can never write fall back to their defaults field by field; any value it can
// write (coins of either sign, counts up to the limit) loads as it is.
TEST(RecordFaults, ModeFileFieldsOutOfReachFallBackPerField)
{
    struct Case
    {
        const char *why;
        Bytes free, chip;
        int32_t coin0, win, lost;
        int32_t base, top, chip0, chip1;
    };
    const Case cases[] = {
        {"int limits that saturated counters reach load as they are",
         Record({INT_MAX, INT_MIN, 0, -5, INT_MAX, INT_MAX}), Record({INT_MAX, INT_MAX, INT_MAX, 1, 1, 1}), INT_MAX,
         INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1},
        {"negative counts, a base below 50, a negative top score, chips at or below zero",
         Record({-7, 600, 600, 600, -1, INT_MIN}), Record({40, -3, 0, 70, -9, 60}), -7, 0, 0, 50, 0, 50, 70},
        {"a chip of zero or less takes the base that was read", Record({600, 600, 600, 600, 0, 0}),
         Record({90, 100, INT_MIN, 1, 1, 357}), 600, 0, 0, 90, 100, 90, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zarn_test::TempDataDir dir;
        dir.write("zarn_freemode_data.save", c.free);
        dir.write("zarn_chipmode_data.save", c.chip);
        CGameData d;
        EXPECT_EQ(d.m_nCoin[0], c.coin0);
        EXPECT_EQ(d.m_nWin, c.win);
        EXPECT_EQ(d.m_nLost, c.lost);
        EXPECT_EQ(d.m_nChipBase, c.base);
        EXPECT_EQ(d.m_nTopScore, c.top);
        EXPECT_EQ(d.m_nChip[0], c.chip0);
        EXPECT_EQ(d.m_nChip[1], c.chip1);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(DataFolderLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    zarn_test::TempDataDir dir;
    zarn::DataFolderLock first, second;
    std::string message;
    ASSERT_EQ(first.Acquire(&message), zarn::DataFolderLock::kAcquired) << message;
    EXPECT_EQ(second.Acquire(&message), zarn::DataFolderLock::kBusy);
    EXPECT_NE(message.find(dir.path()), std::string::npos) << "names the folder: " << message;
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Acquire(&message), zarn::DataFolderLock::kAcquired) << message;
    EXPECT_TRUE(fs::exists(dir.file(zarn::DataFolderLock::kLockFileName)));
}

// A game killed while holding the folder leaves its lock file, which does not block a new start.
TEST(DataFolderLock, LockOfAKilledGameIsNoLock)
{
    zarn_test::TempDataDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        zarn::DataFolderLock lock;
        const char ok = lock.Acquire(nullptr) == zarn::DataFolderLock::kAcquired ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    zarn::DataFolderLock mine;
    EXPECT_EQ(mine.Acquire(nullptr), zarn::DataFolderLock::kBusy) << "held by the running child";
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(fs::exists(dir.file(zarn::DataFolderLock::kLockFileName)));
    EXPECT_EQ(mine.Acquire(nullptr), zarn::DataFolderLock::kAcquired);
}

TEST(DataFolderLock, TakingTheFolderRemovesOnlyOurStaleTemporaries)
{
    zarn_test::TempDataDir dir;
    const std::vector<std::string> ours = {"zarn_setting.save.tmp.a1B2c3", "zarn_freemode_data.save.tmp.XyZ123",
                                           "zarn_chipmode_data.save.tmp.000000"};
    const std::vector<std::string> kept = {"notes.save.tmp.abcdef", "zarn_setting.save", "zarn_setting.save.tmp."};
    for (const std::string &n : ours)
        dir.write(n, {1});
    for (const std::string &n : kept)
        dir.write(n, {2});
    zarn::DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(nullptr), zarn::DataFolderLock::kAcquired);
    std::vector<std::string> expected = kept;
    expected.push_back(zarn::DataFolderLock::kLockFileName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
}

// ---------------------------------------------------------------------------------------------

TEST(RecordNotice, ShownOncePerRunByTheScreenInFront)
{
    zarn::ResetRecordNotice();
    int shown = 0;
    testing::internal::CaptureStderr();
    zarn::ReportRecordProblem("cannot save \"x\": Read-only file system");
    EXPECT_EQ(shown, 0);
    int screenA = 0, screenB = 0;
    zarn::SetRecordNoticeHandler(&screenA, [&shown] { ++shown; });
    EXPECT_EQ(shown, 1) << "a problem reported before the screen came is shown when it comes";
    zarn::ReportRecordProblem("cannot save \"y\": No space left on device");
    zarn::SetRecordNoticeHandler(&screenB, [&shown] { shown += 10; });
    EXPECT_EQ(shown, 1) << "once per run";
    zarn::ClearRecordNoticeHandler(&screenA); // a screen that has already been replaced
    zarn::ClearRecordNoticeHandler(&screenB);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "zarn: cannot save \"x\": Read-only file system\nzarn: cannot save \"y\": No space left on device\n");

    zarn::ResetRecordNotice();
    zarn::SetRecordNoticeHandler(&screenA, [&shown] { ++shown; });
    EXPECT_EQ(shown, 1) << "nothing to show yet";
    testing::internal::CaptureStderr();
    zarn::ReportRecordProblem("z");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, 2);
    zarn::ResetRecordNotice();

    EXPECT_STREQ(zarn::RecordNoticeText(0), "Progress could not be saved");
    EXPECT_STREQ(zarn::RecordNoticeText(1), "進度無法儲存");
    EXPECT_STREQ(zarn::RecordNoticeText(2), "进度无法保存");
}

} // namespace
