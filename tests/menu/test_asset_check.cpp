// The start-up check of the packaged files: the language fallback the screens apply, the PNG
// check against damaged files, and the whole check over a copied asset folder with one bad file.
#include "AssetCheck.h"
#include "AssetDirs.h"
#include "DamagedAssets.h"

#include "zge/Director.h"
#include "zge/ImageCheck.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using zarn_test::Damage;
using zarn_test::DamagedAssets;

// One run of CheckNames against an imaginary folder. A name in broken is also in present, so that
// the file is found first and then refused.
struct NamesCase
{
    const char *why;
    std::vector<std::string> names;
    std::set<std::string> present;
    std::set<std::string> broken; // present but unusable
    const char *named;            // "" when the check passes
};

TEST(AssetCheck, ReportsTheFirstBadFileAfterTheLanguageFallback)
{
    // The stems with a language fallback are p and b, passed to CheckNames below. With p_2 and p_1
    // absent, p_0 serves for both and the check passes; with p_0 absent, p_1 does not help,
    // because the fallback only goes down. The d and m names look alike but their stems are not
    // passed, so a missing d_2 or m_2 is an error.
    const NamesCase cases[] = {
        {"everything there", {"a.png", "b_0.png", "b_1.png"}, {"a.png", "b_0.png", "b_1.png"}, {}, ""},
        {"image missing", {"a.png", "c.png"}, {"a.png"}, {}, "c.png"},
        {"image present but broken", {"a.png", "c.png"}, {"a.png", "c.png"}, {"c.png"}, "c.png"},
        {"language 2 falls back to 1", {"p_0.png", "p_1.png", "p_2.png"}, {"p_0.png", "p_1.png"}, {}, ""},
        {"language 2 falls back to 0", {"p_0.png", "p_1.png", "p_2.png"}, {"p_0.png"}, {}, ""},
        {"a broken translation falls back too", {"p_0.png", "p_1.png"}, {"p_0.png", "p_1.png"}, {"p_1.png"}, ""},
        {"language 0 has no fallback", {"p_0.png", "p_1.png"}, {"p_1.png"}, {}, "p_0.png"},
        {"a broken fallback is no fallback", {"p_0.png", "p_1.png"}, {"p_0.png"}, {"p_0.png"}, "p_0.png"},
        {"digit sets are not languages",
         {"d_0.png", "d_1.png", "d_2.png", "d_3.png"},
         {"d_0.png", "d_1.png", "d_3.png"},
         {},
         "d_2.png"},
        {"a screen that asks for its language itself",
         {"m_0.png", "m_1.png", "m_2.png"},
         {"m_0.png", "m_1.png"},
         {},
         "m_2.png"},
        {"first bad file is named", {"x.png", "y.png"}, {}, {}, "x.png"},
        {"a missing sound is no error", {"a.png", "b.wav", "c.mp3"}, {"a.png"}, {}, ""},
    };
    for (const NamesCase &c : cases) {
        SCOPED_TRACE(c.why);
        // An empty path means that the name was not found.
        auto find = [&](const std::string &name) { return c.present.count(name) ? "/assets/" + name : ""; };
        // Cuts the "/assets/" prefix that find added, so the bare name can be looked up in broken.
        auto usable = [&](const std::string &path, std::string *why) {
            *why = "damaged";
            return !c.broken.count(path.substr(std::string("/assets/").size()));
        };
        const zarn::AssetCheckResult r = zarn::CheckNames(c.names, {"p", "b"}, find, usable, "/assets/");
        if (std::string(c.named).empty()) {
            EXPECT_EQ(r.error, "");
            continue;
        }
        // The quotes are part of the search, so a longer name that merely contains this one does
        // not match.
        EXPECT_NE(r.error.find(std::string("\"") + c.named + "\""), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("/assets/"), std::string::npos) << "the folders searched are named: " << r.error;
    }
    // Missing sounds are reported, as warnings.
    const zarn::AssetCheckResult r = zarn::CheckNames(
        {"b.wav"}, {}, [](const std::string &) { return std::string(); },
        [](const std::string &, std::string *) { return true; }, "/assets/");
    // Fatal on a wrong count, because the next line reads the first element.
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("\"b.wav\""), std::string::npos);
}

