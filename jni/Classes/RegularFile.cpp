/*
 * Checks what stands at a path before its bytes are used, and follows links by hand where a save
 * needs the name of the target. The type and size checks run on the open descriptor, not on the
 * path, so they describe the very file that will be read. ReadRegularFile builds on that and
 * checks the size again as the bytes come in. The reading calls report failure through errno.
 */
#include "RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {
namespace {

constexpr int kMaxLinkHops = 40;

const char *KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

} // namespace

int OpenRegularFileForReading(const std::string &path, size_t maxBytes)
{
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (maxBytes != kAnySize && static_cast<unsigned long long>(st.st_size) > maxBytes)
        err = EFBIG;
    if (err != 0) {
        ::close(fd);
        // close may change errno, so the saved cause is put back after it.
        errno = err;
        return -1;
    }
    // The flag was needed for the open alone; callers get an ordinary blocking descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string &path, std::vector<unsigned char> &bytes, size_t maxBytes)
{
    const int fd = OpenRegularFileForReading(path, maxBytes);
    if (fd < 0)
        return false;
    // Collected apart, so that bytes keeps its old content on every failure.
    std::vector<unsigned char> out;
    unsigned char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        // Exactly maxBytes passes: with a limit of 65536 and 65536 bytes already held, one more
        // byte fails with EFBIG.
        if (maxBytes != kAnySize && out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd); // it grew while read
            errno = EFBIG;
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    bytes.swap(out);
    return true;
}

std::string OpenProblem(int err, size_t maxBytes)
{
    // The open above sets EINVAL itself for a pipe, socket or device, so the system's text would
    // not explain it.
    if (err == EINVAL)
        return "it is not a regular file";
    if (err == EFBIG && maxBytes != kAnySize)
        return "it is larger than " + std::to_string(maxBytes) + " bytes";
    return std::strerror(err);
}

std::string FolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a/b" gives "/a" and "/a" gives "/"; without the zero case the latter would be empty.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FinalLinkTarget(const std::string &path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        // A failed lstat also ends the walk, so a name that does not exist yet is returned as the
        // file to create.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return std::string();
        // readlink writes no terminating null, so n bounds the text; n above 0 also makes
        // target[0] valid.
        const std::string target(buffer.data(), static_cast<size_t>(n));
        // A relative target counts from the link's own folder: /data/a naming sub/b becomes
        // /data/sub/b.
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    // Reached once 40 links were followed, whether they form a circle or just a longer chain.
    errno = ELOOP;
    return std::string();
}

bool AbsentOrRegular(const std::string &path, std::string *what)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return true; // nothing there (or a dangling link, whose target a save creates)
        if (what)
            *what = std::string("out of reach (") + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISREG(st.st_mode))
        return true;
    if (what)
        *what = KindOf(st.st_mode);
    return false;
}

} // namespace zarn
