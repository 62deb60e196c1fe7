#include "OwnFiles.h"

#include "DataDir.h"
#include "RecordSaves.h"
#include "RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zarn {
namespace {

struct Marks
{
    std::set<std::string> unreadable; // file names to keep aside before their next save
    std::set<std::string> printed;
};

Marks &TheMarks()
{
    static Marks *marks = new Marks(); // outlives static destructors
    return *marks;
}

std::string KeptAsideName(const std::string &path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".unreadable-" + stamp;
}

// The whole regular file at `path` when it holds at most `maxBytes`: 0, or the errno (ENOENT when
// it is missing; EFBIG when it is larger) with *why.
int ReadBounded(const std::string &path, size_t maxBytes, std::string &text, std::string *why)
{
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0) {
        const int err = errno;
        *why = std::strerror(err);
        return err;
    }
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
        *why = std::strerror(err);
    } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        err = EFBIG;
        *why = "larger than " + std::to_string(maxBytes) + " bytes";
    }
    char chunk[4096];
    while (err == 0) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            *why = std::strerror(err);
            break;
        }
        text.append(chunk, static_cast<size_t>(n));
        if (text.size() > maxBytes) { // grew while read
            err = EFBIG;
            *why = "larger than " + std::to_string(maxBytes) + " bytes";
        }
    }
    ::close(fd);
    return err;
}

} // namespace

SOwnFileRead ReadOwnFile(const std::string &fileName, size_t maxBytes)
{
    SOwnFileRead out;
    FlushRecordSaves(); // the file as last saved
    std::string problem;
    out.path = WritablePath(fileName, &problem);
    if (out.path.empty()) {
        out.status = SOwnFileRead::kMissing; // no folder: nothing to read, nothing to keep aside
        return out;
    }
    std::string why;
    const int result = ReadBounded(out.path, maxBytes, out.text, &why);
    if (result == ENOENT) {
        out.status = SOwnFileRead::kMissing;
        return out;
    }
    if (result != 0) {
        out.status = SOwnFileRead::kUnreadable;
        out.problem = "cannot read \"" + out.path + "\": " + why;
        out.text.clear();
        TheMarks().unreadable.insert(fileName);
        return out;
    }
    out.status = SOwnFileRead::kRead;
    return out;
}

void MarkOwnFileUnreadable(const std::string &fileName, const std::string &)
{
    TheMarks().unreadable.insert(fileName);
}

void ReportOwnFileProblem(const std::string &line)
{
    if (TheMarks().printed.insert(line).second) {
        std::fprintf(stderr, "zarn: %s\n", line.c_str());
        std::fflush(stderr);
    }
}

bool SaveOwnFile(const std::string &fileName, const std::string &text)
{
    Marks &marks = TheMarks();
    if (marks.unreadable.count(fileName)) {
        const std::string path = WritablePath(fileName);
        if (!path.empty()) {
            FlushRecordSaves(); // no queued save of it may land after the move
            const std::string aside = KeptAsideName(path);
            if (std::rename(path.c_str(), aside.c_str()) == 0) {
                ReportOwnFileProblem("kept the unreadable \"" + path + "\" aside as \"" + aside + "\"");
            } else if (errno != ENOENT) {
                ReportOwnFileProblem("cannot keep the unreadable \"" + path + "\" aside (" + std::strerror(errno) +
                                     "); it is not replaced");
                return false;
            }
        }
        marks.unreadable.erase(fileName);
    }
    SaveRecordFile(fileName, std::vector<unsigned char>(text.begin(), text.end()));
    return true;
}

void ForgetOwnFileMarks()
{
    TheMarks() = Marks();
}

} // namespace zarn
