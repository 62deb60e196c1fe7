// The table on a phone: the upright layout of a tall screen keeps every card readable and every
// target touchable, a wide one keeps its text and icons large enough, and turning the phone in
// the middle of a match lays the running table out again without losing anything of it.
#include "ClassicMode.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "ScreenFit.h"
#include "ScreenMeasure.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/Texture.h"
#include "zge/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace text = zarn::image_text;

// One screen to lay out for: its size in pixels and how many pixels make a point. Dividing a
// laid-out length by `pt` gives points, so 1170 x 2532 at 3 is the same 390 x 844 points as the
// common phone.
struct Screen
{
    // Names the case in failure messages; the wide test also reads it to decide whether fitting is
    // on.
    const char *why;
    float w, h, pt;
};

// Turns a screen into the layout's input with fitting on and the same image sizes for all cases.
// The touch flag is left as the struct sets it, so a case that needs it sets it afterwards.
STableLayoutInput Fitted(const Screen &s)
{
    STableLayoutInput in;
    in.fWidth = s.w;
    in.fHeight = s.h;
    in.fBackWidth = 756;
    in.fBackHeight = 1080;
    in.fPromptWidth = 640;
    in.fPromptHeight = 400;
    in.bFit = true;
    in.fPointPx = s.pt;
    return in;
}

// Height in points of a card's printed rank: the card's drawn height scaled by the share of the
// face that the rank's ink takes, then divided by pixels per point.
float IndexPoints(float cardHeight, float pt)
{
    return cardHeight * text::kRankInkHeight / text::kFaceHeight / pt;
}

// Switches classic mode for a scope and puts the former mode back at its end. Guards nest: an
// inner one saves what the outer one set, so they unwind in order.
class ClassicGuard
{
public:
    // The old mode is read in the initializer list, before the body changes it; the other way
    // round the guard would restore its own value.
    explicit ClassicGuard(bool classic) : m_saved(IsClassicMode()) { SetClassicMode(classic); }
    ~ClassicGuard() { SetClassicMode(m_saved); }

private:
    bool m_saved;
};

