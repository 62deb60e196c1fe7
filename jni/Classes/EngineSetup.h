// What the engine learns from the game at start: the packaged-asset folders (AssetDirs), the
// writable folder (DataDir) and the font aliases of the game's label font "宋体". The engine
// itself knows no game names.
#ifndef ZARN_ENGINE_SETUP_H
#define ZARN_ENGINE_SETUP_H

namespace zarn {

// Hands the game's names to the engine; cheap and idempotent. Run by the application object,
// the start-up check and every screen the game builds, before the engine loads a file or a font.
void ConfigureEngine();

} // namespace zarn

#endif
