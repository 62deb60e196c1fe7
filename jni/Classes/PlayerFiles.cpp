/*
 * Reads files from the data folder and remembers, in one mutex-guarded table for the whole
 * process, which of them could not be used. ReadPlayerFile adds a mark when a read fails, and a
 * caller whose parsing fails can add one through MarkUnreadable. Before a save,
 * KeepAsideBeforeSave looks up the same path, renames a marked file and removes the mark. The
 * table lives in memory, so marks end with the process.
 */
#include "PlayerFiles.h"

#include "DataDir.h"
#include "RecordNotice.h"
#include "RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include <sys/stat.h>

namespace zarn {
namespace {

struct Marks
{
    std::mutex mutex;
    std::map<std::string, std::string> why; // by the file's final path
};

Marks &TheMarks()
{
    static Marks *marks = new Marks(); // outlives static destructors
    return *marks;
}

// The file a save of `path` replaces, or `path` when its links cannot be followed.
std::string Key(const std::string &path)
{
    // Marks are filed under the resolved path, so one set through a link is found by a save that
    // names the target directly.
    const std::string target = FinalLinkTarget(path);
    return target.empty() ? path : target;
}

// lstat looks at the link itself, so a link that points nowhere still counts as an existing name.
bool Exists(const std::string &path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

PlayerFileRead ReadPlayerFile(const std::string &fileName, size_t maxBytes)
{
    PlayerFileRead out;
    std::string problem;
    out.path = WritablePath(fileName, &problem);
    if (out.path.empty()) {
        out.status = PlayerFileRead::kUnreadable;
        out.problem = "cannot read \"" + fileName + "\": " + (problem.empty() ? "not a file name" : problem);
        return out;
    }
    if (ReadRegularFile(out.path, out.bytes, maxBytes)) {
        out.status = PlayerFileRead::kRead;
        return out;
    }
    // Copied at once, because the string work below may change errno.
    const int err = errno;
    // A missing file gets no mark, since a save has nothing to lose there.
    if (err == ENOENT) {
        out.status = PlayerFileRead::kMissing;
        return out;
    }
    out.status = PlayerFileRead::kUnreadable;
    const std::string why = OpenProblem(err, maxBytes);
    out.problem = "cannot read \"" + out.path + "\": " + why;
    MarkUnreadable(out.path, why);
    return out;
}

void MarkUnreadable(const std::string &path, const std::string &why)
{
    Marks &m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.why[Key(path)] = why;
}

bool IsMarkedUnreadable(const std::string &path)
{
    Marks &m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    return m.why.count(Key(path)) > 0;
}

std::string KeptAsideName(const std::string &path, std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".unreadable-" + stamp;
}

bool KeepAsideBeforeSave(const std::string &path, std::string *problem)
{
    const std::string key = Key(path);
    Marks &m = TheMarks();
    std::unique_lock<std::mutex> lock(m.mutex);
    const auto it = m.why.find(key);
    if (it == m.why.end())
        return true;
    std::string what;
    // Something other than a regular file is not renamed; the mark stays, so the next save is
    // refused as well.
    if (!AbsentOrRegular(key, &what)) {
        if (problem)
            *problem = "\"" + key + "\" is " + what + " (left alone)";
        return false;
    }
    if (!Exists(key)) { // gone since it was read: nothing to keep
        m.why.erase(it);
        return true;
    }
    // A second file kept within the same second gets "-2", then "-3", up to "-99". The check
    // matters because rename silently replaces an existing file.
    std::string aside = KeptAsideName(key, std::time(nullptr));
    for (int n = 2; Exists(aside) && n < 100; ++n)
        aside = KeptAsideName(key, std::time(nullptr)) + "-" + std::to_string(n);
    if (Exists(aside) || std::rename(key.c_str(), aside.c_str()) != 0) {
        if (problem)
            *problem = "cannot keep the unreadable \"" + key + "\" aside: " +
                       (Exists(aside) ? std::string("too many kept already") : std::string(std::strerror(errno)));
        return false;
    }
    // Copied before the erase, which destroys the string the iterator refers to.
    const std::string why = it->second;
    m.why.erase(it);
    lock.unlock(); // the notice's screen may read files
    ReportKeptAside("\"" + key + "\" could not be read (" + why + "); it is kept as \"" + aside + "\"");
    return true;
}

const std::vector<std::string> &OwnFileNames()
{
    static const std::vector<std::string> names = {
        "zarn_setting.save",         "zarn_freemode_data.save", "zarn_chipmode_data.save", "zarn_desktop.prefs",
        "leaderboards.txt",          "zarn_options.txt",        "zarn_statistics.txt",     "zarn_chip_match.txt",
        "zarn_deal_in_progress.txt", "zarn_level.prefs"};
    return names;
}

void ForgetUnreadableFiles()
{
    Marks &m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.why.clear();
}

} // namespace zarn