// Works on computed layouts alone, without a window. Limits are in points, and the 0.01 slack
// allows for float rounding where a size sits exactly on its minimum.
TEST(TablePhone, UprightLayoutKeepsCardsReadableAndTargetsTouchable)
{
    const Screen screens[] = {
        {"the smallest phone", 360, 640, 1},      {"a common phone", 390, 844, 1},
        {"a large phone", 430, 932, 1},           {"a phone's pixels", 1170, 2532, 3},
        {"a tablet held upright", 1536, 2048, 2}, {"a tall desktop window", 460, 740, 1},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.why);
        const STableLayout l = ComputeFittedTableLayout(Fitted(s));
        const STablePortrait &p = l.portrait;
        ASSERT_TRUE(l.bPortrait);
        EXPECT_GE(IndexPoints(l.fHandCardHeight, s.pt), 16.0f - 0.01f);
        EXPECT_GE(IndexPoints(l.fCardHeight, s.pt), 16.0f - 0.01f);
        // Cards in a row overlap, so the step from one to the next is the width of a covered card
        // that stays visible to a finger.
        EXPECT_GE(l.fHandCardStep / s.pt, 44.0f - 0.01f) << "each card's strip can be touched";
        EXPECT_GE(l.fBtnHeight / s.pt, 44.0f - 0.01f);
        EXPECT_GE(210 * l.fIconScale / s.pt, 44.0f - 0.01f);
        EXPECT_GE(1.36f * text::kPanelLabel * l.fPanelScale / s.pt, 12.0f - 0.01f);
        EXPECT_GE(text::kPassText * l.fBubbleScale / s.pt, 12.0f - 0.01f);
        EXPECT_GE(text::kMoneyDigit * l.fMoneyScale / s.pt, 12.0f - 0.01f);
        // A row of the hand fits the screen; a second row only where one would crowd the cards.
        const int row = p.nHandRowCards;
        // A row is one step for each card but the last, plus one whole card: seven cards take six
        // steps and a card's width.
        EXPECT_LE((row - 1) * l.fHandCardStep + l.fHandCardWidth, p.fRight - p.fLeft + 0.01f);
        // The two figures have to agree: a second row exists exactly when the first can't take all
        // 13 cards of a full hand.
        EXPECT_EQ(p.fHandRowStep > 0, row < 13);
        if (row < 13) {
            // A raised card of the front row covers `fSelectRaise` more of the row behind, so only
            // what is left of the row step counts as touchable.
            EXPECT_GE((p.fHandRowStep - l.fSelectRaise) / s.pt, 44.0f - 0.01f)
                << "the back row shows a strip tall enough to touch, also over a raised card";
        }
        // From the bottom: hand, buttons, the human's play, the side seats', the top seat's, the seats.
        const float handTop = l.ptSeatPos[0].y + p.fHandRowStep + l.fHandCardHeight / 2 + l.fSelectRaise;
        // The vertical axis points up, so the front row's lower edge must not fall below 0.
        // `handTop` is the upper edge of a raised card in the back row, the highest the hand
        // reaches.
        EXPECT_GE(l.ptSeatPos[0].y - l.fHandCardHeight / 2, 0.0f);
        EXPECT_GE(p.fButtonsY - l.fBtnHeight / 2, handTop);
        // The human's play needs to clear only the hand at rest, hence the raise is taken off
        // again; the buttons above have to clear a raised card too.
        EXPECT_GE(p.fHumanRow - l.fCardHeight / 2, handTop - l.fSelectRaise);
        EXPECT_GE(p.fRowB - l.fCardHeight / 2, p.fHumanRow + l.fCardHeight / 2 - 0.01f);
        EXPECT_GE(p.fRowA - l.fCardHeight / 2, p.fRowB + l.fCardHeight / 2 - 0.01f);
        for (int seat = 1; seat < 4; ++seat) {
            EXPECT_GT(l.ptSeatPos[seat].y - l.fSeatCardHeight / 2, p.fRowA + l.fCardHeight / 2);
            EXPECT_LE(l.ptSeatPos[seat].y + l.fSeatCardHeight / 2, s.h);
            EXPECT_GE(l.ptSeatPos[seat].x - l.fSeatCardWidth / 2, 0.0f);
            EXPECT_LE(l.ptSeatPos[seat].x + l.fSeatCardWidth / 2, s.w);
        }
        // Five cards from each side seat lie side by side without touching.
        const float five = 4 * l.fDeskStep + l.fCardWidth;
        // One side seat's five cards start at the left edge and the other's end at the right edge.
        // The strict comparison demands a gap between them, since equality would mean touching.
        EXPECT_LT(p.fLeft + five, p.fRight - five);
        // The four action buttons stand apart within the screen.
        const float bw = 640 * l.fBtnScale;
        // A pitch of at least one button's width keeps neighbours from overlapping. Four buttons
        // centred on the screen put the outer centres 1.5 pitches from the middle, so checking the
        // left edge covers the right one by symmetry.
        EXPECT_GE(p.fButtonPitch, bw);
        EXPECT_GE(s.w / 2 - 1.5f * p.fButtonPitch - bw / 2, 0.0f);
    }
}

