// What the table adds outside classic mode: the four-colour deck, the hand sorted by suit (the
// sort control beside the hand and the key S), the hint when leading, the statistics of every
// settled deal, the chip match's history and its summary on the game-over panel, and deal codes
// (a deal played again from its seed, "Play this deal again" after a free-mode deal). In classic
// mode none of it is built or shown: the table plays and draws as the rules lay it out.
#include "PlayPokerView.h"

#include "ClassicMode.h"
#include "DealCode.h"
#include "LeadHints.h"
#include "LevelSetting.h"
#include "MatchRules.h"
#include "ScreenFit.h"

#include "zge/Action.h"
#include "zge/DrawNode.h"
#include "zge/Label.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

bool PlayPokerView::s_bFirstDealSet = false;
std::uint32_t PlayPokerView::s_uFirstDealKey = 0;

namespace {

const char *const kSortImages[2][2] = {{"sort_value_up_%d.png", "sort_value_down_%d.png"},
                                       {"sort_suit_up_%d.png", "sort_suit_down_%d.png"}};
const char *const kFont = "宋体";

// The summary's look: a dark plate with a gold rim, a colour per seat.
const zge::Color4F kPlateFill(0.16f, 0.09f, 0.04f, 0.92f);
const zge::Color4F kPlateRim(0.86f, 0.66f, 0.24f, 1.0f);
const zge::Color4F kAxis(0.96f, 0.86f, 0.55f, 0.55f);
const zge::Color4F kSeatColours[4] = {
    {1.00f, 0.80f, 0.25f, 1.0f}, // you: gold
    {0.45f, 0.75f, 1.00f, 1.0f},
    {1.00f, 0.47f, 0.47f, 1.0f},
    {0.55f, 0.88f, 0.55f, 1.0f},
};
const zge::Color3B kSummaryText{255, 236, 190};

// The card that must open a deal's first lead.
const SCard kTheDiamond3(0, 0);

const char *const kYou[3] = {"You", "你", "你"};
const char *const kSeat[3] = {"Seat %d", "%d號玩家", "%d号玩家"};
const char *const kDeals[3] = {"Chip match over after %lld deals", "籌碼比賽結束，共 %lld 局",
                               "筹码比赛结束，共 %lld 局"};
const char *const kDeal1[3] = {"Chip match over after 1 deal", "籌碼比賽結束，共 1 局", "筹码比赛结束，共 1 局"};
// A chip match continued without its history: the deals since.
const char *const kDealsSince[3] = {"Chip match over: %lld deals since it was continued",
                                    "籌碼比賽結束：續玩後共 %lld 局", "筹码比赛结束：续玩后共 %lld 局"};
const char *const kDealSince1[3] = {"Chip match over: 1 deal since it was continued", "籌碼比賽結束：續玩後共 1 局",
                                    "筹码比赛结束：续玩后共 1 局"};

int Lang(CGameData *data)
{
    const int l = data ? data->getLaguage() : 0;
    return (l >= 0 && l <= 2) ? l : 0;
}

std::string SeatName(int seat, int language)
{
    if (seat == 0)
        return kYou[language];
    char buf[32];
    std::snprintf(buf, sizeof buf, kSeat[language], seat);
    return buf;
}

// A segment from a to b, `width` thick, as a filled quad.
void Segment(zge::DrawNode *node, zge::Vec2 a, zge::Vec2 b, float width, const zge::Color4F &colour)
{
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0)
        return;
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    node->drawPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour);
}

void Plate(zge::DrawNode *node, const zge::Rect &r, float radius, const zge::Color4F &colour)
{
    node->drawPolygon(RoundRectOutline({r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()}, std::floor(radius), 8),
                      colour);
}

} // namespace

void PlayPokerView::setFirstDealKey(std::uint32_t key)
{
    s_bFirstDealSet = true;
    s_uFirstDealKey = key;
}

std::string PlayPokerView::getDealCode() const
{
    return zarn::DealCodeOfSeed(m_uDealSeed);
}

