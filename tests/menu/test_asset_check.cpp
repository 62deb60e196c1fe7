// The start-up check of the packaged files, with the language fallback the screens apply.
#include "AssetCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> g_present;

bool Present(const std::string &name)
{
    return g_present.count(name) != 0;
}

struct Case {
    const char *why;
    std::vector<std::string> manifest;
    std::set<std::string> present;
    const char *missing; // "" when the check passes
};

TEST(AssetCheck, ReportsTheFirstMissingFileAfterTheLanguageFallback)
{
    const Case cases[] = {
        {"everything there", {"a.png", "b_0.png", "b_1.png"}, {"a.png", "b_0.png", "b_1.png"}, ""},
        {"plain file missing", {"a.png", "b.wav"}, {"a.png"}, "b.wav"},
        {"language 2 falls back to 1", {"p_0.png", "p_1.png", "p_2.png"}, {"p_0.png", "p_1.png"}, ""},
        {"language 2 falls back to 0", {"p_0.png", "p_1.png", "p_2.png"}, {"p_0.png"}, ""},
        {"language 0 has no fallback", {"p_0.png", "p_1.png"}, {"p_1.png"}, "p_0.png"},
        {"digit sets are not languages", {"d_0.png", "d_1.png", "d_2.png", "d_3.png"},
         {"d_0.png", "d_1.png", "d_3.png"}, "d_2.png"},
        {"card faces are not languages", {"s_1.png", "s_2.png"}, {"s_1.png"}, "s_2.png"},
        {"first missing is named", {"x.png", "y.png"}, {}, "x.png"},
    };
    for (const Case &c : cases)
    {
        g_present = c.present;
        std::string message = zarn::desktop::FindMissingName(c.manifest, &Present, "/assets/");
        if (std::string(c.missing).empty())
        {
            EXPECT_EQ(message, "") << c.why;
        }
        else
        {
            EXPECT_NE(message.find(std::string("\"") + c.missing + "\""), std::string::npos) << c.why << ": " << message;
            EXPECT_NE(message.find("/assets/"), std::string::npos) << c.why << ": the folders searched are named";
        }
    }
}

TEST(AssetCheck, ThePackagedManifestResolves)
{
    // The development build finds the source tree's assets.
    EXPECT_EQ(zarn::desktop::FindMissingAsset(), "");
}

} // namespace
