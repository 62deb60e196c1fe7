// A copy of the packaged asset folder, searched first ($ZARN_ASSETS_DIR) for the lifetime of
// the object, in which a test damages one file the way a broken disk or download would.
#ifndef ZARN_TEST_DAMAGED_ASSETS_H
#define ZARN_TEST_DAMAGED_ASSETS_H

#include <string>

namespace zarn_test {

enum class Damage {
    Empty,  // 0 bytes
    Half,   // the first half of the file
    Random, // as many random bytes as the file had
};

const char *DamageName(Damage d);

class DamagedAssets
{
public:
    DamagedAssets();
    ~DamagedAssets();
    DamagedAssets(const DamagedAssets &) = delete;
    DamagedAssets &operator=(const DamagedAssets &) = delete;

    // The folder, ending with '/'.
    const std::string &path() const { return m_path; }
    void damage(const std::string &name, Damage how) const;
    void remove(const std::string &name) const;
    void write(const std::string &name, const std::string &bytes) const;
    std::string read(const std::string &name) const;

private:
    std::string m_path;
    std::string m_previous;
    bool m_hadPrevious = false;
};

} // namespace zarn_test

#endif
