/*
 * Opens one record file through the regular-file check and wraps its descriptor in a stdio stream,
 * which the read calls use until Close or the next Open. A failed Open leaves no stream, so later
 * reads return 0, and the reason stays behind as text for the caller.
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
    m_sReason.clear();
    std::string problem;
    const std::string path = zarn::WritablePath(fileName, &problem);
    m_sPath = path;
    if (path.empty()) {
        m_sProblem = "cannot read \"" + fileName + "\": " + (problem.empty() ? "not a record file name" : problem);
        return false;
    }
    const int fd = zarn::OpenRegularFileForReading(path, kMaxFileBytes);
    if (fd < 0) {
        // Saved before the string work below, which may overwrite errno.
        const int err = errno;
        m_bMissing = err == ENOENT;
        m_sReason = zarn::OpenProblem(err, kMaxFileBytes);
        m_sProblem = "cannot read \"" + path + "\": " + m_sReason;
        return false;
    }
    FILE *f = fdopen(fd, "rb");
    if (!f) {
        m_sReason = std::strerror(errno);
        m_sProblem = "cannot read \"" + path + "\": " + m_sReason;
        ::close(fd);
        return false;
    }
    // From here the stream owns fd, and the fclose in Close releases both.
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

bool CReader::ReadFailed() const
{
    // False without a stream, so it has to be asked before Close.
    return m_pFile && std::ferror(m_pFile);
}
