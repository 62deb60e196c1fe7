/*
 * Opens a path without blocking, accepts it only when the descriptor is a regular file, then
 * returns it to blocking mode; the whole-file reader builds on that and collects chunks of up to
 * 4096 bytes until end of file.
 */
#include "RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {

int OpenRegularFileForReading(const std::string &path)
{
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    int err = 0;
    // The type is checked on the open descriptor, so a path replaced meanwhile cannot make the
    // check and the reads see different files.
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (err != 0) {
        ::close(fd);
        // close() may overwrite errno, so the saved cause is put back last.
        errno = err;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string &path, std::vector<unsigned char> &bytes)
{
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0)
        return false;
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
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    bytes.swap(out);
    return true;
}

} // namespace zarn