// Computes each screen twice, by the plain rules and fitted, to show that fitting enlarges small
// parts without moving the places. The last block checks the reverse, that large or unfitted
// screens are left alone.
TEST(TablePhone, WideLayoutKeepsTextAndIconsLargeEnough)
{
    const Screen screens[] = {
        {"a phone on its side", 844, 390, 1},
        {"its pixels", 2532, 1170, 3},
        {"a small window", 800, 480, 1},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.why);
        STableLayoutInput in = Fitted(s);
        const STableLayout rules = ComputeTableLayout(in);
        const STableLayout l = ComputeFittedTableLayout(in);
        EXPECT_FALSE(l.bPortrait);
        // The places stay the rules'; only the parts too small grow.
        EXPECT_FLOAT_EQ(l.fCardWidth, rules.fCardWidth);
        EXPECT_FLOAT_EQ(l.ptSeatPos[1].x, rules.ptSeatPos[1].x);
        EXPECT_GE(l.fIconScale, rules.fIconScale);
        EXPECT_GE(210 * l.fIconScale / s.pt, 44.0f - 0.01f);
        EXPECT_GE(l.fBtnHeight / s.pt, 44.0f - 0.01f);
        EXPECT_GE(1.36f * text::kPanelLabel * l.fPanelScale / s.pt, 12.0f - 0.01f);
        EXPECT_GE(text::kMoneyDigit * l.fMoneyScale / s.pt, 12.0f - 0.01f);
        EXPECT_GE(text::kPassText * l.fBubbleScale / s.pt, 12.0f - 0.01f);
        EXPECT_GE(l.fMsgFontSize / s.pt, 12.0f - 0.01f);
    }
    // A touched tablet keeps a phone's minimums too.
    {
        STableLayoutInput in = Fitted({"a touched tablet on its side", 2048, 1536, 2});
        // Touch is what makes the difference here: the same 2048 x 1536 screen without it is in
        // the list below and keeps the rules' scale.
        in.bTouch = true;
        const STableLayout l = ComputeFittedTableLayout(in);
        // The 2 is this screen's pixels per point.
        EXPECT_GE(l.fBtnHeight / 2, 44.0f - 0.01f);
        EXPECT_GE(210 * l.fIconScale / 2, 44.0f - 0.01f);
    }
    // Without fitting (classic mode), and on a desktop-sized screen, every part keeps the rules' scale.
    for (const Screen &s : {Screen{"classic", 844, 390, 1}, Screen{"a desktop window", 1280, 720, 1},
                            Screen{"a tablet on its side", 2048, 1536, 2}}) {
        SCOPED_TRACE(s.why);
        STableLayoutInput in = Fitted(s);
        // The classic case has the size of the phone on its side above, so switching fitting off
        // is the only reason its parts stay at the rules' scale.
        in.bFit = std::string(s.why) != "classic";
        const STableLayout l = ComputeFittedTableLayout(in);
        EXPECT_FALSE(l.bPortrait);
        EXPECT_FLOAT_EQ(l.fIconScale, l.fUIScale);
        EXPECT_FLOAT_EQ(l.fPanelScale, l.fUIScale);
        EXPECT_FLOAT_EQ(l.fMoneyScale, 1.36f * l.fUIScale);
        EXPECT_FLOAT_EQ(l.fMsgFontSize, 100 * l.fUIScale);
        EXPECT_FLOAT_EQ(l.fBtnHeight, ComputeTableLayout(in).fBtnHeight);
    }
}

