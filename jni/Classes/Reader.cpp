#include "Reader.h"

#include "DataDir.h"

#include <sys/stat.h>

CReader::CReader() : m_pFile(nullptr) {}

CReader::~CReader()
{
    Close();
}

bool CReader::Open(const std::string &fileName)
{
    Close();
    std::string path = zarn::WritablePath(fileName);
    if (path.empty())
        return false;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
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
