// The table's layout for normal and narrow screens, and the language fallback of its images.
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/Harness.h"
#include "zge/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Builds an input with a card back of aspect 0.7 and a prompt image 400 high. Ad height and insets
// are left at the struct's defaults, so a test that needs them sets them on the returned copy.
STableLayoutInput Screen(float w, float h)
{
    STableLayoutInput in;
    in.fWidth = w;
    in.fHeight = h;
    in.fBackWidth = 700; // aspect 0.7
    in.fBackHeight = 1000;
    in.fPromptHeight = 400;
    return in;
}

// Rows are filled by position, so the order of the fields must match the initialisers in the test
// below.
struct LayoutCase
{
    const char *why;
    float w, h;
    bool narrow;
    float cardW, cardH, handStep, deckY;
};

TEST(TableLayout, FiguresForNormalAndNarrowScreens)
{
    // The normal row follows the height: 1080 / 3.98 = 271.36 high, times 0.7 = 189.95 wide. The
    // narrow row follows the width: 1440 / 10 = 144 wide, over 0.7 = 205.71 high. In both, the
    // hand step equals (screen width - hand card width) / 14, as in (1920 - 224.14) / 14 = 121.13.
    const LayoutCase cases[] = {
        {"1920x1080 keeps the normal layout", 1920, 1080, false, 189.95f, 271.36f, 121.13f, 672.96f},
        {"1440x1080 is narrow: cards sized from the width", 1440, 1080, true, 144.0f, 205.71f, 90.72f, 720.0f},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.why);
        const STableLayout l = ComputeTableLayout(Screen(c.w, c.h));
        EXPECT_EQ(l.bNarrow, c.narrow);
        EXPECT_NEAR(l.fCardWidth, c.cardW, 0.01f);
        EXPECT_NEAR(l.fCardHeight, c.cardH, 0.01f);
        EXPECT_NEAR(l.fHandCardStep, c.handStep, 0.01f);
        EXPECT_NEAR(l.fDeckY, c.deckY, 0.01f);
        EXPECT_NEAR(l.fHandCardWidth, 1.18f * l.fCardWidth, 0.01f);
        EXPECT_NEAR(l.fSelectRaise, l.fHandCardHeight / 5, 0.01f);
        // Side seats sit on the deck line; the default margin is half the first pass's card
        // width (189.95 / 2 for both screens), which the narrow pass keeps.
        EXPECT_FLOAT_EQ(l.ptSeatPos[1].y, l.fDeckY);
        EXPECT_NEAR(l.ptSeatPos[1].x, c.w - l.fCardWidth / 2 - 94.97f, 0.01f);
        EXPECT_NEAR(l.ptSeatPos[3].x, l.fCardWidth / 2 + 94.97f, 0.01f);
        EXPECT_NEAR(l.ptSeatPos[0].y, l.fHandCardHeight / 2, 0.01f);
        // Y grows upwards, so the top seat is measured down from the screen height: 1080 - 271.36
        // / 2 = 944.32 on the normal screen.
        EXPECT_NEAR(l.ptSeatPos[2].y, c.h - l.fCardHeight / 2, 0.01f);
    }
    const STableLayout normal = ComputeTableLayout(Screen(1920, 1080));
    EXPECT_NEAR(normal.fHandCardWidth, 224.14f, 0.01f);
    EXPECT_NEAR(normal.fHandCardHeight, 320.20f, 0.01f);
    EXPECT_NEAR(normal.fSelectRaise, 64.04f, 0.01f);
    // Worked through: 0.8 x 271.36 - 64.04 = 153.05, over 1.2 = 127.54, over the prompt height of
    // 400 = 0.319. The tolerance is tighter here because the value itself is so small.
    EXPECT_NEAR(normal.fBtnScale, (0.8f * normal.fCardHeight - normal.fSelectRaise) / 1.2f / 400, 1e-5f);
}

TEST(TableLayout, WideScreenCapsTheHandStepAndBannerAndInsetsMoveTheSeats)
{
    // At this width the / 14 spacing would give about 269.7, so the cap of 0.66 x 224.14 = 147.93
    // decides.
    const STableLayout wide = ComputeTableLayout(Screen(4000, 1080));
    EXPECT_FALSE(wide.bNarrow);
    EXPECT_NEAR(wide.fHandCardStep, 0.66f * wide.fHandCardWidth, 0.01f);
    // Thirteen cards span twelve steps plus one full card: 12 x 0.66 + 1 = 8.92 hand card widths,
    // just under the limit of 8.93.
    EXPECT_LE(12 * wide.fHandCardStep + wide.fHandCardWidth, 8.93f * wide.fHandCardWidth);

    STableLayoutInput in = Screen(1920, 1080);
    in.fAdHeight = 90;
    in.fInsetBottom = 20;
    in.fInsetLeft = 44;
    const STableLayout l = ComputeTableLayout(in);
    // The bottom inset and the ad both come off the height before the cards are sized: 970 / 3.98
    // = 243.72.
    EXPECT_NEAR(l.fCardHeight, (1080 - 20 - 90) / 3.98f, 0.01f);
    EXPECT_NEAR(l.ptSeatPos[2].y, 1080 - 90 - l.fCardHeight / 2, 0.01f);
    EXPECT_NEAR(l.ptSeatPos[0].y, 20 + l.fHandCardHeight / 2, 0.01f);
    // A left inset of 44 takes the place of the default side margin; it is not added to it.
    EXPECT_NEAR(l.ptSeatPos[3].x, l.fCardWidth / 2 + 44, 0.01f);
}