// The layout's figures for the images' text are the art pipeline's.
TEST(TablePhone, ImageTextSizesAreTheArtPipelines)
{
    std::ifstream in(ZARN_TEXT_SIZES);
    ASSERT_TRUE(in) << ZARN_TEXT_SIZES;
    std::map<std::string, std::pair<float, float>> sizes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string name;
        float font = 0, ink = 0;
        // Each entry is a name, a font size and an ink height. Comment lines are skipped, and an
        // empty or incomplete line fails the extraction and adds nothing; a repeated name keeps
        // its last entry.
        if (line[0] != '#' && f >> name >> font >> ink)
            sizes[name] = {font, ink};
    }
    // Finds the smallest size among images whose name starts with one of the prefixes, because the
    // layout has to keep even the smallest text readable. It returns -1 if no name matches, so a
    // renamed image can't pass against a positive figure.
    auto smallest = [&](std::initializer_list<const char *> prefixes, bool inkHeight) {
        float least = -1;
        for (const auto &entry : sizes)
            for (const char *prefix : prefixes)
                if (entry.first.rfind(prefix, 0) == 0) {
                    const float v = inkHeight ? entry.second.second : entry.second.first;
                    least = least < 0 ? v : std::min(least, v);
                }
        return least;
    };
    // Pairs name prefixes with the layout's figure for them; `ink` picks the ink height instead of
    // the font size. The images starting with "pass_" are spelled out because they fall into two
    // groups with separate figures.
    const struct
    {
        std::initializer_list<const char *> images;
        float figure;
        bool ink;
    } cases[] = {
        {{"win_", "lost_", "topScore_"}, text::kPanelLabel, false},
        {{"jinqian_num_"}, text::kMoneyDigit, false},
        {{"pai_num_"}, text::kCountDigit, false},
        {{"cal_num_"}, text::kResultDigit, false},
        {{"pass_0", "pass_1", "pass_2"}, text::kPassText, false},
        {{"prompt_", "reselect_", "pass_up", "pass_down", "pass_gray", "play_"}, text::kActionButton, false},
        {{"ready_"}, text::kReadyButton, false},
        {{"gameover_", "new_record_"}, text::kGameOver, false},
        {{"inquiry_", "quit_inquiry", "clear_inquiry"}, text::kDialog, false},
        {{"freemode_", "chipmode_", "help_", "resume_btn_", "startgame_", "continue_"}, text::kMenuButton, false},
        {{"game_logo_"}, text::kLogo, false},
        {{"fangpian_", "meihua_", "hongtao_", "heitao_"}, text::kRankInkHeight, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(*c.images.begin());
        // The tolerance lets a figure rounded to one decimal place match, being off by 0.05 at
        // most, but nothing coarser.
        EXPECT_NEAR(smallest(c.images, c.ink), c.figure, 0.051f);
    }
}

// Runs real tables in a harness with classic mode off, so that the fitted layout is used. The
// members are built before `SetUp` and outlive the harness that each test body creates.
class TablePhoneScreen : public ::testing::Test
{
protected:
    // Without the text sizes no measurement would mean anything, so a failed load stops the test
    // before its body runs.
    void SetUp() override { ASSERT_TRUE(m_sizes.load(ZARN_TEXT_SIZES)); }
    // The seed is shared by all tables, so it is cleared to keep one test's deal out of the next.
    void TearDown() override { PlayPokerView::clearShuffleSeed(); }

    // Steps until the human's turn with its buttons; false after maxFrames.
    static bool ToHumanTurn(zge::Harness &h, PlayPokerView *t, int maxFrames = 20000)
    {
        // Both conditions must hold in the same frame, as the tests go on to use the buttons as
        // well as the turn.
        return h.stepUntil(
            [&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN && t->getActionButtons().size() == 4; },
            maxFrames);
    }
    // A table that has followed a resize is known by its content width. This works only for a new
    // width different from the old one, and gives up after 240 frames.
    static bool Relaid(zge::Harness &h, PlayPokerView *t, float w)
    {
        return h.stepUntil([&] { return t->getContentSize().width == w; }, 240);
    }
    // Measures what is on the screen at the moment of the call, so the tests step some frames
    // first. The flag is passed as true only for an upright table.
    std::string Shortfall(bool cardIndex) const
    {
        return zarn_headless::MeasureShortfall(zarn_headless::MeasureScreen(m_sizes), cardIndex);
    }

    // Members are destroyed in reverse order: the former mode is restored first and the temporary
    // data directory goes last.
    zarn_test::TempDataDir m_data;
    zarn_headless::ImageTextSizes m_sizes;
    ClassicGuard m_fit{false};
};

// Measures twice in each match, on the human's turn and on the settled table, because the two show
// different things. The second screen is 360 x 640 points at 3 pixels each.
TEST_F(TablePhoneScreen, UprightMatchKeepsPhoneMinimumsOnScreen)
{
    for (const Screen s : {Screen{"390x844", 390, 844, 1}, Screen{"a phone's pixels", 1080, 1920, 3}}) {
        SCOPED_TRACE(s.why);
        zge::Harness h(int(s.w), int(s.h), true, s.pt);
        PlayPokerView *t = zarn_test::StartSeededTable(h, 11, 0);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(ToHumanTurn(h, t));
        EXPECT_TRUE(t->getLayout().bPortrait);
        h.step(30);
        EXPECT_EQ(Shortfall(true), "");
        ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 200000));
        h.step(60);
        EXPECT_EQ(Shortfall(true), "");
    }
}

