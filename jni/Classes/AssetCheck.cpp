/*
 * Checks before play that the packaged files can be found and read. CheckPackagedAssets joins the
 * manifest's names with the built-in ones and hands them to CheckNames, which looks them up and
 * stops at the first fatal problem. Sounds are then loaded and fonts opened, adding to the same
 * result. An error from the manifest or the names ends the check early, so sound and font problems
 * may show up only after it is solved.
 */
#include "AssetCheck.h"

#include "AssetNames.h"
#include "EngineSetup.h"

#include "zge/Audio.h"
#include "zge/FileUtils.h"
#include "zge/LabelFont.h"

#include <cctype>
#include <sstream>

namespace zarn {
namespace {

const char kManifest[] = "manifest.txt";

bool EndsWith(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The ending alone decides, and with it whether a problem is a warning or stops the start.
bool IsSound(const std::string &name)
{
    return EndsWith(name, ".wav") || EndsWith(name, ".mp3") || EndsWith(name, ".ogg");
}

// Splits "stem_N.png" into stem and N; false for other names.
bool SplitIndexed(const std::string &name, std::string *stem, int *index)
{
    const std::string ext = ".png";
    // The shortest name that fits is one like "a_1.png": the extension plus a one-letter stem, the
    // underscore and a digit.
    if (name.size() < ext.size() + 3 || !EndsWith(name, ext))
        return false;
    size_t end = name.size() - ext.size();
    size_t pos = end;
    while (pos > 0 && std::isdigit(static_cast<unsigned char>(name[pos - 1])))
        --pos;
    // Refuses names without digits, without an underscore before them, or with more than two
    // digits, which also keeps std::stoi in range. For "win_2.png" end is 5 and pos is 4, giving
    // the stem "win" and the index 2.
    if (pos == end || pos == 0 || name[pos - 1] != '_' || end - pos > 2)
        return false;
    *stem = name.substr(0, pos - 1);
    *index = std::stoi(name.substr(pos, end - pos));
    return true;
}

std::string SearchedFolders()
{
    std::string out;
    std::set<std::string> seen;
    // A folder listed twice is named once, at its first place in the search order.
    for (const std::string &dir : zge::FileUtils::getInstance()->effectiveSearchPaths())
        if (seen.insert(dir).second)
            out += (out.empty() ? "" : ", ") + dir;
    return out.empty() ? "(no folder)" : out;
}

std::string Quoted(const std::string &name)
{
    return "\"" + name + "\"";
}

// The names of the packaged list; "" or the problem with it.
std::string ReadManifest(std::vector<std::string> *names)
{
    zge::FileUtils *files = zge::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kManifest);
    std::string text;
    if (path.empty())
        return std::string("the packaged list \"") + kManifest + "\" is missing (searched: " + SearchedFolders() + ")";
    if (!files->getContents(path, &text))
        return std::string("the packaged list \"") + kManifest + "\" cannot be read (" + path + ")";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Trimming the end also removes the '\r' of CRLF files, which would otherwise become part
        // of the name. Leading spaces are kept.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            names->push_back(line);
    }
    // A list holding nothing but blank lines and # lines counts as empty too.
    if (names->empty())
        return std::string("the packaged list \"") + kManifest + "\" is empty (" + path + ")";
    return "";
}

// Every sound loaded as the game will play it; nothing to check without a sound device.
void CheckSounds(const std::vector<std::string> &names, AssetCheckResult *result)
{
    zge::Audio &audio = zge::Audio::getInstance();
    if (!audio.open())
        return;
    std::set<std::string> seen;
    for (const std::string &name : names) {
        // An absent sound already has its warning from CheckNames, so it is passed over here
        // instead of being reported twice.
        if (!IsSound(name) || !seen.insert(name).second ||
            zge::FileUtils::getInstance()->fullPathForFilename(name).empty())
            continue;
        const bool loaded = EndsWith(name, ".wav") ? audio.preloadEffect(name) : audio.preloadMusic(name);
        if (!loaded)
            result->warnings.push_back("the sound " + Quoted(name) + " cannot be played; carrying on without it");
    }
}

// The game's font ("宋体") opened for an English and for each Chinese text.
void CheckFonts(AssetCheckResult *result)
{
    zge::LabelFonts &fonts = zge::LabelFonts::instance();
    struct Probe
    {
        const char *text;
        const char *language;
        bool required;
    };
    // The required text comes first: if it fails, the function returns with the error and the
    // Chinese probes don't run. Those add at most a warning each.
    const Probe probes[] = {{"Zarn", "", true}, {"设置", "zh-cn", false}, {"設置", "zh-tw", false}};
    for (const Probe &p : probes) {
        const zge::FontFace face = fonts.resolve("宋体", p.text, p.language);
        if (face.found() && fonts.open(face, 24))
            continue;
        // Two different failures: a font was chosen but doesn't open, or none was found for the
        // text. Only the second gets the hint about which package to install.
        const std::string what = face.found() ? "the font \"" + face.file + "\" cannot be opened"
                                              : std::string("no installed font can show ") +
                                                    (p.required ? "the game's texts" : "Chinese texts");
        if (p.required) {
            result->error = what + (face.found() ? "" : " (install fonts-dejavu-core)");
            return;
        }
        result->warnings.push_back(what + (face.found() ? "" : " (install fonts-noto-cjk)") +
                                   "; Chinese texts may not show");
    }
}

} // namespace

