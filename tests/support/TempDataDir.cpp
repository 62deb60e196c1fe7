/*
 * Points ZARN_DATA_DIR at a new directory for one test and undoes this at the end. The methods
 * that look into or write to the directory first call FlushRecordSaves, so a queued save can
 * neither be missed by a read nor land on top of bytes the test has just written. The variable is
 * shared by the whole process, so two of these objects must be destroyed in reverse order of
 * creation.
 */
#include "TempDataDir.h"

#include "RecordSaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <stdlib.h>

namespace zarn_test {

TempDataDir::TempDataDir() : m_hadPrevious(false)
{
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (base.empty())
        base = "/tmp";
    std::string pattern = base + "/zarn-data-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer with a closing
    // zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        ADD_FAILURE() << "cannot create a temporary directory from " << pattern;
    m_path = std::string(name.data()) + "/";

    if (const char *prev = std::getenv("ZARN_DATA_DIR")) {
        m_hadPrevious = true;
        m_previous = prev;
    }
    setenv("ZARN_DATA_DIR", m_path.c_str(), 1);
}

TempDataDir::~TempDataDir()
{
    // Has to come first: a save still in the queue must not run once the directory is gone.
    zarn::FlushRecordSaves();
    if (m_hadPrevious)
        setenv("ZARN_DATA_DIR", m_previous.c_str(), 1);
    else
        unsetenv("ZARN_DATA_DIR");
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

bool TempDataDir::exists(const std::string &name) const
{
    zarn::FlushRecordSaves();
    std::error_code ec;
    return std::filesystem::exists(file(name), ec);
}

std::vector<unsigned char> TempDataDir::read(const std::string &name) const
{
    zarn::FlushRecordSaves();
    std::ifstream in(file(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDataDir::write(const std::string &name, const std::vector<unsigned char> &bytes) const
{
    zarn::FlushRecordSaves();
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        ADD_FAILURE() << "cannot write " << file(name);
}

std::vector<std::string> TempDataDir::entries() const
{
    zarn::FlushRecordSaves();
    std::vector<std::string> names;
    std::error_code ec;
    // If the directory cannot be opened, ec is set and the loop runs over nothing, giving an empty
    // list.
    for (const auto &e : std::filesystem::directory_iterator(m_path, ec))
        names.push_back(e.path().filename().string());
    // The order of a directory listing is unspecified, so tests could not compare it unsorted.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zarn_test
