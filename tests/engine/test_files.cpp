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

using namespace zge;
using zge_test::ScopedEnv;
using zge_test::TempDir;

namespace {
void writeFile(const std::string &path, const std::string &bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

TEST(FilesTest, WritableDirectoryFollowsTheDataStoreRule) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path().empty());
    struct Case {
        const char *why;
        const char *dataDir, *xdg, *home;
        std::string expected;
    };
    const Case cases[] = {
        {"ZARN_DATA_DIR wins", "data/a", "xdg", "home", tmp.path() + "data/a/"},
        {"ZARN_DATA_DIR with its slash", "data/b/", "xdg", "home", tmp.path() + "data/b/"},
        {"then XDG_DATA_HOME/zarn", nullptr, "xdg", "home", tmp.path() + "xdg/zarn/"},
        {"then ~/.local/share/zarn", nullptr, nullptr, "home", tmp.path() + "home/.local/share/zarn/"},
        {"an empty variable counts as unset", "", "", "home", tmp.path() + "home/.local/share/zarn/"},
    };
    for (const Case &c : cases) {
        std::string d = c.dataDir && *c.dataDir ? tmp.path() + c.dataDir : std::string();
        std::string x = c.xdg && *c.xdg ? tmp.path() + c.xdg : std::string();
        ScopedEnv e1("ZARN_DATA_DIR", c.dataDir ? d.c_str() : nullptr);
        ScopedEnv e2("XDG_DATA_HOME", c.xdg ? x.c_str() : nullptr);
        std::string home = tmp.path() + c.home;
        ScopedEnv e3("HOME", home.c_str());
        std::string w = FileUtils::getInstance()->getWritablePath();
        EXPECT_EQ(w, c.expected) << c.why;
        EXPECT_TRUE(std::filesystem::is_directory(w)) << c.why << ": created";
    }
}

TEST(FilesTest, ReadWholeFileAndRemoveInTheWritableDirectory) {
    TempDir tmp;
    ScopedEnv env("ZARN_DATA_DIR", tmp.path().c_str());
    FileUtils *fu = FileUtils::getInstance();
    std::string path = fu->getWritablePath() + "zarn_setting.save";
    const std::string bytes("\x01\x00\x02\xff\x00rest", 9);
    writeFile(path, bytes);
    EXPECT_TRUE(fu->isFileExist(path));
    std::string read;
    ASSERT_TRUE(fu->getContents(path, &read));
    EXPECT_EQ(read, bytes) << "binary content with NUL bytes survives";
    EXPECT_EQ(fu->getStringFromFile(path), bytes);
    EXPECT_TRUE(fu->removeFile(path));
    EXPECT_FALSE(fu->isFileExist(path));
    EXPECT_FALSE(fu->removeFile(path));
    std::string untouched = "keep";
    EXPECT_FALSE(fu->getContents(path, &untouched));
    EXPECT_EQ(untouched, "keep");
    EXPECT_FALSE(fu->getContents(tmp.path(), &untouched)) << "a folder is not a file";
    EXPECT_FALSE(fu->isFileExist(tmp.path()));
    EXPECT_EQ(fu->getStringFromFile(""), "");
}

TEST(FilesTest, AssetSearchOrderAndRefusals) {
    TempDir envDir, hostDir, other;
    writeFile(envDir.file("both.csv"), "env");
    writeFile(hostDir.file("both.csv"), "host");
    writeFile(hostDir.file("sub/host_only.png"), "host");
    writeFile(other.file("secret.txt"), "x");
    ScopedEnv env("ZARN_ASSETS_DIR", envDir.path().c_str());
    FileUtils *fu = FileUtils::getInstance();
    std::vector<std::string> saved = fu->getSearchPaths();
    fu->setSearchPaths({hostDir.path().substr(0, hostDir.path().size() - 1)}); // slash added
    EXPECT_EQ(fu->fullPathForFilename("both.csv"), envDir.file("both.csv"));
    EXPECT_EQ(fu->fullPathForFilename("sub/host_only.png"), hostDir.file("sub/host_only.png"));
    EXPECT_EQ(fu->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(fu->fullPathForFilename(""), "");
    EXPECT_EQ(fu->fullPathForFilename(other.file("secret.txt")), other.file("secret.txt")) << "absolute path";
    std::string climb = "../" + std::filesystem::path(other.path().substr(0, other.path().size() - 1)).filename().string() +
                        "/secret.txt";
    EXPECT_EQ(fu->fullPathForFilename(climb), "") << "names may not leave the asset folders";
    EXPECT_EQ(fu->fullPathForFilename("sub"), "") << "folders are not assets";
    std::vector<std::string> eff = fu->effectiveSearchPaths();
    ASSERT_GE(eff.size(), 2u);
    EXPECT_EQ(eff[0], envDir.path());
    EXPECT_EQ(eff[1], hostDir.path());
    fu->setSearchPaths(saved);
}

TEST(FilesTest, MissingImageIsReportedOnceWithFoldersAndGivesNull) {
    TempDir assets;
    ScopedEnv env("ZARN_ASSETS_DIR", assets.path().c_str());
    Harness h(32, 32, false);
    ASSERT_TRUE(h.ok()) << h.error();
    unsigned before = logCount();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("nope_0.png"), nullptr);
    EXPECT_EQ(Sprite::create("nope_0.png"), nullptr);
    EXPECT_EQ(Director::getInstance()->getTextureCache()->addImage("nope_0.png"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logCount(), before + 1) << err;
    EXPECT_NE(err.find("\"nope_0.png\""), std::string::npos) << err;
    EXPECT_NE(err.find(assets.path()), std::string::npos) << "names the folders searched: " << err;
}

TEST(FilesTest, UndecodableImageIsReportedAndGivesNull) {
    TempDir assets;
    writeFile(assets.file("broken.png"), "not a png");
    ScopedEnv env("ZARN_ASSETS_DIR", assets.path().c_str());
    Harness h(32, 32, false);
    ASSERT_TRUE(h.ok()) << h.error();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
}
