// Files: the writable directory rule, asset search, whole-file reads and removal.
#include "EngineTestUtil.h"

#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/Harness.h"
#include "zge/Log.h"
#include "zge/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace zge;
using zge_test::ScopedAssetDir;
using zge_test::ScopedEnv;
using zge_test::TempDir;

namespace {
// Parent folders are made first because an ofstream creates no directories. The stream is a
// temporary, so the file is flushed and closed when the statement ends and a test may read it back
// at once.
void writeFile(const std::string &path, const std::string &bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

// The engine chooses no folder: it gives back what the application's provider answers, each time.
TEST(FilesTest, WritableDirectoryComesFromTheApplication)
{
    FileUtils *fu = FileUtils::getInstance();
    // FileUtils is one shared instance, so the provider is cleared first and the result does not
    // hang on what ran earlier.
    fu->setWritablePathProvider(nullptr);
    EXPECT_EQ(fu->getWritablePath(), "") << "no provider: no folder";
    std::string answer = "/some/folder";
    // The lambda holds answer by reference: assigning to answer later changes what the provider
    // gives without setting it again.
    fu->setWritablePathProvider([&answer] { return answer; });
    // A missing end slash is added, while "/other/" below keeps its single one. The empty answer
    // must not gain a slash, since "/" would name the root folder.
    EXPECT_EQ(fu->getWritablePath(), "/some/folder/");
    answer = "/other/";
    EXPECT_EQ(fu->getWritablePath(), "/other/");
    answer = "";
    EXPECT_EQ(fu->getWritablePath(), "") << "an unusable folder stays empty";
    // The provider refers to a local variable, so it must be gone before this function returns.
    fu->setWritablePathProvider(nullptr);
}

TEST(FilesTest, ReadWholeFileAndRemoveInTheWritableDirectory)
{
    TempDir tmp;
    FileUtils *fu = FileUtils::getInstance();
    std::string path = tmp.path() + "zarn_setting.save";
    // The length is given because the plain constructor would stop at the first NUL and keep one
    // byte. Five escaped bytes plus the four letters of "rest" make 9.
    const std::string bytes("\x01\x00\x02\xff\x00rest", 9);
    writeFile(path, bytes);
    EXPECT_TRUE(fu->isFileExist(path));
    std::string read;
    ASSERT_TRUE(fu->getContents(path, &read));
    EXPECT_EQ(read, bytes) << "binary content with NUL bytes survives";
    EXPECT_EQ(fu->getStringFromFile(path), bytes);
    EXPECT_TRUE(fu->removeFile(path));
    EXPECT_FALSE(fu->isFileExist(path));
    // Removing a file that is already gone counts as a failure, not as success.
    EXPECT_FALSE(fu->removeFile(path));
    // A failed read must leave the caller's string as it was, so it starts with a value that would
    // show clearing or a partial write.
    std::string untouched = "keep";
    EXPECT_FALSE(fu->getContents(path, &untouched));
    EXPECT_EQ(untouched, "keep");
    EXPECT_FALSE(fu->getContents(tmp.path(), &untouched)) << "a folder is not a file";
    EXPECT_FALSE(fu->isFileExist(tmp.path()));
    EXPECT_EQ(fu->getStringFromFile(""), "");
}

TEST(FilesTest, AssetSearchOrderAndRefusals)
{
    TempDir envDir, hostDir, other;
    // The same name holds different files in two folders, so the path returned shows which folder
    // was asked first.
    writeFile(envDir.file("both.csv"), "env");
    writeFile(hostDir.file("both.csv"), "host");
    writeFile(hostDir.file("sub/host_only.png"), "host");
    writeFile(other.file("secret.txt"), "x");
    FileUtils *fu = FileUtils::getInstance();
    // The search paths live in the shared instance. They are kept here and put back at the end so
    // that other tests see their own folders.
    std::vector<std::string> saved = fu->getSearchPaths();
    // The application's folders come first and are asked at every lookup.
    std::string appDir = envDir.path();
    fu->setSearchPathProvider([&appDir] { return std::vector<std::string>{appDir}; });
    // The substr drops the end slash of the host folder. The joined paths and the effective list
    // expected below contain it, so setSearchPaths has to restore it.
    fu->setSearchPaths({hostDir.path().substr(0, hostDir.path().size() - 1)}); // slash added
    EXPECT_EQ(fu->fullPathForFilename("both.csv"), envDir.file("both.csv"));
    EXPECT_EQ(fu->fullPathForFilename("sub/host_only.png"), hostDir.file("sub/host_only.png"));
    EXPECT_EQ(fu->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(fu->fullPathForFilename(""), "");
    // An absolute path skips the search: this folder is in neither list, yet the file is found.
    EXPECT_EQ(fu->fullPathForFilename(other.file("secret.txt")), other.file("secret.txt")) << "absolute path";
    // Builds "../", the folder's own name and "/secret.txt". From a folder beside it this names a
    // file that exists, so an empty result means the climb was refused, not that nothing was
    // there.
    std::string climb = "../" +
                        std::filesystem::path(other.path().substr(0, other.path().size() - 1)).filename().string() +
                        "/secret.txt";
    EXPECT_EQ(fu->fullPathForFilename(climb), "") << "names may not leave the asset folders";
    EXPECT_EQ(fu->fullPathForFilename("sub"), "") << "folders are not assets";
    std::vector<std::string> eff = fu->effectiveSearchPaths();
    EXPECT_EQ(eff, (std::vector<std::string>{envDir.path(), hostDir.path()})) << "nothing else is searched";
    // The new folder has no both.csv, so the lookup must fall through to the host folder. A
    // remembered answer would still point into envDir.
    appDir = other.path();
    EXPECT_EQ(fu->fullPathForFilename("both.csv"), hostDir.file("both.csv")) << "the provider is asked again";
    fu->setSearchPathProvider(nullptr);
    fu->setSearchPaths(saved);
}

TEST(FilesTest, MissingImageIsReportedOnceWithFoldersAndGivesNull)
{
    TempDir assets;
    ScopedAssetDir searched(assets.path());
    Harness h(32, 32, false);
    ASSERT_TRUE(h.ok()) << h.error();
    // The counter may already hold earlier messages, so only its growth is checked.
    unsigned before = logCount();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("nope_0.png"), nullptr);
    EXPECT_EQ(Sprite::create("nope_0.png"), nullptr);
    // The third request goes straight to the texture cache. One message for all three means both
    // routes share the record of names already reported.
    EXPECT_EQ(Director::getInstance()->getTextureCache()->addImage("nope_0.png"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logCount(), before + 1) << err;
    EXPECT_NE(err.find("\"nope_0.png\""), std::string::npos) << err;
    EXPECT_NE(err.find(assets.path()), std::string::npos) << "names the folders searched: " << err;
}

// A PNG cut short anywhere (the decoder would read past its end for ever) or with one byte
// changed is refused before decoding, with a message; the whole file still loads.
TEST(FilesTest, CutShortOrDamagedPngIsRefusedBeforeDecoding)
{
    TempDir assets;
    ASSERT_TRUE(
        zge_test::writeBandsPng(assets.file("whole.png"), 300, 200, {{200, 30, 30, 255}, {20, 90, 40, 128}}, true));
    std::ifstream in(assets.file("whole.png"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 200u);
    std::string flipped = whole;
    // Flipping one bit guarantees that the byte differs and leaves the length unchanged, so a
    // check of the size alone could not tell this file from the whole one.
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x40);
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"cut_33.png", whole.substr(0, 33)},
        {"cut_half.png", whole.substr(0, whole.size() / 2)},
        {"cut_last.png", whole.substr(0, whole.size() - 1)},
        {"flipped.png", flipped},
    };
    for (const auto &c : cases)
        writeFile(assets.file(c.name), c.bytes);
    ScopedAssetDir searched(assets.path());
    Harness h(32, 32, false);
    ASSERT_TRUE(h.ok()) << h.error();
    // The undamaged file must load first, otherwise the nulls below could come from a wrong folder
    // or harness instead of the damage.
    EXPECT_NE(Sprite::create("whole.png"), nullptr);
    for (const auto &c : cases) {
        // Each case has its own capture, so a message about one file cannot satisfy the check for
        // another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Sprite::create(c.name), nullptr) << c.name;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.name), std::string::npos) << err;
    }
}

TEST(FilesTest, UndecodableImageIsReportedAndGivesNull)
{
    TempDir assets;
    // The file exists but lacks the PNG signature. This takes the path of a found but unreadable
    // image, apart from the missing one tested above.
    writeFile(assets.file("broken.png"), "not a png");
    ScopedAssetDir searched(assets.path());
    Harness h(32, 32, false);
    ASSERT_TRUE(h.ok()) << h.error();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
}
