// The writable directory, CWriter and CReader on real files.
#include "DataDir.h"
#include "Reader.h"
#include "TempDataDir.h"
#include "Writer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Sets (or unsets, with nullopt) an environment variable and restores it afterwards.
class EnvGuard
{
public:
    // A value of nullopt removes the variable, while an empty string sets it to empty. The two are
    // separate cases for the code under test, so they must not be merged here.
    EnvGuard(const char *name, std::optional<std::string> value) : m_name(name)
    {
        // Copied into a string before the change below, because setenv and unsetenv may invalidate
        // the pointer getenv returned. If the variable was unset, m_old stays empty and the
        // destructor unsets it again.
        if (const char *v = std::getenv(name))
            m_old = v;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvGuard()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Not copied, so the name must outlive the guard; the tests pass string literals.
    const char *m_name;
    std::optional<std::string> m_old;
};

// Runs `body` in a child process and returns its exit status (-1 if it did not exit normally).
template <typename F>
int InChild(F body)
{
    pid_t pid = fork();
    if (pid == 0) {
        // A body may end the child itself with its own _exit code; one that simply returns gives
        // 0. Leaving through _exit keeps the child from running the parent's remaining tests, exit
        // handlers and the destructors of objects it inherited.
        body();
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The count from WriteData is dropped, so a failed write has to show in the result of Close.
// FailedWriteKeepsOldFileAndRemovesTemporary depends on that.
bool WriteRecord(const std::string &name, const Bytes &bytes)
{
    CWriter w;
    if (!w.Open(name))
        return false;
    w.WriteData(bytes.data(), bytes.size());
    return w.Close();
}

// ---------------------------------------------------------------------------------------------

struct DirCase
{
    const char *why;
    std::optional<std::string> zarnDataDir; // relative to the scratch root; "" = set but empty
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected; // relative to the scratch root
};

TEST(WritableDirectory, ChoosesByEnvironmentAndCreatesIt)
{
    const DirCase cases[] = {
        {"override wins over everything", "over", "xdg", "home", "over/"},
        {"override keeps a trailing slash single", "over/", std::nullopt, "home", "over/"},
        {"override is created with its parents", "a/b/c", std::nullopt, "home", "a/b/c/"},
        {"empty override counts as unset", "", "xdg", "home", "xdg/zarn/"},
        {"XDG data home gets a zarn folder", std::nullopt, "xdg", "home", "xdg/zarn/"},
        {"relative XDG data home is ignored", std::nullopt, "@relative", "home", "home/.local/share/zarn/"},
        {"home fallback", std::nullopt, std::nullopt, "home", "home/.local/share/zarn/"},
    };
    for (const DirCase &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh root per row, so a folder created by one row cannot satisfy the next. The guards
        // below are built later and therefore destroyed first, restoring the environment while the
        // scratch folder still exists.
        zarn_test::TempDataDir scratch; // root for this row; its own ZARN_DATA_DIR is replaced below
        const std::string root = scratch.path();
        // Unset and empty values pass through unchanged. A leading '@' is dropped and the rest
        // stays relative, so "@relative" becomes "relative", while "xdg" becomes the root followed
        // by "xdg".
        auto rooted = [&](const std::optional<std::string> &v) -> std::optional<std::string> {
            if (!v || v->empty())
                return v;
            if ((*v)[0] == '@')
                return v->substr(1);
            return root + *v;
        };
        EnvGuard a("ZARN_DATA_DIR", rooted(c.zarnDataDir));
        EnvGuard b("XDG_DATA_HOME", rooted(c.xdgDataHome));
        EnvGuard h("HOME", rooted(c.home));
        std::string dir = zarn::WritableDirectory();
        // Compared as text, so exactly one trailing slash is required: "over" and "over/" must
        // both give "over/".
        EXPECT_EQ(dir, root + c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(dir));
    }
}

TEST(WritableDirectory, UnusableDirectoryGivesEmptyPathAndSkipsFiles)
{
    zarn_test::TempDataDir scratch;
    scratch.write("plain", {1, 2, 3});
    // The first path is itself a regular file and the second would need a folder beneath that
    // file, so neither can be created as a directory.
    for (const std::string &bad : {scratch.file("plain"), scratch.file("plain/sub")}) {
        SCOPED_TRACE(bad);
        EnvGuard g("ZARN_DATA_DIR", bad);
        EXPECT_EQ(zarn::WritableDirectory(), "");
        EXPECT_EQ(zarn::WritablePath("zarn_setting.save"), "");
        CWriter w;
        EXPECT_FALSE(w.Open("zarn_setting.save"));
        // After a failed Open the writer must still accept calls: writes count 0 and Close reports
        // false.
        EXPECT_EQ(w.WriteInt(1), 0u);
        EXPECT_FALSE(w.Close());
        CReader r;
        EXPECT_FALSE(r.Open("zarn_setting.save"));
    }
    EXPECT_EQ(scratch.read("plain"), (Bytes{1, 2, 3}));
}

TEST(WritableDirectory, OnlyPlainFileNamesMakePaths)
{
    zarn_test::TempDataDir dir;
    EXPECT_EQ(zarn::WritablePath("zarn_setting.save"), dir.file("zarn_setting.save"));
    for (const char *bad : {"", ".", "..", "../x", "sub/x", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(zarn::WritablePath(bad), "");
        CWriter w;
        EXPECT_FALSE(w.Open(bad));
    }
}

// ---------------------------------------------------------------------------------------------

TEST(WriterReader, RoundTripInLittleEndianWithCounts)
{
    zarn_test::TempDataDir dir;
    CWriter w;
    ASSERT_TRUE(w.Open("f.save"));
    // The counts are whole items, not bytes: a four-byte int gives 1, and so does the three-byte
    // block below.
    EXPECT_EQ(w.WriteInt(1), 1u);
    EXPECT_EQ(w.WriteInt(-2), 1u);
    const unsigned char block[3] = {0xAB, 0x00, 0xFF};
    EXPECT_EQ(w.WriteData(block, sizeof block), 1u);
    EXPECT_TRUE(w.Close());
    // -2 is 0xFFFFFFFE, stored low byte first as FE FF FF FF. With the 1 before it and the block
    // after it, the file has 4 + 4 + 3 = 11 bytes.
    EXPECT_EQ(dir.read("f.save"), (Bytes{1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xAB, 0x00, 0xFF}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"f.save"}); // no temporary left

    CReader r;
    ASSERT_TRUE(r.Open("f.save"));
    int32_t a = 0, b = 0;
    EXPECT_EQ(r.ReadInt(&a), 1u);
    EXPECT_EQ(r.ReadInt(&b), 1u);
    // Filled with 9 so that bytes the short read leaves alone can be recognised.
    unsigned char got[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(r.ReadData(got, sizeof got), 0u); // only 3 bytes left
    r.Close();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(Bytes(got, got + 5), (Bytes{0xAB, 0x00, 0xFF, 9, 9})); // short read fills the front only
}

TEST(WriterReader, ReaderRefusesMissingFilesAndDirectories)
{
    zarn_test::TempDataDir dir;
    std::filesystem::create_directory(dir.file("adir"));
    CReader r;
    EXPECT_FALSE(r.Open("missing.save"));
    EXPECT_FALSE(r.Open("adir"));
    int32_t v = 7;
    // With no stream open, a read returns 0 and leaves the caller's variable as it was.
    EXPECT_EQ(r.ReadInt(&v), 0u);
    EXPECT_EQ(v, 7);
    r.Close(); // harmless without a stream
}

namespace {
int g_savesHeard = 0;
void HearSave()
{
    ++g_savesHeard;
}
} // namespace

// The browser host flushes its stored folder after each save: told of replaced files only.
TEST(WriterReader, SavedListenerHearsEachReplacedFileOnly)
{
    zarn_test::TempDataDir dir;
    g_savesHeard = 0;
    CWriter::SetSavedListener(HearSave);
    EXPECT_TRUE(WriteRecord("a.save", {1}));
    EXPECT_TRUE(WriteRecord("a.save", {2}));
    std::filesystem::create_directory(dir.file("adir.save"));
    // The entry inside makes the folder non-empty, so it cannot be replaced as an empty one could.
    std::filesystem::create_directory(dir.file("adir.save") + "/inside");
    EXPECT_FALSE(WriteRecord("adir.save", {3})) << "a folder in place of the record";
    // The listener is static and would otherwise stay set for later tests. The save after this
    // must go unheard, leaving 2: the first two saves count, the failed one does not.
    CWriter::SetSavedListener(nullptr);
    EXPECT_TRUE(WriteRecord("a.save", {4}));
    EXPECT_EQ(g_savesHeard, 2);
}

TEST(WriterReader, SaveReplacesOldFileWhole)
{
    zarn_test::TempDataDir dir;
    // Longer than the new record, so overwriting in place without truncating would leave 98 old
    // bytes behind.
    dir.write("f.save", Bytes(100, 0x55));
    ASSERT_TRUE(WriteRecord("f.save", {1, 2}));
    EXPECT_EQ(dir.read("f.save"), (Bytes{1, 2}));
}

// A save stopped before Close (the process dies) leaves the previous file as it was.
TEST(WriterReader, InterruptedSaveKeepsOldFile)
{
    zarn_test::TempDataDir dir;
    const Bytes old = {1, 0, 0, 0, 7, 7, 7, 7};
    dir.write("f.save", old);
    int rc = InChild([] {
        CWriter w;
        if (!w.Open("f.save"))
            _exit(3);
        w.WriteInt(1);
        w.WriteInt(99);
        // Pushes out anything still in stdio buffers, so the old file is not kept merely because
        // the new bytes never left memory.
        std::fflush(nullptr);
        _exit(0); // no Close, no destructor
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(dir.read("f.save"), old);
    CReader r;
    ASSERT_TRUE(r.Open("f.save"));
    int32_t v[2] = {0, 0};
    r.ReadData(v, sizeof v);
    // Four bytes of 7 from the old record; 99 here would mean the unfinished save had got through.
    EXPECT_EQ(v[1], 0x07070707);
}

// A write that fails (here: the file-size limit) leaves the old file and no temporary.
TEST(WriterReader, FailedWriteKeepsOldFileAndRemovesTemporary)
{
    zarn_test::TempDataDir dir;
    const Bytes old(28, 0x11);
    dir.write("f.save", old);
    int rc = InChild([] {
        // By default this signal kills the process when the limit is passed. Ignored, it lets the
        // write fail with an error that the writer can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Ten bytes is less than the 28-byte record, so the save cannot complete. The limit is set
        // in the child only, which leaves the test process unrestricted.
        rlimit lim{10, 10};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0)
            _exit(3);
        // Inverted on purpose: a save that claims success exits 1, a reported failure exits 0.
        _exit(WriteRecord("f.save", Bytes(28, 0x22)) ? 1 : 0);
    });
    ASSERT_EQ(rc, 0) << "the failed save must report failure";
    EXPECT_EQ(dir.read("f.save"), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"f.save"});
}

TEST(WriterReader, WriterDestroyedWithoutCloseDiscards)
{
    zarn_test::TempDataDir dir;
    dir.write("f.save", {5});
    {
        // The inner scope runs the destructor before the checks below look at the folder.
        CWriter w;
        ASSERT_TRUE(w.Open("f.save"));
        w.WriteInt(1);
    }
    EXPECT_EQ(dir.read("f.save"), (Bytes{5}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"f.save"});
}

TEST(WriterReader, FirstSaveCreatesFileReadableByOwner)
{
    zarn_test::TempDataDir dir;
    ASSERT_TRUE(WriteRecord("new.save", {1}));
    auto perms = std::filesystem::status(dir.file("new.save")).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

} // namespace
