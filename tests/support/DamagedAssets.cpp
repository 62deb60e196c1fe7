/*
 * Gives a test its own copy of the packaged assets and points ZARN_ASSETS_DIR at it, so files can
 * be spoiled without touching the originals. The constructor makes the copy before it sets the
 * variable, and the destructor puts the variable back before it deletes the copy. The variable
 * belongs to the whole process, so nested objects must end in reverse order of creation.
 */
#include "DamagedAssets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace zarn_test {

namespace fs = std::filesystem;

const char *DamageName(Damage d)
{
    switch (d) {
    case Damage::Empty:
        return "0 bytes";
    case Damage::Half:
        return "half a file";
    case Damage::Random:
        return "random bytes";
    }
    return "?";
}

DamagedAssets::DamagedAssets()
{
    char tmpl[] = "/tmp/zarn_damaged_assets_XXXXXX";
    const char *made = mkdtemp(tmpl);
    if (!made)
        throw std::runtime_error("cannot make a temporary asset folder");
    m_path = std::string(made) + "/";
    fs::copy(ZARN_PACKAGED_ASSETS_DIR, m_path, fs::copy_options::recursive);
    if (const char *old = std::getenv("ZARN_ASSETS_DIR")) {
        m_hadPrevious = true;
        // Copied into a string, because the setenv below may invalidate the pointer from getenv.
        m_previous = old;
    }
    setenv("ZARN_ASSETS_DIR", m_path.c_str(), 1);
}

DamagedAssets::~DamagedAssets()
{
    if (m_hadPrevious)
        setenv("ZARN_ASSETS_DIR", m_previous.c_str(), 1);
    else
        unsetenv("ZARN_ASSETS_DIR");
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string DamagedAssets::read(const std::string &name) const
{
    std::ifstream in(m_path + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void DamagedAssets::write(const std::string &name, const std::string &bytes) const
{
    std::ofstream(m_path + name, std::ios::binary | std::ios::trunc) << bytes;
}

void DamagedAssets::remove(const std::string &name) const
{
    std::error_code ec;
    fs::remove(m_path + name, ec);
}

void DamagedAssets::damage(const std::string &name, Damage how) const
{
    std::string bytes = read(name);
    switch (how) {
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::Half:
        // An odd size rounds down: 7 bytes leave 3.
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::Random: {
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        std::mt19937 random(20261225);
        for (char &c : bytes)
            c = static_cast<char>(random() & 0xff);
        break;
    }
    }
    write(name, bytes);
}

} // namespace zarn_test
