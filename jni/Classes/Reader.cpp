/*
 * Opens a record file, reads raw bytes from it and keeps the reason when opening fails. Open first
 * drops the stream and the findings of an earlier call, so one object can be used again, and reads
 * give 0 while no stream is held.
 */
#include "Reader.h"

#include "DataDir.h"
#include "RegularFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

CReader::CReader() : m_pFile(nullptr), m_bMissing(false) {}

CReader::~CReader()
{
    Close();
}

bool CReader::Open(const std::string &fileName)
{
    Close();
    m_bMissing = false;
    m_sProblem.clear();
    std::string problem;
    const std::string path = zarn::WritablePath(fileName, &problem);
    if (path.empty()) {
        m_sProblem = "cannot read \"" + fileName + "\": " + (problem.empty() ? "not a record file name" : problem);
        return false;
    }
    const int fd = zarn::OpenRegularFileForReading(path);
    if (fd < 0) {
        // Copied at once, because building the message can change errno.
        const int err = errno;
        m_bMissing = err == ENOENT;
        m_sProblem = "cannot read \"" + path + "\": " +
                     (err == EINVAL ? std::string("it is not a regular file") : std::string(std::strerror(err)));
        return false;
    }
    // On success the stream takes over fd and Close ends both. On failure fd still has to be
    // closed here, after errno has been read.
    FILE *f = fdopen(fd, "rb");
    if (!f) {
        m_sProblem = "cannot read \"" + path + "\": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_pFile = f;
    return true;
}

size_t CReader::ReadInt(int32_t *value)
{
    return ReadData(value, sizeof *value);
}

size_t CReader::ReadData(void *data, size_t length)
{
    if (!m_pFile)
        return 0;
    // Byte-wise, so that a short read leaves defined bytes.
    return std::fread(data, 1, length, m_pFile) == length ? 1 : 0;
}

void CReader::Close()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}
