// The message bubble: its outline, display time by language, wrapping, tap to dismiss.
#include "GameData.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/DrawNode.h"
#include "zge/Harness.h"
#include "zge/Label.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TableBubbleShape, RoundRectHasSnappedQuarterCircles)
{
    const std::vector<zge::Vec2> v = RoundRectOutline({10, 20}, {110, 70}, 4, 20);
    ASSERT_EQ(v.size(), 84u);
    // Top-left quarter: from (x0, y1 - r) to (x0 + r, y1); offset 10 of 20 snaps to (2, 2).
    EXPECT_EQ(v[0], zge::Vec2(10, 66));
    EXPECT_EQ(v[10], zge::Vec2(12, 68));
    EXPECT_EQ(v[20], zge::Vec2(14, 70));
    // Then clockwise: top-right, bottom-right, bottom-left.
    EXPECT_EQ(v[21], zge::Vec2(106, 70));
    EXPECT_EQ(v[41], zge::Vec2(110, 66));
    EXPECT_EQ(v[42], zge::Vec2(110, 24));
    EXPECT_EQ(v[62], zge::Vec2(106, 20));
    EXPECT_EQ(v[63], zge::Vec2(14, 20));
    EXPECT_EQ(v[83], zge::Vec2(10, 24));
    // Corners given in any order give the same outline.
    EXPECT_EQ(RoundRectOutline({110, 20}, {10, 70}, 4, 20), v);
}

class TableBubble : public ::testing::Test
{
protected:
    void start(int language)
    {
        CGameData settings;
        settings.setLanguage(language);
        settings.SaveGameSetting();
        PlayPokerView::setShuffleSeed(5);
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        m_t = zarn_test::StartTable(*m_h, 0);
        ASSERT_NE(m_t, nullptr);
        m_h->step(37);
    }
    void TearDown() override
    {
        m_h.reset();
        PlayPokerView::clearShuffleSeed();
    }
    int bubbles() const
    {
        return int(m_h->findAll([](zge::Node *n) { return n->getTag() == PlayPokerView::kMsgViewTag; }).size());
    }

    zarn_test::TempDataDir m_data;
    std::unique_ptr<zge::Harness> m_h;
    PlayPokerView *m_t = nullptr;
};

TEST_F(TableBubble, DisplayTimeFollowsTheTextLengthAndTheTablesFirstLanguage)
{
    struct Case
    {
        int language; // at the table's creation
        int text;     // language of the text shown
        int seconds;
    };
    // The last: the language changed to Chinese after the table was made; the English rule
    // (bytes / 15 + 10) still applies to the 71-byte Chinese text.
    for (const Case c : {Case{0, 0, 16}, Case{1, 1, 24}, Case{2, 2, 24}, Case{0, 2, 14}}) {
        SCOPED_TRACE(c.language * 10 + c.text);
        start(c.language);
        m_t->getGameData()->setLanguage(c.text);
        m_t->addMsgView(PlayPokerView::kDiamond3Reminder[c.text], 300);
        zge::Node *b = m_h->findByTag(PlayPokerView::kMsgViewTag);
        ASSERT_NE(b, nullptr);
        m_h->step(36);
        EXPECT_EQ(b->getDisplayedOpacity(), 255) << "faded in after 0.6 s";
        m_h->step(c.seconds * 60 - 36 - 2);
        EXPECT_EQ(bubbles(), 1);
        EXPECT_EQ(b->getOpacity(), 255) << "still fully shown just before its time";
        m_h->step(2 + 36 + 1);
        EXPECT_EQ(bubbles(), 0) << "gone after its time and the fade-out";
        m_h.reset();
    }
}

TEST_F(TableBubble, LongTextWrapsAndGrowsUpwardFromY)
{
    start(0);
    const float y = 250;
    m_t->addMsgView(PlayPokerView::kDiamond3Reminder[0], y);
    zge::Node *b = m_h->findByTag(PlayPokerView::kMsgViewTag);
    ASSERT_NE(b, nullptr);
    auto *label = m_h->findFirstOf<zge::Label>({}, b);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getLineCount(), 1u);
    EXPECT_LE(label->getContentSize().width, 3 * 1280 / 5.0f + 0.01f);
    EXPECT_NEAR(label->getBoundingBox().getMinY(), y, 0.01f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 640);
    EXPECT_EQ(label->getColor(), zge::Color3B(254, 65, 65));
    // Shape, label and the tap catcher, in that order.
    ASSERT_EQ(b->getChildren().size(), 3u);
    EXPECT_NE(dynamic_cast<zge::DrawNode *>(b->getChildren()[0]), nullptr);
    EXPECT_NE(dynamic_cast<zge::Button *>(b->getChildren()[2]), nullptr);

    // A short text keeps one line.
    m_t->addMsgView("Hi", y);
    m_h->step(37);
    b = m_h->findByTag(PlayPokerView::kMsgViewTag);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(bubbles(), 1) << "a second bubble sends the first away";
    label = m_h->findFirstOf<zge::Label>({}, b);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineCount(), 1u);
}

TEST_F(TableBubble, ATapOnTheMarginDismissesIt)
{
    start(0);
    m_t->addMsgView("Tap me", 300);
    m_h->step(36);
    zge::Node *b = m_h->findByTag(PlayPokerView::kMsgViewTag);
    ASSERT_NE(b, nullptr);
    auto *label = m_h->findFirstOf<zge::Label>({}, b);
    ASSERT_NE(label, nullptr);
    const zge::Rect text = label->getBoundingBox();
    // Just outside the text, inside the margin of 6 x UI scale.
    const float m = 3 * m_t->getLayout().fUIScale;
    m_h->tap({text.getMaxX() + m, text.getMaxY() + m});
    m_h->step(10);
    m_h->tap({text.getMidX(), text.getMidY()}); // a second fade-out on the fading bubble
    m_h->step(37);
    EXPECT_EQ(bubbles(), 0);
    m_t->disappearMsgView(0); // nothing shown: nothing happens
    m_h->step(1);
}

} // namespace