void PlayPokerView::setNextDealSeed(std::uint64_t seed)
{
    m_bReplaySeedSet = true;
    m_uReplaySeed = seed;
}

std::uint64_t PlayPokerView::takeDealSeed()
{
    if (m_bReplaySeedSet) {
        m_bReplaySeedSet = false;
        m_uDealSeed = m_uReplaySeed;
    } else {
        m_uDealSeed = nextMatchSeed();
    }
    m_vLeadHints.clear();
    m_nLeadHintTurn = -1;
    return m_uDealSeed;
}

bool PlayPokerView::hintsLeads() const
{
    return !IsClassicMode();
}

// ---- start and options ----------------------------------------------------------------------

void PlayPokerView::loadPlayerFeatures()
{
    if (s_bFirstDealSet) {
        s_bFirstDealSet = false;
        setNextDealSeed(zarn::SeedOfDealKey(s_uFirstDealKey));
    }
    if (IsClassicMode())
        return;
    m_playerOptions = LoadPlayerOptions();
    m_stats = CPlayerStats::Load();
}

void PlayPokerView::AddPlayerImagesOfTheBuild(std::vector<std::string> &names, int language)
{
    if (IsClassicMode())
        return;
    const SPlayerOptions options = LoadPlayerOptions();
    if (options.bFourColourDeck) {
        for (std::string &name : names)
            for (int i = 0; i < CARD_TYPE_COUNT * CARD_VALUE_COUNT; ++i)
                if (name == cardFaceName(i, false))
                    name = cardFaceName(i, true);
    }
    const int order = options.eHandOrder == EHandOrder::BySuit ? 1 : 0;
    for (const char *pattern : kSortImages[order])
        for (int index = std::clamp(language, 0, 2); index >= 0; --index) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, index);
            names.push_back(name);
        }
}

void PlayPokerView::startPlayerFeatures()
{
    if (IsClassicMode())
        return;
    createSortButton();
    if (m_nMode == 1) {
        m_chipLog = CChipMatchLog::Load();
        const CChipMatchLog::Chips now = {m_pGameData->m_nChip[0], m_pGameData->m_nChip[1], m_pGameData->m_nChip[2],
                                          m_pGameData->m_nChip[3]};
        if (m_pGameData->chipModeContinuGame())
            m_chipLog.Follow(now);
        else
            m_chipLog.Begin(now); // a new chip match
    }
}

void PlayPokerView::sortButtonFollowsHand()
{
    // Shown while the hand is played: from the first card dealt to the settlement.
    if (!m_pSortBtn)
        return;
    const bool shown = m_nFrameState != FRAME_MATCH_OVER && !m_seatViews[0].m_mapHandSprite.empty();
    if (m_pSortBtn->isVisible() != shown) {
        m_pSortBtn->setVisible(shown);
        m_pSortBtn->setEnabled(shown);
    }
}

void PlayPokerView::applyPlayerOptions(const SPlayerOptions &options)
{
    if (IsClassicMode())
        return;
    const bool faces = options.bFourColourDeck != m_playerOptions.bFourColourDeck;
    const bool order = options.eHandOrder != m_playerOptions.eHandOrder;
    m_playerOptions = options;
    if (faces)
        swapCardFaces(options.bFourColourDeck);
    if (order) {
        skinSortButton();
        refreshPlayer0HandCardViewPos();
    }
}

