// A fresh temporary directory set as ZARN_DATA_DIR for the lifetime of the object; the
// previous value is restored and the directory removed afterwards. Every look at the folder
// first waits for the queued record saves.
#ifndef ZARN_TEST_TEMP_DATA_DIR_H
#define ZARN_TEST_TEMP_DATA_DIR_H

#include <cstddef>
#include <string>
#include <vector>

namespace zarn_test {

class TempDataDir
{
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir &) = delete;
    TempDataDir &operator=(const TempDataDir &) = delete;

    // The directory, ending with '/'.
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + name; }

    bool exists(const std::string &name) const;
    // The file's bytes; empty when missing.
    std::vector<unsigned char> read(const std::string &name) const;
    void write(const std::string &name, const std::vector<unsigned char> &bytes) const;
    // Names of every entry in the directory, sorted.
    std::vector<std::string> entries() const;

private:
    std::string m_path;
    std::string m_previous;
    bool m_hadPrevious;
};

} // namespace zarn_test

#endif
