/*
 * Saves go through one stdio stream at a time, and a non-null m_pFile marks a save as in progress.
 * Open turns a record name into a full path and hands it to OpenPath, which settles the real
 * target and creates the temporary. The write calls fill it, then Close commits it or Discard
 * drops it. A failed write is remembered and makes Close refuse the commit, so a caller may ignore
 * the single write results and check Close alone.
 */
#include "Writer.h"

#include "DataDir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinkHops = 40;

std::string DirectoryOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save of `path` replaces: `path` itself, or the final target of the chain of
// symbolic links starting there (which may not exist yet). Empty with errno set on a loop or
// an unreadable link.
std::string FinalTarget(const std::string &path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        // A missing file fails lstat and is returned as it stands, so a first save, or a link to a
        // file not yet created, still gets a target.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n < 0)
            return std::string();
        const std::string target(buffer.data(), static_cast<size_t>(n));
        // A relative link counts from the folder holding the link: /a/rec pointing to ../b/rec
        // becomes /a/../b/rec.
        current = target[0] == '/' ? target : DirectoryOf(current) + "/" + target;
    }
    errno = ELOOP;
    return std::string();
}

// Makes a rename in `dir` durable; filesystems that cannot sync a folder are not an error.
int SyncDirectory(const std::string &dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        err = errno;
    ::close(fd);
    return err;
}

} // namespace

CWriter::CWriter() : m_pFile(nullptr), m_nWriteError(0), m_bFailed(false) {}

CWriter::~CWriter()
{
    Discard();
}

void CWriter::Fail(const std::string &what, int err)
{
    m_sProblem = what + ": " + std::strerror(err);
}

bool CWriter::Open(const std::string &fileName)
{
    Discard();
    m_sProblem.clear();
    std::string problem;
    const std::string path = zarn::WritablePath(fileName, &problem);
    if (path.empty()) {
        m_sProblem = "cannot save \"" + fileName + "\": " + (problem.empty() ? "not a record file name" : problem);
        return false;
    }
    return OpenPath(path);
}

bool CWriter::OpenPath(const std::string &path)
{
    Discard();
    m_sProblem.clear();
    const std::string target = FinalTarget(path);
    if (target.empty()) {
        Fail("cannot save \"" + path + "\": its link cannot be followed", errno);
        return false;
    }

    // The temporary sits in the target's own folder because rename cannot cross filesystems.
    std::string pattern = target + ".tmp.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        Fail("cannot save \"" + target + "\"", errno);
        return false;
    }
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        // The reason is recorded before the cleanup, as close and remove may overwrite errno.
        Fail("cannot save \"" + target + "\"", errno);
        close(fd);
        std::remove(name.data());
        return false;
    }
    m_pFile = f;
    m_sPath = target;
    m_sTempPath = name.data();
    m_nWriteError = 0;
    m_bFailed = false;
    return true;
}

size_t CWriter::WriteInt(int32_t value)
{
    return WriteData(&value, sizeof value);
}

size_t CWriter::WriteData(const void *data, size_t length)
{
    if (!m_pFile)
        return 0;
    if (std::fwrite(data, 1, length, m_pFile) != length) {
        // Later failures do not replace the errno of the first one.
        if (!m_bFailed)
            m_nWriteError = errno;
        m_bFailed = true;
        return 0;
    }
    return 1;
}

namespace {
void (*s_savedListener)() = nullptr;
}

bool CWriter::Close()
{
    if (!m_pFile)
        return false;
    // EIO stands in when errno was 0, so that a failed write cannot pass as success.
    int err = m_bFailed ? (m_nWriteError != 0 ? m_nWriteError : EIO) : 0;
    if (err == 0 && (std::fflush(m_pFile) != 0 || std::ferror(m_pFile)))
        err = errno != 0 ? errno : EIO;
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an empty or partial file.
    if (err == 0 && fsync(fileno(m_pFile)) != 0)
        err = errno;
    // The stream is closed even after an error, but an earlier error keeps precedence.
    if (std::fclose(m_pFile) != 0 && err == 0)
        err = errno;
    m_pFile = nullptr;
    if (err == 0 && std::rename(m_sTempPath.c_str(), m_sPath.c_str()) != 0)
        err = errno;
    if (err != 0) {
        std::remove(m_sTempPath.c_str());
        Fail("cannot save \"" + m_sPath + "\"", err);
    } else if (const int syncErr = SyncDirectory(DirectoryOf(m_sPath))) {
        err = syncErr;
        Fail("saved \"" + m_sPath + "\", but its folder could not be synced", err);
    }
    m_sPath.clear();
    m_sTempPath.clear();
    if (err == 0 && s_savedListener)
        s_savedListener();
    return err == 0;
}

void CWriter::SetSavedListener(void (*listener)())
{
    s_savedListener = listener;
}

// Does nothing when no stream is open, so Open and OpenPath can both call it, and the destructor
// removes no file after a Close.
void CWriter::Discard()
{
    if (!m_pFile)
        return;
    std::fclose(m_pFile);
    m_pFile = nullptr;
    std::remove(m_sTempPath.c_str());
    m_sPath.clear();
    m_sTempPath.clear();
}