// Every card shown (the hand, the plays, the revealed hands, the slides) changes deck at once.
void PlayPokerView::swapCardFaces(bool fourColour)
{
    std::vector<zge::Sprite *> fresh;
    for (int i = 0; i < CARD_TYPE_COUNT * CARD_VALUE_COUNT; ++i) {
        zge::Sprite *s = zge::Sprite::create(cardFaceName(i, fourColour));
        if (!s) {
            for (zge::Sprite *f : fresh)
                f->release();
            return; // the deck stays as it is
        }
        s->retain();
        fresh.push_back(s);
    }
    std::map<zge::Texture *, zge::Texture *> swap;
    for (size_t i = 0; i < fresh.size() && i < m_vCardFaceSprite.size(); ++i)
        if (m_vCardFaceSprite[i])
            swap[m_vCardFaceSprite[i]->getTexture()] = fresh[i]->getTexture();
    std::vector<zge::Node *> stack(getChildren().begin(), getChildren().end());
    while (!stack.empty()) {
        zge::Node *node = stack.back();
        stack.pop_back();
        if (auto *sprite = dynamic_cast<zge::Sprite *>(node)) {
            auto it = swap.find(sprite->getTexture());
            if (it != swap.end())
                sprite->setTexture(it->second);
        }
        stack.insert(stack.end(), node->getChildren().begin(), node->getChildren().end());
    }
    for (zge::Sprite *s : m_vCardFaceSprite)
        if (s)
            s->release();
    m_vCardFaceSprite = fresh;
    prepareCardFacesAgain();
}

// ---- the order of the hand ------------------------------------------------------------------

float PlayPokerView::sortButtonScale() const
{
    // A little smaller than the action buttons where the rules' sizes are large enough; their size
    // where a phone's minimums hold.
    return zarn::KeepsPhoneMinimums(m_fWinWidth, m_fWinHeight) ? m_fBtnScale : 0.8f * m_fBtnScale;
}

void PlayPokerView::createSortButton()
{
    if (m_pSortBtn)
        return;
    const int lang = Lang(m_pGameData);
    const int order = getHandOrder() == EHandOrder::BySuit ? 1 : 0;
    zge::NineSlice *normal = createNineSliceByLanguage(kSortImages[order][0], lang);
    if (!normal)
        return;
    normal->setScale(sortButtonScale());
    m_pSortBtn = makeButton(normal, nullptr, &PlayPokerView::sortBtnDown);
    if (!m_pSortBtn)
        return;
    skinSortButton();
    placeSortButton();
    m_pSortBtn->setFocusOrder(2); // after the action buttons and the corner icons
    m_pSortBtn->setVisible(false);
    m_pSortBtn->setEnabled(false);
    m_pUILayer->addChild(m_pSortBtn, 1);
}

void PlayPokerView::placeSortButton()
{
    if (!m_pSortBtn)
        return;
    const float scale = sortButtonScale();
    auto *look = dynamic_cast<zge::NineSlice *>(m_pSortBtn->getBackgroundForState(zge::ButtonState::Normal));
    const zge::Size px = look ? look->getOriginalSize() : zge::Size(560, 400);
    const float w = px.width * scale, h = px.height * scale;
    const float e = 640.0f * m_fBtnScale, bh = 400.0f * m_fBtnScale; // an action button's size
    const zge::Vec2 play = actionButtonPos(kPlayButton, e, bh);
    const float playRight = play.x + e / 2, gap = 0.1f * e, margin = 0.02f * m_fWinWidth;
    if (playRight + gap + w <= m_fWinWidth - margin) {
        // Right of Play, the bottoms in line.
        float x = m_layout.bPortrait ? playRight + gap + w / 2 : m_ptSeatPos[0].x + 3.75f * e;
        x = std::max(std::min(x, m_fWinWidth - w / 2 - margin), playRight + gap + w / 2);
        m_pSortBtn->setPosition(x, play.y - bh / 2 + h / 2);
    } else {
        // No room beside it: above Play, the right edges in line.
        m_pSortBtn->setPosition(playRight - w / 2, play.y + bh / 2 + gap + h / 2);
    }
}

void PlayPokerView::skinSortButton()
{
    if (!m_pSortBtn)
        return;
    const int lang = Lang(m_pGameData);
    const int order = getHandOrder() == EHandOrder::BySuit ? 1 : 0;
    const float scale = sortButtonScale();
    if (zge::NineSlice *normal = createNineSliceByLanguage(kSortImages[order][0], lang)) {
        normal->setScale(scale);
        m_pSortBtn->setBackgroundForState(normal, zge::ButtonState::Normal);
    }
    zge::NineSlice *pressed = createNineSliceByLanguage(kSortImages[order][1], lang);
    if (pressed)
        pressed->setScale(scale);
    m_pSortBtn->setBackgroundForState(pressed, zge::ButtonState::Highlighted);
    m_pSortBtn->setPreferredSize(zge::Size());
}

