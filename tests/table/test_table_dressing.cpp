// The table's furniture in both modes and on normal and narrow screens, the score panel's
// numbers, and the card face index.
#include "GameData.h"
#include "ImageNumberLayer.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"
#include "zge/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Gives "" for a null sprite or one without a texture, so callers can pass on the result of a
// failed dynamic_cast unchecked.
std::string fileOf(const zge::Sprite *s)
{
    if (!s || !s->getTexture())
        return "";
    const std::string &path = s->getTexture()->getPath();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // returned as the name.
    return path.substr(path.find_last_of('/') + 1);
}

// The table's own sprites (not those of its number layers or buttons) showing the image.
std::vector<zge::Sprite *> spritesOf(PlayPokerView *t, const std::string &prefix)
{
    std::vector<zge::Sprite *> out;
    for (zge::Node *n : t->getChildren()) {
        auto *s = dynamic_cast<zge::Sprite *>(n);
        // This is a prefix test, so a whole file name such as "desktop.png" works as well as
        // "win_". A child that is no sprite or has no texture drops out here. Only direct children
        // are visited.
        if (s && fileOf(s).compare(0, prefix.size(), prefix) == 0)
            out.push_back(s);
    }
    return out;
}

// The slack, in world units, absorbs rounding in the world boxes, so that a box lying exactly on
// the outer edge still counts as inside.
bool inside(const zge::Rect &inner, const zge::Rect &outer, float slack = 0.5f)
{
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// The value an ImageNumberLayer shows, read from its glyphs left to right ("jinqian_num_7.png" is 7).
long long shownNumber(zge::Node *layer)
{
    // Sorting a copy leaves the layer's own child order alone. Position and not child order
    // decides which digit comes first.
    std::vector<zge::Node *> glyphs(layer->getChildren().begin(), layer->getChildren().end());
    std::sort(glyphs.begin(), glyphs.end(),
              [](zge::Node *a, zge::Node *b) { return a->getPositionX() < b->getPositionX(); });
    long long value = 0;
    bool negative = false;
    for (zge::Node *g : glyphs) {
        const std::string name = fileOf(dynamic_cast<zge::Sprite *>(g));
        // The sign has to be handled before the digit is parsed, because std::stoi throws on a
        // name without a number. For the same reason every other child must be a digit sprite.
        if (name.find("minus") != std::string::npos) {
            negative = true;
            continue;
        }
        const size_t digit = name.find_last_of('_');
        // std::stoi stops at the dot, so "7.png" gives 7. Glyphs 4, 5 and 6 build up 4, then 45,
        // then 456. A layer without glyphs gives 0.
        value = value * 10 + std::stoi(name.substr(digit + 1));
    }
    return negative ? -value : value;
}

// The numbers standing on the score panel, top row first.
std::vector<long long> panelNumbers(PlayPokerView *t)
{
    const std::vector<zge::Sprite *> panel = spritesOf(t, "jifen_pannel_");
    // Without exactly one panel there is no box to search. The empty list then fails the
    // comparison in the test, since each expected list has entries.
    if (panel.size() != 1)
        return {};
    const zge::Rect box = panel[0]->getWorldBoundingBox();
    std::vector<std::pair<float, long long>> rows;
    for (zge::Node *n : t->getChildren()) {
        auto *layer = dynamic_cast<ImageNumberLayer *>(n);
        // The first glyph locates the number below, so a layer without glyphs must be skipped
        // before front() is called.
        if (!layer || layer->getChildren().empty())
            continue;
        // The centre of one glyph decides whether the whole number belongs to the panel. Number
        // layers elsewhere on the table are dropped this way.
        const zge::Vec2 at = zge::Harness::worldCenter(layer->getChildren().front());
        if (box.containsPoint(at))
            rows.push_back({at.y, shownNumber(layer)});
    }
    // World y grows upwards, so descending y puts the top row first.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<long long> out;
    for (const auto &r : rows)
        out.push_back(r.second);
    return out;
}

// The shuffle seed is static state of PlayPokerView, so it is set before each test and cleared
// after it, or a later test would inherit it. The data folder object is a member and so lives from
// before SetUp until after TearDown.
class TableDressing : public ::testing::Test
{
protected:
    void SetUp() override { PlayPokerView::setShuffleSeed(77); }
    void TearDown() override { PlayPokerView::clearShuffleSeed(); }
    zarn_test::TempDataDir m_data;
};

TEST_F(TableDressing, BothModesOnNormalAndNarrowScreens)
{
    struct Case
    {
        const char *why;
        int mode;
        int w, h;
        bool narrow;
        const char *panel, *icon;
        std::vector<std::string> labels, absent;
    } cases[] = {
        {"free, normal", 0, 1280, 720, false, "jifen_pannel_3.png", "coinIcon.png", {"win_", "lost_"}, {"topScore_"}},
        {"chip, normal", 1, 1280, 720, false, "jifen_pannel_2.png", "chipIcon.png", {"topScore_"}, {"win_", "lost_"}},
        {"free, narrow", 0, 1440, 1080, true, "jifen_pannel_3.png", "coinIcon.png", {"win_", "lost_"}, {"topScore_"}},
        {"chip, narrow", 1, 1440, 1080, true, "jifen_pannel_2.png", "chipIcon.png", {"topScore_"}, {"win_", "lost_"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        zge::Harness h(c.w, c.h, true);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, c.mode);
        ASSERT_NE(t, nullptr);
        h.step(40);
        EXPECT_EQ(t->getLayout().bNarrow, c.narrow);
        const zge::Rect screen(0, 0, float(c.w), float(c.h));

        // The background: the desk image mirrored into the four quarters, covering the screen.
        const std::vector<zge::Sprite *> desk = spritesOf(t, "desktop.png");
        ASSERT_EQ(desk.size(), 4u);
        float area = 0;
        for (zge::Sprite *q : desk) {
            const zge::Rect b = q->getWorldBoundingBox();
            EXPECT_TRUE(inside(b, screen));
            EXPECT_NEAR(b.size.width, c.w / 2.0f, 0.5f);
            EXPECT_NEAR(b.size.height, c.h / 2.0f, 0.5f);
            area += b.size.width * b.size.height;
        }
        // Each quarter may be off by half a unit per side, about (w + h) / 4 in area, which makes
        // w + h for all four. At 1280x720 that allows 2000 on an area of 921600.
        EXPECT_NEAR(area, float(c.w) * c.h, c.w + c.h);

        // The mode's score panel at the top left, on the screen and clear of the top seat.
        const std::vector<zge::Sprite *> panel = spritesOf(t, "jifen_pannel_");
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_EQ(fileOf(panel[0]), c.panel);
        const zge::Rect box = panel[0]->getWorldBoundingBox();
        EXPECT_TRUE(inside(box, screen));
        EXPECT_NEAR(box.getMaxY(), c.h, 0.5f) << "the panel hangs from the top edge";
        // Seat 2 is the top one. Its position is the card's centre, so half a card width to the
        // left of it is the card's edge.
        EXPECT_LT(box.getMaxX(), t->getLayout().ptSeatPos[2].x - t->getLayout().fCardWidth / 2)
            << "the panel leaves the top seat's card free";

        // Its labels and the mode's money icon stand on the panel.
        for (const std::string &label : c.labels) {
            // Labels are looked up by prefix because the rest of the file name depends on the
            // language, as in "win_1.png".
            const std::vector<zge::Sprite *> found = spritesOf(t, label);
            ASSERT_EQ(found.size(), 1u) << label;
            EXPECT_TRUE(inside(found[0]->getWorldBoundingBox(), box, 2)) << label;
        }
        for (const std::string &label : c.absent)
            EXPECT_TRUE(spritesOf(t, label).empty()) << label << " belongs to the other mode";
        // The icon may stand on the table more than once. The check relies on the human's being
        // the first among the table's children.
        const std::vector<zge::Sprite *> icons = spritesOf(t, c.icon);
        ASSERT_FALSE(icons.empty());
        EXPECT_TRUE(inside(icons[0]->getWorldBoundingBox(), box, 2)) << "the human's money icon";
        EXPECT_TRUE(spritesOf(t, c.mode == 1 ? "coinIcon.png" : "chipIcon.png").empty());

        if (c.narrow && c.mode == 1)
            h.saveScreenshot(m_data.path() + "chip_narrow.png");
    }
}

TEST_F(TableDressing, ScorePanelShowsTheModesNumbersAndFollowsSettlement)
{
    {
        // The store is filled before a table exists, because the table's opening numbers are
        // expected to come from it. Each mode is loaded before its fields are set, so the fields
        // not named here are saved as they were loaded.
        CGameData seed;
        seed.LoadFreemodeData();
        seed.m_nWin = 7;
        seed.m_nLost = 3;
        seed.m_nCoin[0] = 1234;
        seed.SaveFreemodeData();
        seed.LoadChipmodeData();
        seed.m_nChipBase = 100;
        seed.m_nTopScore = 456;
        for (int p = 0; p < 4; ++p)
            seed.m_nChip[p] = 100;
        // A value unlike the other seats' 100 shows that the panel reads the human's chips.
        seed.m_nChip[0] = 321;
        seed.SaveChipmodeData();
    }
    struct Case
    {
        int mode;
        std::vector<long long> shown; // top row first
    } cases[] = {{0, {7, 3, 1234}}, {1, {456, 321}}};
    // Both cases share the one seeded folder, so the chip case also needs its 456 and 321 to have
    // survived the free match.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode == 1 ? "chip" : "free");
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, c.mode);
        ASSERT_NE(t, nullptr);
        h.step(2);
        EXPECT_EQ(panelNumbers(t), c.shown);

        ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 20000));
        const CGameData *d = t->getGameData();
        // The chips shown are the match's end, also when a finished chip match has reset the store.
        const std::vector<long long> after = c.mode == 1
                                                 ? std::vector<long long>{d->m_nTopScore, 321 + t->getLastPoints()[0]}
                                                 : std::vector<long long>{d->m_nWin, d->m_nLost, d->m_nCoin[0]};
        EXPECT_EQ(panelNumbers(t), after) << "the panel follows the settled match";
        if (c.mode == 0) {
            // The seeded 7 wins and 3 losses make 10, and the match adds one to either of them.
            EXPECT_EQ(d->m_nWin + d->m_nLost, 11) << "one match more";
            EXPECT_EQ(d->m_nCoin[0], 1234 + t->getLastPoints()[0]);
        }
    }
}

// The index is suit * 13 + value, with values counted from 0 for a three to 12 for a two. The two
// of spades is 3 * 13 + 12 = 51, and the three of clubs is 1 * 13 + 0 = 13.
TEST_F(TableDressing, CardFaceIndexRunsBySuitThenValue)
{
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = zarn_test::StartTable(h, 0);
    ASSERT_NE(t, nullptr);
    struct Case
    {
        SCard card;
        int index;
        const char *why;
    } cases[] = {
        {SCard(0, 0), 0, "3 of diamonds"},
        {SCard(0, 12), 12, "2 of diamonds"},
        {SCard(1, 0), 13, "3 of clubs"},
        {SCard(3, 12), 51, "2 of spades"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(t->getPokerImgIndexByCard(c.card), c.index) << c.why;
}

} // namespace