TEST(TableLayout, RealCardBackDrivesTheTable)
{
    zarn_test::TempDataDir data;
    zge::Harness h(1920, 1080, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *table = zarn_test::StartTable(h, 0);
    ASSERT_NE(table, nullptr);
    zge::Texture *back = zge::Director::getInstance()->getTextureCache()->addImage("poker_back.png");
    ASSERT_NE(back, nullptr);
    // The table's own layout must match one computed from the real image sizes: the back's aspect
    // drives the card width, and the prompt's height drives the button scale.
    STableLayoutInput in = Screen(1920, 1080);
    in.fBackWidth = float(back->getPixelsWide());
    in.fBackHeight = float(back->getPixelsHigh());
    zge::Texture *prompt = zge::Director::getInstance()->getTextureCache()->addImage("prompt_up_0.png");
    ASSERT_NE(prompt, nullptr);
    in.fPromptHeight = float(prompt->getPixelsHigh());
    const STableLayout expected = ComputeTableLayout(in);
    EXPECT_FLOAT_EQ(table->getLayout().fCardWidth, expected.fCardWidth);
    EXPECT_FLOAT_EQ(table->getLayout().fBtnScale, expected.fBtnScale);
}

// A temporary asset folder searched before the packaged one.
class TempAssets
{
public:
    TempAssets()
    {
        // mkdtemp writes the unique name into this buffer, so it has to be a writable array and
        // not a string literal.
        char tmpl[] = "/tmp/zarn_table_assets_XXXXXX";
        m_dir = mkdtemp(tmpl);
        setenv("ZARN_ASSETS_DIR", m_dir.c_str(), 1);
    }
    ~TempAssets()
    {
        unsetenv("ZARN_ASSETS_DIR");
        std::filesystem::remove_all(m_dir);
    }
    // Copies a packaged image under another name.
    void copy(const std::string &from, const std::string &to)
    {
        // copy_file throws if the target already exists, so each new name can be used once per
        // folder.
        const std::string src = std::string(ZARN_SOURCE_ASSETS) + "/" + from;
        std::filesystem::copy_file(src, m_dir + "/" + to);
    }
    std::string path(const std::string &name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
};

TEST(TableLanguage, FallsBackToLowerIndexes)
{
    zarn_test::TempDataDir data;
    // Declared before the harness, so the variable is set when the harness starts and the folder
    // outlives the table, as locals are destroyed in reverse order.
    TempAssets assets;
    // Distinct sizes tell the versions apart.
    assets.copy("win_0.png", "fallback_a_0.png");
    assets.copy("coinIcon.png", "fallback_a_1.png");
    assets.copy("win_0.png", "fallback_b_0.png");

    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *table = zarn_test::StartTable(h, 0);
    ASSERT_NE(table, nullptr);

    struct Case
    {
        const char *why;
        const char *pattern;
        int language;
        const char *expected; // null: nothing found
    };
    const Case cases[] = {
        {"index 2 missing: index 1 is used", "fallback_a_%d.png", 2, "fallback_a_1.png"},
        {"the asked index exists", "fallback_a_%d.png", 1, "fallback_a_1.png"},
        {"only English exists", "fallback_b_%d.png", 2, "fallback_b_0.png"},
        {"no version at all", "fallback_none_%d.png", 2, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zge::Sprite *sprite = table->createTextureByLanguage(c.pattern, c.language);
        zge::NineSlice *slice = table->createNineSliceByLanguage(c.pattern, c.language);
        if (!c.expected) {
            EXPECT_EQ(sprite, nullptr);
            EXPECT_EQ(slice, nullptr);
            continue;
        }
        // A missing sprite or slice becomes a null texture here, so it fails the assertion below
        // instead of being dereferenced.
        for (zge::Texture *texture : {sprite ? sprite->getTexture() : nullptr, slice ? slice->getTexture() : nullptr}) {
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->getPath(), assets.path(c.expected));
        }
    }
}

} // namespace
