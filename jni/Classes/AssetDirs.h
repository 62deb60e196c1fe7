// Where the game's packaged files (images, sounds, the score table) are looked up. This is the
// only place that chooses; the engine is handed the result.
//
//   1. $ZARN_ASSETS_DIR, when set;
//   2. the game's own install prefix, <prefix>/share/zarn/assets/, found from where the game's
//      library (or program) lies: <prefix>/lib/zarn/ when installed, so a moved installation
//      still finds its own files;
//   3. only for a build run from its build tree, the source tree's assets/.
// An installed game never reads the source checkout or another prefix.
#ifndef ZARN_ASSET_DIRS_H
#define ZARN_ASSET_DIRS_H

#include <string>
#include <vector>

namespace zarn {

// The folders above, each ending with '/', asked afresh at every call.
std::vector<std::string> PackagedAssetFolders();

// The same computed for a game whose code lies in `moduleDir` (for tests).
std::vector<std::string> PackagedAssetFoldersFor(const std::string &moduleDir);

// Hands PackagedAssetFolders to the engine, once per process (later calls do nothing). Every
// host and every screen that loads a packaged file calls it first.
void UsePackagedAssetFolders();

} // namespace zarn

#endif
