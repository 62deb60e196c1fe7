/*
 * Carries one save from opening to replacement. Open turns a record file name into a path and
 * hands it to OpenPath, which starts the temporary file; the write methods only note their first
 * failure, and Close turns that note into the outcome. A non-null m_pFile means a save is in
 * progress, and Discard relies on it to know whether there is a temporary file to remove. All
 * writers share a single saved listener.
 */
#include "Writer.h"

#include "DataDir.h"
#include "RegularFile.h"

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

// Makes a rename in `dir` durable; filesystems that cannot sync a folder are not an error.
int SyncDirectory(const std::string &dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    // EINVAL and EROFS count as success here. The error is stored before close, which may change
    // errno.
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
    // A save still in progress on this writer is dropped, so one object can be reused for several
    // files.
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
    const std::string target = zarn::FinalLinkTarget(path);
    if (target.empty()) {
        Fail("cannot save \"" + path + "\": its link cannot be followed", errno);
        return false;
    }
    // Only a regular file is ever replaced: a pipe, a device or a folder in its place (or at the
    // end of its link) stays as it is.
    std::string what;
    if (!zarn::AbsentOrRegular(target, &what)) {
        m_sProblem = "cannot save \"" + path + "\": " + (target == path ? "it" : "its target \"" + target + "\"") +
                     " is " + what + " (left alone)";
        return false;
    }

    // The temporary file shares the target's folder because rename cannot cross filesystems.
    std::string pattern = target + ".tmp.XXXXXX";
    // mkstemp writes the chosen name into its argument, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        Fail("cannot save \"" + target + "\"", errno);
        return false;
    }
    FILE *f = fdopen(fd, "wb");
    if (!f) {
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
        // Later failures usually just follow from the first, so its errno is the one kept.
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
    // A failed write that left errno at 0 becomes EIO, so it cannot pass for success.
    int err = m_bFailed ? (m_nWriteError != 0 ? m_nWriteError : EIO) : 0;
    if (err == 0 && (std::fflush(m_pFile) != 0 || std::ferror(m_pFile)))
        err = errno != 0 ? errno : EIO;
    // The data must be on the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (err == 0 && fsync(fileno(m_pFile)) != 0)
        err = errno;
    // Runs even after an error, to release the stream, but an earlier error keeps precedence.
    if (std::fclose(m_pFile) != 0 && err == 0)
        err = errno;
    m_pFile = nullptr;
    if (err == 0 && std::rename(m_sTempPath.c_str(), m_sPath.c_str()) != 0)
        err = errno;
    if (err != 0) {
        std::remove(m_sTempPath.c_str());
        Fail("cannot save \"" + m_sPath + "\"", err);
    } else if (const int syncErr = SyncDirectory(zarn::FolderOf(m_sPath))) {
        // The file is replaced; only its place in the folder may not yet be on the disk.
        Fail("saved \"" + m_sPath + "\", but its folder could not be synced", syncErr);
    }
    m_sPath.clear();
    m_sTempPath.clear();
    // A failed folder sync leaves err at 0, so the listener is still called and the result is
    // true.
    if (err == 0 && s_savedListener)
        s_savedListener();
    return err == 0;
}

void CWriter::SetSavedListener(void (*listener)())
{
    s_savedListener = listener;
}

void CWriter::TellFolderChanged()
{
    if (s_savedListener)
        s_savedListener();
}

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
