#include "EngineSetup.h"

#include "AssetDirs.h"
#include "DataDir.h"

#include "zge/FileUtils.h"
#include "zge/LabelFont.h"

namespace zarn {
namespace {

// "宋体" is the game's font; SimSun is its Latin name. Both go to an installed Song-style
// (serif) CJK face first, then to any CJK face.
const char kFontAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>宋体</family>
    <prefer><family>SimSun</family></prefer>
  </alias>
  <alias binding="same">
    <family>新宋体</family>
    <prefer><family>SimSun</family></prefer>
  </alias>
  <alias binding="same">
    <family>SimSun</family>
    <prefer>
      <family>Noto Serif CJK SC</family>
      <family>Source Han Serif SC</family>
      <family>AR PL UMing CN</family>
      <family>Noto Sans CJK SC</family>
      <family>WenQuanYi Zen Hei</family>
      <family>WenQuanYi Micro Hei</family>
    </prefer>
  </alias>
</fontconfig>
)";

} // namespace

void ConfigureEngine()
{
    static bool configured = false;
    if (configured)
        return;
    configured = true;
    UsePackagedAssetFolders();
    zge::FileUtils::getInstance()->setWritablePathProvider([] { return WritableDirectory(); });
    zge::LabelFonts::instance().setAliasRules(kFontAliases);
}

} // namespace zarn