void PlayPokerView::relayoutPlayerFeatures()
{
    if (m_pSortBtn) {
        skinSortButton();
        placeSortButton();
    }
    if (m_pReplayBtn) {
        zge::Node *ready = getChildByTag(kReadyBtnTag);
        for (zge::ButtonState state : {zge::ButtonState::Normal, zge::ButtonState::Highlighted})
            if (zge::Node *look = m_pReplayBtn->getBackgroundForState(state))
                look->setScale(m_fBtnScale);
        m_pReplayBtn->setPreferredSize(zge::Size());
        if (ready)
            placeReplayButton(ready);
    }
}

void PlayPokerView::sortBtnDown(zge::Ref *, zge::ControlEvent)
{
    if (!m_pSortBtn || !m_pSortBtn->isVisible())
        return;
    PlayEMSound("sel.wav", false);
    m_playerOptions.eHandOrder = getHandOrder() == EHandOrder::BySuit ? EHandOrder::ByValue : EHandOrder::BySuit;
    SavePlayerOptions(m_playerOptions);
    skinSortButton();
    refreshPlayer0HandCardViewPos();
}

bool PlayPokerView::onPlayerKey(zge::KeyCode key)
{
    if (key == zge::KeyCode::S && m_pSortBtn && m_pSortBtn->isVisible()) {
        m_pSortBtn->activate();
        return true;
    }
    return false;
}

// ---- the hint when leading ------------------------------------------------------------------

void PlayPokerView::hintLead()
{
    CPlayer *seat = m_pPlayer[0];
    if (!seat || m_vActionBtn.size() != 4)
        return;
    if (m_vLeadHints.empty() || m_nLeadHintTurn != m_match.Turns()) {
        const STurnArgs args = ComputeTurnArgs(m_match.Seats(), seat);
        m_vLeadHints = RankedLeads(*seat, args.nFewest, m_match.History());
        m_nLeadHint = 0;
        m_nLeadHintTurn = m_match.Turns();
    } else {
        m_nLeadHint = (m_nLeadHint + 1) % m_vLeadHints.size();
    }
    if (m_vLeadHints.empty())
        return;
    // From the raised cards to the lead's, touching only the cards that change, the diamond 3
    // raised first: a lead that holds it never passes through a selection without it (which
    // would show the diamond 3 reminder for a moment).
    const VecCard &lead = m_vLeadHints[m_nLeadHint];
    auto inLead = [&](const SCard &card) { return std::find(lead.begin(), lead.end(), card) != lead.end(); };
    auto &sprites = m_seatViews[0].m_mapHandSprite;
    auto raise = [&](const SCard &card, bool up) {
        auto it = sprites.find(card);
        if (it != sprites.end() && (it->second->getTag() == kTagRaised) != up)
            exeSelectPoker(it->second, false);
    };
    if (inLead(kTheDiamond3))
        raise(kTheDiamond3, true);
    std::vector<SCard> down;
    for (const auto &entry : sprites)
        if (entry.second->getTag() == kTagRaised && !inLead(entry.first))
            down.push_back(entry.first);
    for (const SCard &card : down)
        raise(card, false);
    for (const SCard &card : lead)
        raise(card, true);
}

// ---- after a settled deal -------------------------------------------------------------------

void PlayPokerView::noteChipDeal()
{
    if (IsClassicMode())
        return;
    m_chipLog.AddDeal(
        {m_pGameData->m_nChip[0], m_pGameData->m_nChip[1], m_pGameData->m_nChip[2], m_pGameData->m_nChip[3]});
}