TEST_F(TablePhoneScreen, TurningThePhoneMidMatchRelaysTheRunningTable)
{
    zge::Harness h(390, 844);
    PlayPokerView *t = zarn_test::StartSeededTable(h, 3, 1);
    ASSERT_NE(t, nullptr);
    zge::Director::getInstance()->getView()->setDesignFollowsFrame(true); // as the application sets it
    ASSERT_TRUE(ToHumanTurn(h, t));
    // A card raised on the human's turn, a play on the desk.
    const auto &hand = t->getSeatViews(0).m_mapHandSprite;
    // A copy of the card, not of the sprite: `hand` refers to the table's own map, so looking the
    // card up again after a turn finds whatever sprite shows it then.
    const SCard raised = hand.begin()->first;
    ASSERT_TRUE(zarn_headless::TapCard(h, t, raised));
    ASSERT_EQ(hand.at(raised)->getTag(), PlayPokerView::kTagRaised);
    // Hand and desk are copied here, so that the comparisons after each turn are against the state
    // before the first one.
    const VecCard heldBefore = t->getSeat(0)->GetHandCard();
    const VecCard deskBefore = t->getDeskCard();

    // On its side, then upright again, so both directions are checked and the second turn starts
    // from a table already laid out anew.
    for (const zge::Size turn : {zge::Size(844, 390), zge::Size(390, 844)}) {
        SCOPED_TRACE(turn.width);
        ASSERT_TRUE(h.resize(int(turn.width), int(turn.height)));
        ASSERT_TRUE(Relaid(h, t, turn.width)) << "the running table follows the new frame";
        const zge::View *view = zge::Director::getInstance()->getView();
        EXPECT_EQ(view->getDesignResolutionSize().width, turn.width) << "laid out for the frame, not letterboxed";
        const STableLayout &l = t->getLayout();
        EXPECT_EQ(l.bPortrait, turn.height > turn.width);
        // The match is untouched: the same turn, hand, desk and selection.
        EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN);
        EXPECT_EQ(t->getSeat(0)->GetHandCard(), heldBefore);
        EXPECT_EQ(t->getDeskCard(), deskBefore);
        ASSERT_EQ(t->getActionButtons().size(), 4u);
        ASSERT_EQ(hand.size(), heldBefore.size());
        for (const auto &entry : hand) {
            const zge::Rect box = entry.second->getBoundingBox();
            EXPECT_NEAR(box.size.height, l.fHandCardHeight, 0.5f);
            EXPECT_GE(box.getMinX(), -0.5f);
            EXPECT_LE(box.getMaxX(), turn.width + 0.5f);
            // Comparing the two conditions catches both failures: the chosen card lowered by the
            // turn, and another card raised by it.
            EXPECT_EQ(entry.second->getTag() == PlayPokerView::kTagRaised, entry.first == raised);
        }
        for (zge::Button *b : t->getActionButtons()) {
            const zge::Rect box = b->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), turn.width);
        }
        for (int p = 1; p < 4; ++p)
            for (zge::Sprite *s : t->getSeatViews(p).m_vOutSprite)
                EXPECT_NEAR(s->getBoundingBox().size.height, l.fCardHeight, 0.5f);
        // Everything a seat shows is still drawn over the felt.
        const auto &children = t->getChildren();
        // Says whether `a` is drawn over `b`: the higher z-order wins, and equal ones are decided
        // by the later place in the child list. Both have to be direct children of the table for
        // that place to mean anything.
        auto drawnAfter = [&](const zge::Node *a, const zge::Node *b) {
            if (a->getLocalZOrder() != b->getLocalZOrder())
                return a->getLocalZOrder() > b->getLocalZOrder();
            return std::find(children.begin(), children.end(), a) > std::find(children.begin(), children.end(), b);
        };
        // The felt's sprites are recognised by their texture's path, and the table's other
        // children are passed over. A relayout that put the felt later in the list at the same
        // z-order would hide the seats' cards.
        for (zge::Node *felt : children) {
            auto *quarter = dynamic_cast<zge::Sprite *>(felt);
            const zge::Texture *texture = quarter ? quarter->getTexture() : nullptr;
            if (!texture || texture->getPath().find("desktop.png") == std::string::npos)
                continue;
            for (int p = 1; p < 4; ++p) {
                const NPC_UI_VIEWS &v = t->getSeatViews(p);
                for (zge::Sprite *s : v.m_vBackSprite)
                    EXPECT_TRUE(drawnAfter(s, quarter)) << "seat " << p << "'s card";
                for (zge::Sprite *s : v.m_vOutSprite)
                    EXPECT_TRUE(drawnAfter(s, quarter)) << "seat " << p << "'s play";
                if (v.m_pMoneyIcon) {
                    EXPECT_TRUE(drawnAfter(v.m_pMoneyIcon, quarter)) << "seat " << p << "'s coin";
                }
            }
        }
        h.step(10);
        EXPECT_EQ(Shortfall(l.bPortrait), "");
    }
    // The selection still plays: lowered, then the match goes on to its end.
    ASSERT_TRUE(zarn_headless::TapCard(h, t, raised));
    // The second tap on the same card toggles it back, which shows that touch still finds the card
    // at its new place.
    EXPECT_EQ(hand.at(raised)->getTag(), 0);
    ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 200000));

    // Turned again on the settled table: the revealed hands and the ready button follow.
    h.step(60);
    ASSERT_TRUE(h.resize(844, 390));
    ASSERT_TRUE(Relaid(h, t, 844));
    zge::Node *ready = h.findByTag(PlayPokerView::kReadyBtnTag);
    ASSERT_NE(ready, nullptr);
    // The table is now 390 high, so a button left at its upright place could lie above the screen.
    EXPECT_LE(ready->getWorldBoundingBox().getMaxY(), 390.0f);
    for (int p = 1; p < 4; ++p)
        for (zge::Sprite *s : t->getSeatViews(p).m_vBackSprite)
            EXPECT_LE(s->getWorldBoundingBox().getMaxX(), 844.5f);
    // Being in view is not enough: the tap has to start the next deal.
    EXPECT_TRUE(h.tapNode(ready));
    EXPECT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 200));
}