AssetCheckResult CheckNames(const std::vector<std::string> &names, const std::set<std::string> &fallbackFamilies,
                            const std::function<std::string(const std::string &)> &find,
                            const std::function<bool(const std::string &, std::string *)> &usable,
                            const std::string &searched)
{
    AssetCheckResult result;
    std::set<std::string> seen;
    for (const std::string &name : names) {
        // A name that stands in both the manifest and the built-in list is checked once.
        if (!seen.insert(name).second)
            continue;
        const std::string path = find(name);
        std::string why;
        // usable runs only on a path that was found; an empty path fails without a reason in why.
        bool ok = !path.empty() && usable(path, &why);
        std::string stem;
        int index = 0;
        // With "win" among the families, a bad or missing "win_2.png" passes if "win_1.png" or
        // else "win_0.png" is usable. Index 0 has nothing below it and must itself be usable.
        if (!ok && SplitIndexed(name, &stem, &index) && index > 0 && fallbackFamilies.count(stem)) {
            // The table shows a lower language instead; that one must then be sound.
            for (int lower = index - 1; lower >= 0 && !ok; --lower) {
                const std::string p = find(stem + "_" + std::to_string(lower) + ".png");
                if (!p.empty())
                    ok = usable(p, &why);
            }
        }
        if (ok)
            continue;
        const std::string problem =
            path.empty() ? "the packaged file " + Quoted(name) + " is missing (searched: " + searched + ")"
                         : "the packaged file " + Quoted(name) + " cannot be read: " + why + " (" + path +
                               "; searched: " + searched + ")";
        // A sound never becomes an error. One that is found but refused by usable gets no warning
        // here, since playing it is the business of CheckSounds.
        if (IsSound(name)) {
            if (path.empty())
                result.warnings.push_back(problem + "; carrying on without it");
            continue;
        }
        // The first bad required file ends the loop; warnings collected before it stay in the
        // result.
        result.error = problem;
        return result;
    }
    return result;
}

AssetCheckResult CheckPackagedAssets(zge::PngCheck depth)
{
    ConfigureEngine();
    std::vector<std::string> names;
    AssetCheckResult result;
    result.error = ReadManifest(&names);
    if (!result.error.empty())
        return result;
    // Appended after the manifest's names, so when several files are bad, one named in the
    // manifest is reported first.
    for (const std::string &name : PackagedAssetNames())
        names.push_back(name);

    // The table falls back to a lower language for the images it asks for by pattern.
    std::set<std::string> fallback;
    for (const AssetName &a : AssetNamePatterns()) {
        const std::string pattern = a.pattern;
        // Listing index 0 alone marks a family with fallback: "win_%d.png" adds "win".
        // "help_up_%d.png" lists 0, 1 and 2, so it is left out and each of its images must be
        // usable.
        if (a.languages == std::vector<int>{0} && EndsWith(pattern, "_%d.png"))
            fallback.insert(pattern.substr(0, pattern.size() - std::string("_%d.png").size()));
    }

    zge::FileUtils *files = zge::FileUtils::getInstance();
    // Replaces the whole result, which loses nothing because the error was empty and no warnings
    // had been added yet.
    result = CheckNames(
        names, fallback, [files](const std::string &name) { return files->fullPathForFilename(name); },
        [depth](const std::string &path, std::string *why) {
            // Images are checked here; sounds by the audio module below.
            return !EndsWith(path, ".png") || zge::checkPngFile(path, depth, why);
        },
        SearchedFolders());
    if (!result.error.empty())
        return result;
    CheckSounds(names, &result);
    CheckFonts(&result);
    return result;
}

} // namespace zarn
