// Every packaged image and sound the screens can ask for, by name. The start-up check reads
// this list (with the packaged "manifest.txt"), so no file the game needs goes unchecked.
#ifndef ZARN_ASSET_NAMES_H
#define ZARN_ASSET_NAMES_H

#include <string>
#include <vector>

namespace zarn {

// A name, or a pattern whose %d is the language index with the indexes that must exist: the
// table falls back to lower indexes (so index 0 is enough there), while the menu and the
// dialogs format the current language straight into the name.
struct AssetName
{
    const char *pattern;
    std::vector<int> languages; // empty: the pattern is a plain file name
};

const std::vector<AssetName> &AssetNamePatterns();

// The patterns expanded, with the 52 card faces of both decks and the four digit sets: every name
// once.
std::vector<std::string> PackagedAssetNames();

} // namespace zarn

#endif