void PlayPokerView::afterSettlement(const SMatchResult &result)
{
    if (IsClassicMode())
        return;
    const bool chipMatchOver = m_nMode == 1 && m_bSomeoneBroke;
    m_stats.RecordDeal(SStatsKey{m_nMode, zarn::StatisticsLevelName(m_eSeatLevel)}, result, chipMatchOver,
                       chipMatchOver && m_bChallengeWon);
    m_stats.Save();
    if (m_nMode == 1) {
        // A finished chip match's chips were reset for the next one: its history starts there.
        if (chipMatchOver)
            m_chipLog.Begin(
                {m_pGameData->m_nChip[0], m_pGameData->m_nChip[1], m_pGameData->m_nChip[2], m_pGameData->m_nChip[3]});
        m_chipLog.Save();
    }
    if (m_pSortBtn) { // the hand is over
        m_pSortBtn->setVisible(false);
        m_pSortBtn->setEnabled(false);
    }
    if (m_nMode == 0)
        addReplayButton();
}

// ---- playing a deal again -------------------------------------------------------------------

void PlayPokerView::addPlayerWarmUps()
{
    if (IsClassicMode() || m_nMode != 0)
        return;
    m_vWarmUp.push_back("replay_up_%d.png");
    m_vWarmUp.push_back("replay_down_%d.png");
}

void PlayPokerView::addReplayButton()
{
    removeReplayButton();
    zge::Node *ready = getChildByTag(kReadyBtnTag);
    if (!ready)
        return;
    const int lang = Lang(m_pGameData);
    zge::NineSlice *normal = createNineSliceByLanguage("replay_up_%d.png", lang);
    if (!normal)
        return;
    zge::NineSlice *pressed = createNineSliceByLanguage("replay_down_%d.png", lang);
    normal->setScale(m_fBtnScale);
    if (pressed)
        pressed->setScale(m_fBtnScale);
    m_pReplayBtn = makeButton(normal, pressed, &PlayPokerView::replayBtnDown);
    if (!m_pReplayBtn)
        return;
    placeReplayButton(ready);
    addChild(m_pReplayBtn, ready->getLocalZOrder());
}

void PlayPokerView::placeReplayButton(zge::Node *ready)
{
    // Right of the ready button, or left of it when the screen ends first.
    const zge::Size readySize = ready->getBoundingBox().size;
    const float w = m_pReplayBtn->getBoundingBox().size.width, gap = 0.15f * readySize.height;
    float x = ready->getPositionX() + readySize.width / 2 + gap + w / 2;
    if (x + w / 2 > m_fWinWidth)
        x = ready->getPositionX() - readySize.width / 2 - gap - w / 2;
    m_pReplayBtn->setPosition(x, ready->getPositionY());
}

void PlayPokerView::removeReplayButton()
{
    if (!m_pReplayBtn)
        return;
    removeNode(m_pReplayBtn);
    m_pReplayBtn = nullptr;
}

void PlayPokerView::replayBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    zge::Node *button = dynamic_cast<zge::Node *>(sender);
    zge::Node *ready = getChildByTag(kReadyBtnTag);
    if (!button || !isButtonEnabled(button) || !ready || !isButtonEnabled(ready))
        return;
    setButtonEnabled(button, false);
    playBtnSound();
    // The same deal again, then the ready button's way to it.
    setNextDealSeed(m_uDealSeed);
    button->runAction(zge::FadeOut::create(0.6f));
    readyBtnDown(ready, zge::ControlEvent::TouchUpInside);
}

// ---- the chip-match summary -----------------------------------------------------------------

