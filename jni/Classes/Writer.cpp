#include "Writer.h"

#include "DataDir.h"

#include <cstdio>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

CWriter::CWriter() : m_pFile(nullptr), m_bFailed(false) {}

CWriter::~CWriter()
{
    Discard();
}

bool CWriter::Open(const std::string &fileName)
{
    Discard();
    std::string path = zarn::WritablePath(fileName);
    if (path.empty())
        return false;

    std::string pattern = path + ".tmp.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        std::remove(name.data());
        return false;
    }
    m_pFile = f;
    m_sPath = path;
    m_sTempPath = name.data();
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
        m_bFailed = true;
        return 0;
    }
    return 1;
}

bool CWriter::Close()
{
    if (!m_pFile)
        return false;
    bool ok = !m_bFailed && std::fflush(m_pFile) == 0 && !std::ferror(m_pFile) && fsync(fileno(m_pFile)) == 0;
    ok = (std::fclose(m_pFile) == 0) && ok;
    m_pFile = nullptr;
    if (ok)
        ok = std::rename(m_sTempPath.c_str(), m_sPath.c_str()) == 0;
    if (!ok)
        std::remove(m_sTempPath.c_str());
    m_sPath.clear();
    m_sTempPath.clear();
    return ok;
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
