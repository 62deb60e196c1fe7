// Checks at start that every packaged file the game may ask for can be found, so that a
// broken installation stops with a clear message instead of a half-drawn screen.
#ifndef ZARN_DESKTOP_ASSET_CHECK_H
#define ZARN_DESKTOP_ASSET_CHECK_H

#include <string>
#include <vector>

namespace zarn {
namespace desktop {

// "" when every name of the packaged list "manifest.txt" resolves, otherwise a message naming
// the first missing file and the folders searched. A language image "name_N.png" (N 1 or 2,
// of a family of at most three languages) is accepted when a lower index exists, as the
// screens fall back to it.
std::string FindMissingAsset();

// The same over a given list, with `exists` deciding for one name (for tests).
std::string FindMissingName(const std::vector<std::string> &names, bool (*exists)(const std::string &),
                            const std::string &searched);

} // namespace desktop
} // namespace zarn

#endif