void PlayPokerView::addChipMatchSummary(zge::Node *panel)
{
    m_pChipSummary = nullptr;
    if (IsClassicMode() || !panel || m_chipLog.History().empty())
        return;
    const int lang = Lang(m_pGameData);
    const char *hint = lang == 1 ? "zh-tw" : lang == 2 ? "zh-cn" : "";

    // Below everything the panel already shows (the darkening layer aside).
    float top = m_fWinHeight, right = 0;
    for (zge::Node *child : panel->getChildren()) {
        if (dynamic_cast<zge::ColorLayer *>(child))
            continue;
        top = std::min(top, child->getBoundingBox().getMinY());
        right = std::max(right, child->getBoundingBox().getMaxX());
    }
    const float W = m_fWinWidth, gap = 0.015f * m_fWinHeight;
    const float bottom = 0.02f * m_fWinHeight;
    float height = top - gap - bottom;
    zge::Rect box;
    const bool beside = height < 0.12f * m_fWinHeight;
    if (!beside) {
        height = std::min(height, 0.42f * m_fWinHeight);
        const float width = m_layout.bPortrait ? 0.96f * W : std::min(0.62f * W, 2.4f * height + 0.3f * W);
        box = zge::Rect((W - width) / 2, top - gap - height, width, height);
    } else {
        // A short, wide window (a phone on its side): beside the panel, on its right.
        const float width = W - right - 2 * gap;
        if (width < 0.25f * W)
            return; // no room below the panel or beside it
        height = std::min(0.7f * m_fWinHeight, 1.2f * width);
        box = zge::Rect(right + gap, (m_fWinHeight - height) / 2, width, height);
    }

    zge::Node *summary = zge::Node::create();
    zge::DrawNode *plate = zge::DrawNode::create();
    zge::DrawNode *chart = zge::DrawNode::create();
    if (!summary || !plate || !chart)
        return;
    const float rim = std::max(2.0f, std::round(0.004f * m_fWinHeight));
    Plate(plate, box, 0.06f * height + rim, kPlateRim);
    Plate(plate,
          zge::Rect(box.getMinX() + rim, box.getMinY() + rim, box.size.width - 2 * rim, box.size.height - 2 * rim),
          0.06f * height, kPlateFill);
    summary->addChild(plate);
    summary->addChild(chart);

    // Text at a tenth of the summary's height, and on a phone never under its minimum (the chart's
    // axis labels are the smallest, three quarters of it).
    float text = std::max(10.0f, std::round((beside ? 0.075f : 0.1f) * height));
    if (zarn::KeepsPhoneMinimums(m_fWinWidth, m_fWinHeight))
        text = std::max(text, std::ceil(zarn::MinTextPx() / 0.75f));
    auto label = [&](const std::string &s, float size, const zge::Color3B &colour, float x, float y, float anchorX) {
        zge::Label *l =
            zge::Label::create(s, kFont, size, {0, 0}, zge::TextHAlignment::Left, zge::TextVAlignment::Center);
        if (!l)
            return static_cast<zge::Label *>(nullptr);
        if (*hint)
            l->setLanguageHint(hint);
        l->setColor(colour);
        l->setAnchorPoint({anchorX, 0.5f});
        l->setPosition(x, y);
        summary->addChild(l);
        return l;
    };

    // The deals and the standings: every seat's chips at the end, the richest first.
    const CChipMatchLog::Chips &last = m_chipLog.History().back();
    char line[96];
    if (m_chipLog.StartedMidway() && m_chipLog.Deals() == 1)
        std::snprintf(line, sizeof line, "%s", kDealSince1[lang]);
    else if (m_chipLog.StartedMidway())
        std::snprintf(line, sizeof line, kDealsSince[lang], static_cast<long long>(m_chipLog.Deals()));
    else if (m_chipLog.Deals() == 1)
        std::snprintf(line, sizeof line, "%s", kDeal1[lang]);
    else
        std::snprintf(line, sizeof line, kDeals[lang], static_cast<long long>(m_chipLog.Deals()));
    const float pad = 0.06f * height;
    // A line wider than the plate (an upright phone) wraps onto two, centred.
    float titleDrop = 0;
    if (zge::Label *title = label(line, text, kSummaryText, box.getMidX(), box.getMaxY() - pad - text / 2, 0.5f))
        if (title->getContentSize().width > box.size.width - 2 * pad) {
            title->setWidth(box.size.width - 2 * pad);
            title->setHorizontalAlignment(zge::TextHAlignment::Center);
            titleDrop = title->getContentSize().height - text;
            title->setPosition(box.getMidX(), box.getMaxY() - pad - title->getContentSize().height / 2);
        }
    std::array<int, 4> order = {0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return last[a] > last[b]; });
    // In one row of four, or two rows of two when four do not fit.
    std::vector<zge::Label *> entries;
    float widest = 0;
    for (int k = 0; k < 4; ++k) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "%d. %s  %d", k + 1, SeatName(order[k], lang).c_str(), last[order[k]]);
        zge::Label *l = label(entry, 0.9f * text, kSummaryText, 0, 0, 0.0f);
        entries.push_back(l);
        widest = std::max(widest, l ? l->getContentSize().width : 0.0f);
    }
    const int perRow = 4 * (widest + 1.2f * text) <= box.size.width - 2 * pad ? 4 : 2;
    const float slotW = (box.size.width - 2 * pad) / perRow;
    float standY = box.getMaxY() - pad - 1.7f * text - titleDrop;
    for (int k = 0; k < 4; ++k) {
        const float y = standY - (k / perRow) * 1.2f * text;
        const float x0 = box.getMinX() + pad + (k % perRow) * slotW;
        chart->drawSolidRect({x0, y - 0.3f * text}, {x0 + 0.6f * text, y + 0.3f * text}, kSeatColours[order[k]]);
        if (entries[static_cast<size_t>(k)])
            entries[static_cast<size_t>(k)]->setPosition(x0 + 0.85f * text, y);
    }
    standY -= (4 / perRow - 1) * 1.2f * text;

    // The chart: every seat's chips after each deal kept, the zero line when a seat went below.
    const std::vector<CChipMatchLog::Chips> &history = m_chipLog.History();
    int lo = 0, hi = 1;
    for (const auto &chips : history)
        for (int c : chips) {
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
    const float cx0 = box.getMinX() + pad + 2.2f * text, cx1 = box.getMaxX() - pad;
    const float cy0 = box.getMinY() + pad + 0.4f * text, cy1 = standY - 0.9f * text;
    // The chart only where it has room; the standings show without it.
    if (cy1 - cy0 >= 2 * text) {
        auto at = [&](size_t i, int v) {
            const float x = history.size() > 1 ? cx0 + (cx1 - cx0) * i / (history.size() - 1) : (cx0 + cx1) / 2;
            return zge::Vec2(x, cy0 + (cy1 - cy0) * (v - lo) / float(hi - lo));
        };
        const float thin = std::max(1.0f, std::round(0.0025f * m_fWinHeight));
        Segment(chart, {cx0, cy0}, {cx0, cy1}, thin, kAxis);
        Segment(chart, at(0, lo), {cx1, at(0, lo).y}, thin, kAxis);
        if (lo < 0)
            Segment(chart, at(0, 0), {cx1, at(0, 0).y}, thin, kAxis);
        label(std::to_string(hi), 0.75f * text, kSummaryText, cx0 - 0.3f * text, cy1, 1.0f);
        label(std::to_string(lo), 0.75f * text, kSummaryText, cx0 - 0.3f * text, cy0, 1.0f);
        const float line3 = std::max(2.0f, std::round(0.005f * m_fWinHeight));
        for (int seat = 3; seat >= 0; --seat) { // you on top
            for (size_t i = 0; i + 1 < history.size(); ++i)
                Segment(chart, at(i, history[i][seat]), at(i + 1, history[i + 1][seat]),
                        seat == 0 ? 1.5f * line3 : line3, kSeatColours[seat]);
            const zge::Vec2 end = at(history.size() - 1, history.back()[seat]);
            chart->drawSolidRect({end.x - line3, end.y - line3}, {end.x + line3, end.y + line3}, kSeatColours[seat]);
        }
    }
    summary->setCascadeOpacityEnabled(true);
    panel->addChild(summary);
    m_pChipSummary = summary;
}