// Turned at random moments (dealing, sliding, settling, on the human's turn), the table keeps every
// card where the match has it and plays on to the next match.
TEST_F(TablePhoneScreen, TurnedAtRandomMomentsTheTableKeepsEveryCard)
{
    const zge::Size sizes[] = {{390, 844}, {844, 390}, {360, 640}, {430, 932}, {932, 430}};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The generator is seeded with the case's number, so a failing seed can be run again with
        // the same sequence of turns.
        std::mt19937 random(seed);
        zge::Harness h(390, 844);
        // Seeds 1 and 3 pass 1 as the last argument and seed 2 passes 0, so both modes are turned
        // about.
        PlayPokerView *t = zarn_test::StartSeededTable(h, seed, seed % 2);
        ASSERT_NE(t, nullptr);
        zge::Director::getInstance()->getView()->setDesignFollowsFrame(true);
        int turns = 0, matches = 0, relaid = 0;
        float laidFor = t->getContentSize().width;
        // Runs after each step: counts the relayouts by changes of width, then compares the cards
        // shown with the cards held whenever the two can be expected to agree.
        auto check = [&] {
            if (t->getContentSize().width != laidFor) {
                laidFor = t->getContentSize().width;
                ++relaid;
            }
            const int state = t->getFrameState();
            // During the deal the sprites and the hands are still changing, and a table whose
            // width differs from the frame's has not followed the last turn yet.
            if (state == PlayPokerView::FRAME_DEALING || t->getContentSize().width != h.backend()->getFrameSize().width)
                return;
            if (state == PlayPokerView::FRAME_MATCH_OVER && t->getOutHistory().empty())
                return; // not dealt yet
            // Every card the seats hold is shown: the human's faces, a computer seat's face-down card
            // (the winner's stays, showing 0), after the match its revealed hand.
            EXPECT_EQ(t->getSeatViews(0).m_mapHandSprite.size(), size_t(t->getSeat(0)->GetHandCardNum()));
            for (int p = 1; p < 4; ++p) {
                const size_t held = size_t(t->getSeat(p)->GetHandCardNum());
                const size_t shown = t->getSeatViews(p).m_vBackSprite.size();
                // A computer seat left with four cards must show four after the match and one
                // before; the winner holds none and so still has its single card.
                const bool revealed = state == PlayPokerView::FRAME_MATCH_OVER && held > 0;
                EXPECT_EQ(shown, revealed ? held : 1u) << "seat " << p << (revealed ? "'s revealed hand" : "'s card");
            }
        };
        for (int frame = 0; frame < 40000 && matches < 2; ++frame) {
            // One value in 91 turns the phone, about once every 91 frames. The size drawn may be
            // the current one, so `turns` counts requests and can exceed the relayouts.
            if (std::uniform_int_distribution<int>(0, 90)(random) == 0) {
                const zge::Size next = sizes[std::uniform_int_distribution<int>(0, 4)(random)];
                ASSERT_TRUE(h.resize(int(next.width), int(next.height)));
                ++turns;
            }
            zarn_test::ActForHuman(h, t);
            // Read after the human has acted and just before the step, so that the end of a match
            // is counted once, on the step that brings it.
            const int before = t->getFrameState();
            h.step();
            check();
            if (before != PlayPokerView::FRAME_MATCH_OVER && t->getFrameState() == PlayPokerView::FRAME_MATCH_OVER) {
                ++matches;
                h.step(60);
                // The ready button leads to the next match. Without one, a game-over panel ends
                // this seed's run, which is why a single finished match is enough below.
                if (zge::Node *ready = h.findByTag(PlayPokerView::kReadyBtnTag))
                    h.tapNode(ready);
                else if (t->getGameoverPannel())
                    break;
            }
            // A failed expectation inside `check` doesn't stop the loop, so this leaves at the
            // first one instead of repeating it for thousands of frames.
            if (::testing::Test::HasFailure())
                return;
        }
        EXPECT_GE(matches, 1) << "the turned table plays its matches to the end";
        EXPECT_GT(turns, 10);
        EXPECT_GT(relaid, 3) << "the table was laid out anew mid-match";
    }
}

TEST_F(TablePhoneScreen, ClassicTableStaysScaledUntilItIsLeft)
{
    // Overrides the fixture's guard, which has turned classic mode off, for this test alone.
    ClassicGuard classic(true);
    zge::Harness h(1280, 720);
    PlayPokerView *t = zarn_test::StartSeededTable(h, 3, 0);
    ASSERT_NE(t, nullptr);
    zge::Director::getInstance()->getView()->setDesignFollowsFrame(true);
    ASSERT_TRUE(ToHumanTurn(h, t));
    ASSERT_TRUE(h.resize(720, 1280));
    // Gives the table time in which a relayout would have happened; checking at once would prove
    // nothing.
    h.step(120);
    // The width stays that of the start although the view was told to follow the frame, and the
    // layout stays the wide one in an upright window.
    EXPECT_EQ(t->getContentSize().width, 1280.0f);
    EXPECT_FALSE(t->getLayout().bPortrait);
    EXPECT_EQ(zge::Director::getInstance()->getView()->getDesignResolutionSize().width, 1280.0f);
}

} // namespace