// Rewrites a chunk's CRC after its body was changed, so that only the data itself is wrong.
void FixCrc(std::string &png, size_t chunkOffset)
{
    // PNG stores its numbers with the highest byte first. The casts to uint8_t keep a char of 0x80
    // or more from being sign-extended into the upper bits.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    // chunkOffset must point at the chunk's length field, not at its type letters.
    const uint32_t length = be32(chunkOffset);
    // The CRC covers the four type letters and the data but not the length field, hence the start
    // at +4 and the size of length + 4.
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef *>(png.data() + chunkOffset + 4), length + 4));
    // The CRC lies after 4 length bytes, 4 type bytes and the data, which is offset 8 + length.
    // The shifts run 24, 16, 8, 0, so the highest byte is written first.
    for (int i = 0; i < 4; ++i)
        png[chunkOffset + 8 + length + size_t(i)] = char((crc >> (24 - 8 * i)) & 0xff);
}

// Separates the two depths of the check: the structure check compares layout and CRCs, while the
// full check must also notice image data that is wrong under a matching CRC.
TEST(AssetCheck, PngCheckRefusesDamagedImages)
{
    DamagedAssets assets;
    const std::string good = assets.read("heitao_2.png");
    ASSERT_GT(good.size(), 100u);
    // The type letters follow a four-byte length, so four bytes back is the start of the chunk,
    // the offset FixCrc expects.
    const size_t idat = good.find("IDAT") - 4;
    ASSERT_NE(idat, std::string::npos);

    std::string flipped = good; // one bit of the image data changed
    // The 8 skips the chunk's length and type, which puts the change at byte 20 of the compressed
    // data; the length field stays valid.
    flipped[idat + 8 + 20] = char(flipped[idat + 8 + 20] ^ 0x10);
    std::string forged = flipped; // the same with its CRC made right: only inflating finds it
    FixCrc(forged, idat);
    std::string trailing = good + "trailing bytes after the end chunk";

    struct Case
    {
        const char *why;
        std::string bytes;
        bool structure; // passes the structure check
        bool full;      // passes the full check
    };
    // A row that passes the full check also passes the structure check; only the forged image
    // tells the two apart.
    const Case cases[] = {
        {"the packaged image", good, true, true},
        {"0 bytes", "", false, false},
        {"half a file", good.substr(0, good.size() / 2), false, false},
        {"all but the last byte", good.substr(0, good.size() - 1), false, false},
        {"the signature alone", good.substr(0, 8), false, false},
        {"random bytes", std::string(4000, '\x5a'), false, false},
        {"a bit flipped in the image data", flipped, false, false},
        {"damaged data with a right CRC", forged, true, false},
        {"bytes after the end chunk", trailing, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        std::string why;
        EXPECT_EQ(zge::checkPng(c.bytes.data(), c.bytes.size(), zge::PngCheck::Structure, &why), c.structure) << why;
        // Cleared so that the check for a reason below sees only what the full check wrote.
        why.clear();
        const bool full = zge::checkPng(c.bytes.data(), c.bytes.size(), zge::PngCheck::Full, &why);
        EXPECT_EQ(full, c.full);
        if (!full) {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(AssetCheck, ThePackagedAssetsPass)
{
    const zarn::AssetCheckResult r = zarn::CheckPackagedAssets();
    EXPECT_EQ(r.error, "");
    // The streamed operand is evaluated only when the expectation fails, and then there is a first
    // warning to print.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    zge::Director::getInstance()->purge(); // the sound device the check opened
}

// One damaged file in a copy of the folder: a card face, the card back, a menu button, a
// dialog's language image. The check names the file and the folder.
TEST(AssetCheck, ADamagedImageStopsTheStart)
{
    // Four files times three kinds of damage give twelve full checks. The last name ends in _2 and
    // must still be reported itself, unlike the p_2 rows above, where a lower language stands in.
    for (const char *name : {"heitao_2.png", "poker_back.png", "freemode_btn_up_0.png", "inquiry_ok_up_2.png"}) {
        for (Damage how : {Damage::Empty, Damage::Half, Damage::Random}) {
            SCOPED_TRACE(std::string(name) + ", " + zarn_test::DamageName(how));
            // Made anew for each pass, so damage does not add up and the file named in the error
            // is the only bad one.
            DamagedAssets assets;
            assets.damage(name, how);
            const zarn::AssetCheckResult r = zarn::CheckPackagedAssets();
            EXPECT_NE(r.error.find(std::string("\"") + name + "\" cannot be read"), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(assets.path()), std::string::npos) << r.error;
            zge::Director::getInstance()->purge();
        }
    }
}

// Each block has its own DamagedAssets, and the first is destroyed before the second is made, so
// the empty manifest does not carry over.
TEST(AssetCheck, AMissingOrEmptyManifestIsReportedAndTheGamesOwnListStillChecked)
{
    {
        DamagedAssets assets;
        assets.write("manifest.txt", "");
        EXPECT_NE(zarn::CheckPackagedAssets().error.find("\"manifest.txt\" is empty"), std::string::npos);
    }
    {
        // A manifest that lists almost nothing does not hide a missing card face.
        DamagedAssets assets;
        // The card face damaged next is not in this list, so an error naming it can only come from
        // names the check knows without the manifest.
        assets.write("manifest.txt", "main_bg.png\n");
        assets.damage("meihua_K.png", Damage::Half);
        EXPECT_NE(zarn::CheckPackagedAssets().error.find("\"meihua_K.png\""), std::string::npos);
    }
    zge::Director::getInstance()->purge();
}

// Sounds are treated more leniently than images: the error stays empty, so the start may go on,
// and the file is named in exactly one warning.
TEST(AssetCheck, ADamagedSoundIsLeftOutWithAWarning)
{
    DamagedAssets assets;
    assets.damage("out.wav", Damage::Random);
    const zarn::AssetCheckResult r = zarn::CheckPackagedAssets();
    EXPECT_EQ(r.error, "");
    ASSERT_EQ(r.warnings.size(), 1u) << r.warnings.back();
    EXPECT_NE(r.warnings[0].find("\"out.wav\""), std::string::npos) << r.warnings[0];
    zge::Director::getInstance()->purge();
}

} // namespace

namespace {

// Where the game looks for its files, by where its code lies.
TEST(AssetFolders, AnInstalledGameSearchesItsOwnPrefixOnly)
{
    // The three macros are supplied by the build, so the expected paths follow the actual build,
    // source and library folders.
    const std::string build = ZARN_TEST_BUILD_DIR, source = ZARN_TEST_SOURCE_ASSETS;
    const std::string libdir = ZARN_TEST_INSTALL_LIBDIR;
    struct Case
    {
        const char *why;
        std::string moduleDir;
        std::vector<std::string> folders;
    };
    // The module folder is given with and without a final slash, while the expected folders end in
    // one. An install inside the build tree must get its own prefix rather than the source assets,
    // and the "-other" row requires whole folder names to be compared, not just leading
    // characters. An unknown place gives an empty list.
    const Case cases[] = {
        {"installed", "/opt/zarn/" + libdir + "/zarn", {"/opt/zarn/share/zarn/assets/"}},
        {"installed and moved",
         "/home/me/games/zarn-copy/" + libdir + "/zarn/",
         {"/home/me/games/zarn-copy/share/zarn/assets/"}},
        {"installed inside the build tree",
         build + "/install/" + libdir + "/zarn",
         {build + "/install/share/zarn/assets/"}},
        {"a build run from its build tree", build, {source + "/"}},
        {"a program in the build tree", build + "/tests/", {source + "/"}},
        {"copied somewhere else", "/tmp/somewhere/", {}},
        {"a folder whose name only starts like the build's", build + "-other/", {}},
    };
    const char *saved = std::getenv("ZARN_ASSETS_DIR");
    // Copied at once, because the pointer from getenv may no longer be valid after the variable is
    // changed; later, saved is only tested for null.
    const std::string savedValue = saved ? saved : "";
    // A value set by the caller would put an extra folder in front of the expected ones.
    unsetenv("ZARN_ASSETS_DIR");
    // EXPECT rather than ASSERT, so a failing row does not return before the variable is restored
    // at the end.
    for (const Case &c : cases)
        EXPECT_EQ(zarn::PackagedAssetFoldersFor(c.moduleDir), c.folders) << c.why;
    // Given without a final slash; the expected list shows that one is added. The installed prefix
    // stays as the second choice.
    setenv("ZARN_ASSETS_DIR", "/my/assets", 1);
    EXPECT_EQ(zarn::PackagedAssetFoldersFor("/opt/zarn/" + libdir + "/zarn"),
              (std::vector<std::string>{"/my/assets/", "/opt/zarn/share/zarn/assets/"}))
        << "$ZARN_ASSETS_DIR comes first";
    // Tests the pointer and not the copied text, so a variable that was set but empty is put back
    // as empty instead of being removed.
    if (saved)
        setenv("ZARN_ASSETS_DIR", savedValue.c_str(), 1);
    else
        unsetenv("ZARN_ASSETS_DIR");
}

} // namespace
