/*
 * Reads the packaged manifest into a list of names and reports the first one that neither resolves
 * nor has a permitted fallback. FindMissingAsset() does the reading and passes AssetExists() to
 * FindMissingName(), which decides without touching files itself. The decision takes two passes,
 * as whether an image may fall back depends on all the indices listed for its stem.
 */
#include "AssetCheck.h"

#include "zge/FileUtils.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace zarn {
namespace desktop {
namespace {

// Splits "stem_N.png" into stem and N; false for other names.
bool SplitIndexed(const std::string &name, std::string *stem, int *index)
{
    const std::string ext = ".png";
    // The shortest match has 7 characters, as in "a_1.png": a stem, the underscore, a digit and
    // the extension.
    if (name.size() < ext.size() + 3 || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    size_t end = name.size() - ext.size();
    size_t pos = end;
    while (pos > 0 && std::isdigit(static_cast<unsigned char>(name[pos - 1])))
        --pos;
    // At most two digits pass, so std::stoi cannot overflow: "flag_12.png" gives "flag" and 12,
    // "flag_123.png" is refused. The outputs are written only on success.
    if (pos == end || pos == 0 || name[pos - 1] != '_' || end - pos > 2)
        return false;
    *stem = name.substr(0, pos - 1);
    *index = std::stoi(name.substr(pos, end - pos));
    return true;
}

bool AssetExists(const std::string &name)
{
    return !zge::FileUtils::getInstance()->fullPathForFilename(name).empty();
}

// Keeps the search order and names a repeated folder once.
std::string SearchedFolders()
{
    std::string out;
    std::set<std::string> seen;
    for (const std::string &dir : zge::FileUtils::getInstance()->effectiveSearchPaths())
        if (seen.insert(dir).second)
            out += (out.empty() ? "" : ", ") + dir;
    return out.empty() ? "(no folder)" : out;
}

} // namespace

std::string FindMissingName(const std::vector<std::string> &names, bool (*exists)(const std::string &),
                            const std::string &searched)
{
    // Families of language images: every index of the stem lies in 0..2 and 0 is among them.
    std::map<std::string, std::set<int>> families;
    // Must cover the whole list before any check: a later "x_3.png" disqualifies the family of
    // "x".
    for (const std::string &name : names)
    {
        std::string stem;
        int index = 0;
        if (SplitIndexed(name, &stem, &index))
            families[stem].insert(index);
    }
    // The set is sorted, so its ends are the lowest and highest index: {0, 1, 2} qualifies, {1, 2}
    // and {0, 1, 2, 3} do not.
    auto isLanguageFamily = [&](const std::string &stem) {
        const std::set<int> &ix = families[stem];
        return !ix.empty() && *ix.begin() == 0 && *ix.rbegin() <= 2;
    };

    for (const std::string &name : names)
    {
        if (exists(name))
            continue;
        std::string stem;
        int index = 0;
        bool found = false;
        if (SplitIndexed(name, &stem, &index) && index > 0 && isLanguageFamily(stem))
        {
            // Nearest index first: for a missing "title_2.png" it tries "title_1.png", then
            // "title_0.png". Index 0 has no fallback.
            for (int lower = index - 1; lower >= 0 && !found; --lower)
                found = exists(stem + "_" + std::to_string(lower) + ".png");
        }
        if (!found)
            return "the packaged file \"" + name + "\" is missing (searched: " + searched + ")";
    }
    return "";
}

std::string FindMissingAsset()
{
    zge::FileUtils *files = zge::FileUtils::getInstance();
    std::string manifest = files->fullPathForFilename("manifest.txt");
    std::string text;
    if (manifest.empty() || !files->getContents(manifest, &text))
        return "the packaged file \"manifest.txt\" is missing (searched: " + SearchedFolders() + ")";

    std::vector<std::string> names;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        // Also removes the '\r' of CRLF line ends, which would otherwise become part of the name.
        // Leading blanks stay, so a comment needs its '#' in the first column.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            names.push_back(line);
    }
    return FindMissingName(names, &AssetExists, SearchedFolders());
}

} // namespace desktop
} // namespace zarn
