// The player's files are never lost: unreadable files kept aside before their first save, saves
// that leave anything but a regular file alone, the lock refusing what is not a lock file, a
// removed folder retaken before a save, the temporaries beside a link's target, a folder that
// cannot be synced, coalesced saves of one file and two live copies of the settings.
#include "DataDir.h"
#include "DataFolderLock.h"
#include "GameData.h"
#include "PlayerFiles.h"
#include "Reader.h"
#include "RecordNotice.h"
#include "RecordSaves.h"
#include "TempDataDir.h"
#include "Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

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

Bytes ReadBytes(const std::string &path)
{
    const std::string s = ReadText(path);
    return Bytes(s.begin(), s.end());
}

void WriteFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Names in `dir` that start with `prefix`.
std::vector<std::string> Named(const std::string &dir, const std::string &prefix)
{
    std::vector<std::string> out;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Runs `body` in a child process as an ordinary account (root reads any file, so a file of
// mode 000 is unreadable only to others): stderr goes to `errFile`; the exit status, or -1.
template <typename F>
int AsOrdinaryUser(const std::string &dir, const std::string &errFile, F body)
{
    if (geteuid() == 0)
        chmod(dir.c_str(), 0777);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd >= 0)
            dup2(fd, STDERR_FILENO);
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(90);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// ---------------------------------------------------------------------------------------------

// A record that is there but cannot be read gives the defaults, and its first save moves it
// aside beside itself (bytes untouched) before the new file takes its place; the player is told.
TEST(PlayerFiles, UnreadableRecordIsKeptAsideBeforeItsFirstSave)
{
    struct Case
    {
        const char *why;
        bool throughLink;  // the record is a link: its target is kept aside, the link stays
        bool unprivileged; // mode 000: unreadable to anyone but root
    };
    const Case cases[] = {
        {"a file nobody may read", false, true},
        {"a file larger than any record", false, false},
        {"a link to a file nobody may read", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zarn_test::TempDataDir dir;
        const std::string target = c.throughLink ? dir.file("elsewhere.bin") : dir.file("zarn_freemode_data.save");
        const Bytes old = Record({612, 596, 596, 596, 9, 3});
        WriteFile(target, old);
        if (!c.unprivileged)
            fs::resize_file(target, 1ull << 30); // sparse: a gigabyte that takes no room
        if (c.throughLink)
            fs::create_symlink("elsewhere.bin", dir.file("zarn_freemode_data.save"));
        if (c.unprivileged)
            chmod(target.c_str(), 0);
        const std::string err = dir.file("stderr.txt");
        auto body = [&] {
            zarn::ResetRecordNotice();
            zarn::ForgetUnreadableFiles();
            CGameData data;
            if (data.m_nCoin[0] != 600 || data.m_nWin != 0)
                return 10; // the defaults
            if (!zarn::RecordProblemReported())
                return 11;
            data.m_nWin = 1;
            data.SaveFreemodeData();
            zarn::FlushRecordSaves();
            return 0;
        };
        const int rc = c.unprivileged ? AsOrdinaryUser(dir.path(), err, body) : body();
        const std::string lines = c.unprivileged ? ReadText(err) : std::string();
        ASSERT_EQ(rc, 0) << lines;
        const std::string folder = fs::path(target).parent_path().string();
        const std::string base = fs::path(target).filename().string();
        const std::vector<std::string> kept = Named(folder, base + ".unreadable-");
        ASSERT_EQ(kept.size(), 1u) << "kept aside beside itself";
        Bytes aside = ReadBytes(folder + "/" + kept[0]);
        aside.resize(std::min(aside.size(), old.size()));
        EXPECT_EQ(aside, old) << "the player's bytes, untouched";
        EXPECT_EQ(ReadBytes(target), Record({600, 600, 600, 600, 1, 0})) << "the save then took its place";
        if (c.throughLink) {
            EXPECT_TRUE(fs::is_symlink(dir.file("zarn_freemode_data.save")));
        }
        if (c.unprivileged) {
            EXPECT_NE(lines.find("(the defaults are used)"), std::string::npos) << lines;
            EXPECT_NE(lines.find("it is kept as \"" + folder + "/" + kept[0] + "\""), std::string::npos) << lines;
        }
        EXPECT_EQ(zarn::RecordNoticeText(0, zarn::RecordNoticeKind::kKeptAside),
                  std::string("A saved file could not be read: it was kept aside"));
    }
}

// A file that is read as expected is never kept aside, and one that is kept aside is kept once.
TEST(PlayerFiles, ReadableFilesAreSavedInPlaceAndKeptAsideOnlyOnce)
{
    zarn_test::TempDataDir dir;
    zarn::ForgetUnreadableFiles();
    zarn::ResetRecordNotice();
    int shown = 0;
    int owner = 0;
    zarn::SetRecordNoticeHandler(&owner, [&shown] { ++shown; });
    WriteFile(dir.file("zarn_chipmode_data.save"), Record({60, 100, 70, 70, 70, 70}));
    WriteFile(dir.file("notes.txt"), Bytes(5000, 'x'));
    const zarn::PlayerFileRead big = zarn::ReadPlayerFile("notes.txt", 4096);
    EXPECT_EQ(big.status, zarn::PlayerFileRead::kUnreadable);
    EXPECT_NE(big.problem.find("it is larger than 4096 bytes"), std::string::npos) << big.problem;
    EXPECT_EQ(zarn::ReadPlayerFile("absent.txt", 10).status, zarn::PlayerFileRead::kMissing);
    EXPECT_EQ(zarn::ReadPlayerFile("zarn_chipmode_data.save", 28).bytes.size(), 28u);

    testing::internal::CaptureStderr();
    std::string problem;
    EXPECT_TRUE(zarn::KeepAsideBeforeSave(dir.file("notes.txt"), &problem)) << problem;
    EXPECT_TRUE(zarn::KeepAsideBeforeSave(dir.file("notes.txt"), &problem)) << problem;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Named(dir.path(), "notes.txt.unreadable-").size(), 1u);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(shown, 1);
    EXPECT_STREQ(zarn::RecordNoticeText(1), "有個存檔無法讀取，已另外保留");

    CGameData data;
    EXPECT_EQ(data.m_nChipBase, 60);
    data.chipModeInitChip();
    zarn::FlushRecordSaves();
    EXPECT_TRUE(Named(dir.path(), "zarn_chipmode_data.save.unreadable-").empty());
    zarn::ClearRecordNoticeHandler(&owner);
}

// A save replaces a regular file only: a pipe, a socket or a folder in a record's place, or at the
// end of its link, stays as it is, and the save fails visibly (the previous state is kept).
TEST(PlayerFiles, SavesLeaveAnythingButARegularFileAlone)
{
    struct Case
    {
        const char *why;
        bool link;
        void (*make)(const std::string &path);
        const char *what;
    };
    const Case cases[] = {
        {"a link to a named pipe", true, [](const std::string &p) { mkfifo(p.c_str(), 0600); }, "a named pipe"},
        {"a named pipe", false, [](const std::string &p) { mkfifo(p.c_str(), 0600); }, "a named pipe"},
        {"a link to a folder", true, [](const std::string &p) { fs::create_directory(p); }, "a folder"},
        {"a link to a socket", true,
         [](const std::string &p) {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
             bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
             close(s);
         },
         "a socket"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zarn_test::TempDataDir dir;
        zarn::ResetRecordNotice();
        const std::string record = dir.file("zarn_setting.save");
        const std::string target = c.link ? dir.file("t") : record;
        c.make(target);
        if (c.link)
            fs::create_symlink(target, record);
        testing::internal::CaptureStderr();
        CGameData data;
        data.setLanguage(1);
        zarn::FlushRecordSaves();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("is ") + c.what + " (left alone)"), std::string::npos) << err;
        EXPECT_NE(err.find("the previous file is kept"), std::string::npos) << err;
        struct stat st;
        ASSERT_EQ(lstat(target.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "still what it was";
        if (c.link) {
            EXPECT_TRUE(fs::is_symlink(record));
        }
        EXPECT_EQ(Named(dir.path(), "t.tmp").size() + Named(dir.path(), "zarn_setting.save.tmp").size(), 0u);
    }
}

// Something that is not a usable lock file at "zarn.lock" refuses the start (no game runs without
// the folder's lock), naming what stands there.
TEST(PlayerFiles, LockFileThatIsNoLockFileRefusesTheStart)
{
    struct Case
    {
        const char *why;
        void (*make)(const std::string &path);
        const char *said;
        bool unprivileged;
    };
    const Case cases[] = {
        {"a folder", [](const std::string &p) { fs::create_directory(p); }, "is a folder", false},
        {"a symbolic link", [](const std::string &p) { fs::create_symlink("elsewhere", p); }, "is a symbolic link",
         false},
        {"a named pipe", [](const std::string &p) { mkfifo(p.c_str(), 0600); }, "is a named pipe", false},
        {"a file nobody may open",
         [](const std::string &p) {
             WriteFile(p, {});
             chmod(p.c_str(), 0);
         },
         "cannot be opened: Permission denied", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zarn_test::TempDataDir dir;
        c.make(dir.file(zarn::DataFolderLock::kLockFileName));
        const std::string err = dir.file("stderr.txt");
        auto body = [&] {
            zarn::DataFolderLock lock;
            std::string message;
            const zarn::DataFolderLock::Result r = lock.Acquire(&message);
            std::fprintf(stderr, "%s\n", message.c_str());
            return r == zarn::DataFolderLock::kBlocked && !lock.Held() ? 0 : 10 + r;
        };
        const int rc = c.unprivileged ? AsOrdinaryUser(dir.path(), err, body) : body();
        if (!c.unprivileged)
            continue; // the message is checked below for the others
        const std::string lines = ReadText(err);
        ASSERT_EQ(rc, 0) << lines;
        EXPECT_NE(lines.find(c.said), std::string::npos) << lines;
    }
    zarn_test::TempDataDir dir;
    fs::create_directory(dir.file(zarn::DataFolderLock::kLockFileName));
    zarn::DataFolderLock lock;
    std::string message;
    EXPECT_EQ(lock.Acquire(&message), zarn::DataFolderLock::kBlocked);
    EXPECT_EQ(message, "cannot hold the data folder \"" + dir.path() + "\": \"" + dir.file("zarn.lock") +
                           "\" is a folder (move it away, then start the game again)");
}

// The data folder removed while the game runs: the next save makes it again and takes its lock
// first, so that no second game can start on it; when another game got there first, the save
// fails visibly instead.
TEST(PlayerFiles, RemovedFolderIsRetakenBeforeASave)
{
    zarn_test::TempDataDir dir;
    zarn::ResetRecordNotice();
    {
        zarn::DataFolderLock lock;
        ASSERT_EQ(lock.Acquire(nullptr), zarn::DataFolderLock::kAcquired);
        CGameData data;
        fs::remove_all(dir.path());
        EXPECT_FALSE(CGameData().LoadGameSetting()) << "reading does not make the folder again";
        EXPECT_FALSE(fs::exists(dir.path()));
        testing::internal::CaptureStderr();
        data.m_nWin = 4;
        data.SaveFreemodeData();
        zarn::FlushRecordSaves();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("was removed while the game ran: it is made again and held"), std::string::npos) << err;
        EXPECT_EQ(ReadBytes(dir.file("zarn_freemode_data.save")), Record({600, 600, 600, 600, 4, 0}));
        zarn::DataFolderLock second;
        EXPECT_EQ(second.Acquire(nullptr), zarn::DataFolderLock::kBusy) << "the made folder is held";

        // Removed again, and another game makes it and takes its lock before this one saves.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        const int other = ::open(dir.file("zarn.lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(other, 0);
        ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        testing::internal::CaptureStderr();
        data.m_nWin = 5;
        data.SaveFreemodeData();
        zarn::FlushRecordSaves();
        const std::string refused = testing::internal::GetCapturedStderr();
        EXPECT_NE(refused.find("another game now holds it"), std::string::npos) << refused;
        EXPECT_FALSE(fs::exists(dir.file("zarn_freemode_data.save"))) << "nothing written into the other's folder";
        close(other);
    }
    EXPECT_FALSE(zarn::DataFolderHeld());
}

// Temporaries left by killed saves are removed at start beside a link's target too.
TEST(PlayerFiles, StartRemovesTemporariesBesideALinksTarget)
{
    zarn_test::TempDataDir dir;
    fs::create_directory(dir.file("synced"));
    WriteFile(dir.file("synced/free.bin"), Record({1, 2, 3, 4, 5, 6}));
    fs::create_symlink("synced/free.bin", dir.file("zarn_freemode_data.save"));
    for (const char *t : {"free.bin.tmp.a1B2c3", "free.bin.tmp.XyZ123"})
        WriteFile(dir.file(std::string("synced/") + t), {1});
    WriteFile(dir.file("synced/other.bin.tmp.abcdef"), {2});
    WriteFile(dir.file("leaderboards.txt.tmp.1234567890"), {3});
    zarn::DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(nullptr), zarn::DataFolderLock::kAcquired);
    EXPECT_EQ(Named(dir.file("synced"), ""), (std::vector<std::string>{"free.bin", "other.bin.tmp.abcdef"}));
    EXPECT_FALSE(dir.exists("leaderboards.txt.tmp.1234567890")) << "the desktop host's temporaries too";
}

std::atomic<int> s_saves{0};
std::promise<void> *s_release = nullptr;
std::shared_future<void> s_released;

void CountSave()
{
    if (s_saves++ == 0 && s_release)
        s_released.wait(); // the writer waits here while the main thread queues more
}

// A dragged slider asks for a save per movement: saves of one file still waiting in the queue
// take the newest bytes instead of queuing one write each.
TEST(PlayerFiles, SavesOfOneFileWaitingInTheQueueAreOneWrite)
{
    zarn_test::TempDataDir dir;
    std::promise<void> release;
    s_release = &release;
    s_released = release.get_future().share();
    s_saves = 0;
    CWriter::SetSavedListener(CountSave);
    CGameData data;
    data.setVolume(0.0f); // written at once; the writer then waits in the listener
    while (s_saves == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 1; i <= 100; ++i)
        data.setVolume(i / 100.0f);
    release.set_value();
    zarn::FlushRecordSaves();
    CWriter::SetSavedListener(nullptr);
    s_release = nullptr;
    EXPECT_EQ(s_saves, 2) << "the first save, then the newest of the hundred";
    EXPECT_EQ(CGameData().getVolume(), 1.0f);
}

// Two live copies of the settings (a screen's and the shared one): each setter first takes in
// what the other saved, so the last save keeps both changes.
TEST(PlayerFiles, TwoLiveCopiesOfTheSettingsLoseNoChange)
{
    zarn_test::TempDataDir dir;
    CGameData table;
    CGameData menu;
    table.setSpeed(1.0f);
    menu.setVolume(0.25f);
    table.setAutoPass(true);
    menu.setFiveSameSuitCompareBySuit(true);
    CGameData reread;
    EXPECT_EQ(reread.getSpeed(), 1.0f) << "the table's change survives the menu's save";
    EXPECT_EQ(reread.getVolume(), 0.25f);
    EXPECT_TRUE(reread.isAutoPass());
    EXPECT_TRUE(reread.isFiveSameSuitCompareBySuit());
    EXPECT_EQ(ReadBytes(dir.file("zarn_setting.save")).size(), 20u);
}

// A save whose rename happened but whose folder could not be synced is a save: the line says so
// without "(the previous file is kept)", and the saved-listener hears it (the browser's copy).
TEST(PlayerFiles, FolderThatCannotBeSyncedStillCountsTheSave)
{
    zarn_test::TempDataDir dir;
    const std::string box = dir.file("box");
    fs::create_directory(box);
    chmod(box.c_str(), 0333); // no reading: the folder cannot be opened to be synced
    const std::string err = dir.file("stderr.txt");
    const int rc = AsOrdinaryUser(dir.path(), err, [&] {
        if (::open(box.c_str(), O_RDONLY | O_DIRECTORY) >= 0)
            return 77; // this account reads it anyway
        static int heard = 0;
        CWriter::SetSavedListener([] { ++heard; });
        setenv("ZARN_DATA_DIR", (box + "/").c_str(), 1);
        zarn::ResetRecordNotice();
        CGameData data;
        data.setLanguage(2);
        zarn::FlushRecordSaves();
        return heard == 1 ? 0 : 10;
    });
    const std::string lines = ReadText(err);
    if (rc == 77)
        GTEST_SKIP() << "this account can read a folder of mode 0333";
    ASSERT_EQ(rc, 0) << lines;
    chmod(box.c_str(), 0755);
    EXPECT_EQ(ReadBytes(box + "/zarn_setting.save").size(), 20u);
    EXPECT_NE(lines.find("saved \"" + box + "/zarn_setting.save\", but its folder could not be synced"),
              std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("the previous file is kept"), std::string::npos) << lines;
}

} // namespace
