// The start-up check of everything the game loads, run by every host before any screen: each
// packaged image is found (with the language fallback the screens apply) and checked as a
// decoder would read it, each sound is loaded through the audio module, and the game's font
// is opened. A broken installation then stops with one clear message instead of a crash, a
// stuck table or a screen laid out from a broken image.
#ifndef ZARN_ASSET_CHECK_H
#define ZARN_ASSET_CHECK_H

#include "zge/ImageCheck.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zarn {

struct AssetCheckResult
{
    std::string error;                 // "" when the game can start; else why not, naming the file
    std::vector<std::string> warnings; // optional files the game carries on without (sounds)
};

// Checks the names of the packaged list "manifest.txt" together with the game's own list
// (AssetNames.h), so that a missing or emptied manifest cannot switch the check off (and is
// itself reported). Images get the structure check by default (every chunk whole with its
// CRC, about 4 ms for the whole folder); the full check, which also inflates the image data,
// costs about 40 times that and finds only files written damaged with right CRCs, which the
// loader then refuses with a message at run time. Images are required; sounds are optional (the game plays without
// them, as it does without a sound device); a font that cannot be opened for the English texts is an error, one that
// lacks the Chinese characters a warning.
AssetCheckResult CheckPackagedAssets(zge::PngCheck depth = zge::PngCheck::Structure);

// The check over given names (for tests): `find` gives a name's path ("" when absent), `usable`
// decides for a found file (false with the reason). The first required file that is absent
// or unusable gives the error; missing sounds give warnings. An image "stem_N.png" (N 1 or 2)
// of a family in `fallbackFamilies` falls back to a lower index, as the table does; the menu
// and the dialogs ask for their language's image itself.
AssetCheckResult CheckNames(const std::vector<std::string> &names, const std::set<std::string> &fallbackFamilies,
                            const std::function<std::string(const std::string &)> &find,
                            const std::function<bool(const std::string &path, std::string *why)> &usable,
                            const std::string &searched);

} // namespace zarn

#endif
