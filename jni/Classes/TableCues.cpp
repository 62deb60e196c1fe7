// The table's cues: the turn marker, the glow, slides, refusals and the banner.
#include "TableCues.h"

#include "ClassicMode.h"
#include "DealCode.h"
#include "PlayPokerView.h"
#include "PlayRefusal.h"
#include "RefusalNote.h"
#include "ScreenFit.h"
#include "TableCueTexts.h"

#include "zge/Action.h"
#include "zge/DrawNode.h"
#include "zge/Label.h"
#include "zge/Sprite.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

const char *const kBannerFont = "宋体";
// The turn marker: a gold frame round the seat's cards; the play to beat: a soft light glow.
const zge::Color4F kMarkerOuter(1.0f, 0.76f, 0.18f, 0.35f);
const zge::Color4F kMarkerInner(1.0f, 0.85f, 0.32f, 0.95f);
// Drawn in index order, from the widest and faintest layer to the narrowest and strongest, so the
// light builds up towards the cards.
const zge::Color4F kGlowLayers[3] = {
    {1.0f, 0.96f, 0.78f, 0.14f},
    {1.0f, 0.96f, 0.78f, 0.26f},
    {1.0f, 0.98f, 0.88f, 0.55f},
};
const zge::Color4F kBannerBorder(0.86f, 0.66f, 0.24f, 1.0f);
const zge::Color4F kBannerFill(0.23f, 0.14f, 0.07f, 0.92f);
const zge::Color3B kBannerText(255, 222, 130);
constexpr float kBannerFadeSeconds = 0.3f;

// Moves every side outwards by `by`: a 10 x 20 box grown by 2 becomes 14 x 24 round the same
// centre.
zge::Rect Grow(const zge::Rect &r, float by)
{
    return zge::Rect(r.getMinX() - by, r.getMinY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

// Callers seed the running box with the first sprite's box instead of an empty rectangle, which
// would stretch the result to take in its own corner.
zge::Rect Union(const zge::Rect &a, const zge::Rect &b)
{
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return zge::Rect(x0, y0, x1 - x0, y1 - y0);
}

void AddRoundRect(zge::DrawNode *node, const zge::Rect &r, float radius, const zge::Color4F &color)
{
    const zge::Vec2 a(r.getMinX(), r.getMinY()), b(r.getMaxX(), r.getMaxY());
    node->drawPolygon(RoundRectOutline(a, b, std::floor(radius), 8), color);
}

// How far the sliding cards are, on average, from their places with `remaining` of the way to go.
template <class Slides>
zge::Vec2 Lag(const Slides &slides, float remaining)
{
    // Each card adds its whole offset times remaining / count. Offsets of 100 and 60 with half the
    // way to go give 25 + 15 = 40. With no slides the loop body, and so the division, is not
    // reached.
    zge::Vec2 lag;
    for (const auto &s : slides)
        lag = lag + (s.from - s.to) * (remaining / slides.size());
    return lag;
}

// Cubic ease-out for p from 0 to 1: fast at first, slow on arrival. Half the time already covers 1
// - 0.125 = 0.875 of the way.
float EaseOut(float p)
{
    const float q = 1.0f - p;
    return 1.0f - q * q * q;
}

} // namespace

// Returns null for a missing table, in classic mode or when building fails, so callers must allow
// for a table without cues. A failed object is deleted directly, which is right only because
// autorelease comes after build; from addChild on, the table holds the cues.
TableCues *TableCues::attach(PlayPokerView *table)
{
    if (!table || IsClassicMode())
        return nullptr;
    TableCues *cues = new (std::nothrow) TableCues(table);
    if (!cues || !cues->build()) {
        delete cues;
        return nullptr;
    }
    cues->autorelease();
    table->addChild(cues, 0);
    table->getMatch().AddObserver(cues);
    cues->prepareBanner();
    return cues;
}

TableCues::TableCues(PlayPokerView *table) : m_pTable(table) {}

// Balances the retains taken in slidePlay, showBanner and explainRefusal. Unlike endSlides,
// removeBanner and hideRefusal, it moves no sprite and detaches nothing.
TableCues::~TableCues()
{
    // The table is going too: only our own references are dropped.
    for (SSlide &s : m_vSlides)
        s.sprite->release();
    if (m_pBanner)
        m_pBanner->release();
    if (m_pRefusal)
        m_pRefusal->release();
}

bool TableCues::build()
{
    if (!init())
        return false;
    // Lets an opacity set on the cues as a whole reach the glow and the marker as well.
    setCascadeOpacityEnabled(true);
    m_pMarker = zge::DrawNode::create();
    m_pGlow = zge::DrawNode::create();
    if (!m_pMarker || !m_pGlow)
        return false;
    m_pGlow->setVisible(false);
    m_pMarker->setVisible(false);
    // The glow goes in before the marker, so where they overlap the turn frame is drawn on top.
    addChild(m_pGlow);
    addChild(m_pMarker);
    return true;
}

// Runs once a frame. The match's events mostly set flags and seats, and this method turns them
// into what is seen: it drops a note after a pass, moves the slides, then places the marker and
// shows a due banner.
void TableCues::step(float dt)
{
    if (m_pTable->getGameData()->getLaguage() != m_nBannerLanguage)
        prepareBanner();
    if (m_bTurnPassed) {
        m_bTurnPassed = false;
        hideRefusal();
    }
    updateSlides(dt);
    updateMarker();
    if (m_bBannerDue) {
        m_bBannerDue = false;
        showBanner();
    }
    // Recorded last, so that when the next play arrives the map still holds where the human's
    // cards stood in the previous frame. slidePlay starts those cards from here; filled any later,
    // the map could lack cards that have already left the hand.
    m_mapHandPos.clear();
    for (const auto &entry : m_pTable->getSeatViews(0).m_mapHandSprite)
        m_mapHandPos[entry.first] = entry.second->getPosition();
}

// --- the match's events ----------------------------------------------------------------------

void TableCues::OnReset(const CMatch &)
{
    hideRefusal();
    endSlides();
    removeBanner();
    // A banner requested by OnEnd may still be waiting for the next step; without this it would
    // appear over the new deal.
    m_bBannerDue = false;
    m_nTurnSeat = -1;
    hideGlow();
}

void TableCues::OnTrick(int leader, const CMatch &)
{
    // The leader has nothing to beat, so the old glow goes out until a play of the new trick
    // brings it back.
    m_nTurnSeat = leader;
    hideGlow();
}

void TableCues::OnTurn(const SPlayRecord &record, const CMatch &match)
{
    // A play takes the refusal note away at once; a pass ends the turn, and the note goes with
    // the frame.
    if (!record.vCards.empty())
        slidePlay(record.nSeat, record.vCards);
    else
        m_bTurnPassed = true;
    // The wait after a seat's turn: the next seat is about to act.
    CPlayer *seat = match.Active();
    // match.Active() is still the seat that has just acted, so the marker moves on to its
    // follower. A seat that has emptied its hand has ended the deal, and -1 then hides the marker.
    m_nTurnSeat = seat && seat->GetHandCardNum() > 0 && seat->m_pNextPlayer ? seat->m_pNextPlayer->GetPos() : -1;
    // Must follow slidePlay, which sets m_nGlowSeat to the seat that played. After a pass the glow
    // seat is unchanged, so the earlier play keeps its light while it is still the one to beat.
    showGlowIf(match);
}

void TableCues::OnEnd(const SMatchResult &result, const CMatch &)
{
    hideRefusal();
    m_nTurnSeat = -1;
    hideGlow();
    // An unfinished deal or one without a winner gets no banner. Otherwise the winner and the
    // human's points are copied here, because the banner is built later, in step, without the
    // result at hand.
    if (!result.bFinished || result.nWinner < 0)
        return;
    m_bBannerDue = true;
    m_nBannerWinner = result.nWinner;
    m_nBannerPoints = result.aPoints[0];
}

// Rebuilds the cues from the restored match with no animation: first the marked seat, then the
// glow round the last play.
void TableCues::OnResume(const CMatch &match)
{
    hideRefusal();
    endSlides();
    removeBanner();
    m_bBannerDue = false;
    hideGlow();
    CPlayer *seat = match.Active();
    const VecTurnEntry &log = match.TurnLog();
    // With no turns logged the active seat has yet to act and is marked itself. Otherwise it has
    // already acted, and the seat after it is marked, as in OnTurn.
    if (log.empty()) {
        m_nTurnSeat = seat ? seat->GetPos() : -1;
        return;
    }
    m_nTurnSeat = seat && seat->GetHandCardNum() > 0 && seat->m_pNextPlayer ? seat->m_pNextPlayer->GetPos() : -1;
    // The glow belongs to the last play made, as it would after that play's slide.
    m_nGlowSeat = -1;
    // Walks back from the newest entry and skips passes, which have nCount 0. If seat 1 played and
    // seats 2 and 3 then passed, the search stops at seat 1. The mask keeps the seat within 0 to
    // 3.
    for (auto it = log.rbegin(); it != log.rend() && m_nGlowSeat < 0; ++it)
        if (it->nCount > 0)
            m_nGlowSeat = it->nSeat & 3;
    if (m_nGlowSeat < 0)
        return;
    const std::vector<zge::Sprite *> &sprites = m_pTable->getSeatViews(m_nGlowSeat).m_vOutSprite;
    if (sprites.empty())
        return;
    zge::Rect all;
    for (size_t i = 0; i < sprites.size(); ++i)
        all = i == 0 ? sprites[i]->getBoundingBox() : Union(all, sprites[i]->getBoundingBox());
    drawGlow(all);
    // Nothing slides here, so the glow takes its final place and full strength at once; showGlowIf
    // then decides whether it is seen.
    m_pGlow->setPosition(zge::Vec2(0, 0));
    m_pGlow->setOpacity(255);
    showGlowIf(match);
}

// --- sliding plays ----------------------------------------------------------------------------

void TableCues::slidePlay(int seat, const VecCard &cards)
{
    // One list, one clock and one glow serve all slides, so a play still under way is landed
    // before the next begins.
    hideRefusal();
    endSlides();
    const std::vector<zge::Sprite *> &sprites = m_pTable->getSeatViews(seat).m_vOutSprite;
    if (sprites.empty())
        return;
    const zge::Vec2 anchor = m_pTable->getLayout().ptSeatPos[seat & 3];
    zge::Rect all;
    for (size_t i = 0; i < sprites.size(); ++i) {
        zge::Sprite *sprite = sprites[i];
        const zge::Vec2 to = sprite->getPosition();
        // Other seats' cards start from the seat's point. The human's start where they stood in
        // the hand, which relies on sprite i showing cards[i]; a card not found in the map starts
        // at the hand's height, in line with its target.
        zge::Vec2 from = anchor;
        if (seat == 0) {
            from = zge::Vec2(to.x, anchor.y);
            if (i < cards.size()) {
                const auto it = m_mapHandPos.find(cards[i]);
                if (it != m_mapHandPos.end())
                    from = it->second;
            }
        }
        // Measured before the sprite is moved to its start, so that `all` surrounds the cards
        // where they will land.
        const zge::Rect box = sprite->getBoundingBox();
        all = i == 0 ? box : Union(all, box);
        // Our own reference keeps the sprite valid even if the table drops it in mid-slide.
        // endSlides or the destructor gives it back.
        sprite->retain();
        sprite->setPosition(from);
        m_vSlides.push_back({sprite, from, to});
    }
    m_fSlideTime = 0;
    m_nSlideFrames = 0;

    m_nGlowSeat = seat;
    drawGlow(all);
    m_pGlow->setOpacity(0);
    // The glow is drawn round the landing places, so it is shifted back by the cards' average
    // offset and starts out where they do, still fully transparent.
    m_pGlow->setPosition(Lag(m_vSlides, 1.0f));
}

// Draws round `all` in the table's coordinates; motion comes from the node's position alone, so a
// slide needs no redraw. Sizes follow the card: at a width of 100, e is 6 and the three layers
// reach 14.4, 9 and 4.2 beyond the cards.
void TableCues::drawGlow(const zge::Rect &all)
{
    m_glowRect = all;
    m_pGlow->clear();
    const float e = m_pTable->getLayout().fCardWidth * 0.06f;
    AddRoundRect(m_pGlow, Grow(all, 2.4f * e), 2.4f * e, kGlowLayers[0]);
    AddRoundRect(m_pGlow, Grow(all, 1.5f * e), 1.8f * e, kGlowLayers[1]);
    AddRoundRect(m_pGlow, Grow(all, 0.7f * e), 1.2f * e, kGlowLayers[2]);
}

// Adapts the cues to a changed layout. Slides are ended first, so the glow is measured round cards
// at rest rather than on their way.
void TableCues::relayout()
{
    endSlides();
    if (m_nGlowSeat >= 0) {
        const std::vector<zge::Sprite *> &sprites = m_pTable->getSeatViews(m_nGlowSeat).m_vOutSprite;
        zge::Rect all;
        for (size_t i = 0; i < sprites.size(); ++i)
            all = i == 0 ? sprites[i]->getBoundingBox() : Union(all, sprites[i]->getBoundingBox());
        if (!sprites.empty())
            drawGlow(all);
    }
    m_nMarkedSeat = -1; // drawn again on the next frame
    // The banner's sizes and place come from the layout, so it is built anew. The fade is then
    // stopped and the opacity set to full, so a banner already on show does not fade in a second
    // time. The inner check covers a rebuild that failed.
    if (m_pBanner) {
        removeBanner();
        showBanner();
        if (m_pBanner) {
            m_pBanner->stopAllActions();
            m_pBanner->setOpacity(255);
        }
    }
}

// True for a sprite from slidePlay until endSlides; in that time updateSlides sets its position
// every frame, overriding a position set elsewhere.
bool TableCues::isSlidingSprite(const zge::Node *node) const
{
    for (const SSlide &s : m_vSlides)
        if (s.sprite == node)
            return true;
    return false;
}

void TableCues::updateSlides(float dt)
{
    if (m_vSlides.empty())
        return;
    m_fSlideTime += dt;
    ++m_nSlideFrames;
    // The larger share wins, so the slide ends when either its time or its frame count is used up.
    // Half the time but three quarters of the frames gives p = 0.75, and EaseOut then puts the
    // cards at about 0.98 of the way.
    const float p = std::max(m_fSlideTime / kSlideSeconds, static_cast<float>(m_nSlideFrames) / kSlideFrames);
    if (p >= 1.0f) {
        endSlides();
        return;
    }
    const float k = EaseOut(p);
    for (SSlide &s : m_vSlides) {
        // A sprite without a parent has been taken off the table and lives on through our
        // reference, so it is not moved.
        if (s.sprite->getParent())
            s.sprite->setPosition(s.from + (s.to - s.from) * k);
    }
    // The glow travels with the cards and brightens as they arrive.
    m_pGlow->setPosition(Lag(m_vSlides, 1.0f - k));
    m_pGlow->setOpacity(static_cast<uint8_t>(255 * k));
}

// Lands the cards at once and returns their references. With no slides it changes nothing, the
// glow included, so it can be called from any state; the glow test has to come before the list is
// cleared.
void TableCues::endSlides()
{
    for (SSlide &s : m_vSlides) {
        if (s.sprite->getParent())
            s.sprite->setPosition(s.to);
        s.sprite->release();
    }
    if (!m_vSlides.empty()) {
        m_pGlow->setPosition(zge::Vec2(0, 0));
        m_pGlow->setOpacity(255);
    }
    m_vSlides.clear();
}

// --- the turn marker and the play to beat ----------------------------------------------------

bool TableCues::seatRect(int seat, zge::Rect &out) const
{
    // Gives the area to frame for a seat. It returns false for the human's seat when the hand has
    // no sprites; other seats always get a rectangle.
    const STableLayout &l = m_pTable->getLayout();
    const NPC_UI_VIEWS &view = m_pTable->getSeatViews(seat);
    if (seat == 0) {
        // The width runs from the leftmost to the rightmost hand sprite, while the bottom and
        // height come from handBand and not from the single cards. `any` makes the first card set
        // both edges, which would otherwise start from 0.
        bool any = false;
        float x0 = 0, x1 = 0;
        for (const auto &entry : view.m_mapHandSprite) {
            const zge::Rect b = entry.second->getBoundingBox();
            x0 = any ? std::min(x0, b.getMinX()) : b.getMinX();
            x1 = any ? std::max(x1, b.getMaxX()) : b.getMaxX();
            any = true;
        }
        if (!any)
            return false;
        const HandBand band = m_pTable->handBand();
        out = zge::Rect(x0, band.fBottom, x1 - x0, band.fHeight);
        return true;
    }
    // For the other seats the first card back stands for the hand; without one, a card-sized box
    // centred on the seat's point is used.
    if (!view.m_vBackSprite.empty()) {
        out = view.m_vBackSprite.front()->getBoundingBox();
        return true;
    }
    const zge::Vec2 c = l.ptSeatPos[seat & 3];
    out = zge::Rect(c.x - l.fCardWidth / 2, c.y - l.fCardHeight / 2, l.fCardWidth, l.fCardHeight);
    return true;
}

void TableCues::updateMarker()
{
    const int seat = m_nTurnSeat;
    zge::Rect rect;
    // seatRect is called for a real seat only, and `rect` holds a value only when `shown` is true.
    const bool shown = seat >= 0 && seatRect(seat, rect);
    if (!shown) {
        m_nMarkedSeat = -1;
        m_pMarker->setVisible(false);
        return;
    }
    // The frame is drawn again only when the seat or its rectangle has changed, for instance when
    // the human's hand gets narrower. Setting m_nMarkedSeat to -1 forces a redraw, which relayout
    // uses because the line sizes depend on the card width too.
    if (seat != m_nMarkedSeat || !(rect == m_markerRect)) {
        m_pMarker->clear();
        const float e = m_pTable->getLayout().fCardWidth * 0.06f;
        AddRoundRect(m_pMarker, Grow(rect, 1.9f * e), 1.9f * e, kMarkerOuter);
        AddRoundRect(m_pMarker, Grow(rect, 0.9f * e), 1.2f * e, kMarkerInner);
        m_nMarkedSeat = seat;
        m_markerRect = rect;
    }
    m_pMarker->setVisible(true);
}

// The glow is seen only while its seat made the last play, that play is still on the desk and its
// sprites are still there. Otherwise it would light an empty place or cards that no longer need
// beating.
void TableCues::showGlowIf(const CMatch &match)
{
    CPlayer *last = match.LastOutPlayer();
    m_bGlowShown = last && m_nGlowSeat >= 0 && last->GetPos() == m_nGlowSeat && !match.Desk().empty() &&
                   !m_pTable->getSeatViews(m_nGlowSeat).m_vOutSprite.empty();
    m_pGlow->setVisible(m_bGlowShown);
}

// Only the visibility changes: the seat and the drawing are kept, so showGlowIf can bring the glow
// back without a redraw.
void TableCues::hideGlow()
{
    m_bGlowShown = false;
    m_pGlow->setVisible(false);
}

// --- the settlement banner -------------------------------------------------------------------

zge::Label *TableCues::createBannerLabel(const std::string &text, int language) const
{
    // The text size is 15% of the card height, rounded: 30 for a card 200 high. The language hint
    // matters for Chinese because many characters share one code in both scripts' fonts but differ
    // in their regional shape.
    const STableLayout &l = m_pTable->getLayout();
    zge::Label *label = zge::Label::create(text, kBannerFont, std::round(0.15f * l.fCardHeight), zge::Size(0, 0),
                                           zge::TextHAlignment::Center, zge::TextVAlignment::Center);
    if (label && language == 1)
        label->setLanguageHint("zh-tw");
    else if (label && language == 2)
        label->setLanguageHint("zh-cn");
    return label;
}

// The banner's font is found and opened (fontconfig started) with the table or a new language,
// not on the settlement's frame.
void TableCues::prepareBanner()
{
    m_nBannerLanguage = m_pTable->getGameData()->getLaguage();
    // The label is not kept; making it is the whole purpose. It uses the same font, size and
    // language as the real banner. The language noted above lets step repeat this only after a
    // change.
    createBannerLabel(SettlementText(0, 0, m_pTable->getMode(), m_nBannerLanguage), m_nBannerLanguage);
}

void TableCues::showBanner()
{
    // Taken down before the search for a place, or freeSpot would count the old banner as
    // something to keep clear of.
    removeBanner();
    const int language = m_pTable->getGameData()->getLaguage();
    const std::string text = SettlementText(m_nBannerWinner, m_nBannerPoints, m_pTable->getMode(), language);

    const STableLayout &l = m_pTable->getLayout();
    zge::Label *label = createBannerLabel(text, language);
    zge::Node *banner = zge::Node::create();
    zge::DrawNode *plate = zge::DrawNode::create();
    if (!label || !banner || !plate)
        return;
    label->setColor(kBannerText);
    // The deal's code on a second, smaller line.
    zge::Label *code = createBannerLabel(zarn::DealCodeCaption(m_pTable->getDealCode(), language), language);
    // The code line is 0.72 of the headline's size. Where the phone minimums apply it is raised
    // until its text reaches MinTextPx, but not beyond full size: with a font size of 20 and a
    // minimum of 16 the scale becomes 16 / 20 = 0.8.
    float codeScale = 0.72f;
    if (code && zarn::KeepsPhoneMinimums(m_pTable->getContentSize().width, m_pTable->getContentSize().height) &&
        code->getFontSize() > 0)
        codeScale = std::min(1.0f, std::max(codeScale, zarn::MinTextPx() / code->getFontSize()));
    if (code) {
        code->setScale(codeScale);
        code->setColor(kBannerText);
    }
    // Without a code label both sizes are 0, and the layout below reduces to the headline alone.
    const float codeH = code ? codeScale * code->getContentSize().height : 0.0f;
    const float codeW = code ? codeScale * code->getContentSize().width : 0.0f;

    // Near the middle above the ready button, where it covers nothing the table shows.
    const zge::Size ts(std::max(label->getContentSize().width, codeW), label->getContentSize().height + codeH);
    // Padding follows the height of both lines together: 50 gives 40 at each side and 15 above and
    // below.
    const float padX = 0.8f * ts.height, padY = 0.3f * ts.height;
    const float border = std::max(2.0f, std::round(0.016f * l.fCardHeight));
    const zge::Size outer(ts.width + 2 * padX + 2 * border, ts.height + 2 * padY + 2 * border);
    const float readyTop = l.ptSeatPos[0].y + l.fHandCardHeight / 2 + 0.8f * l.fCardHeight;
    const zge::Vec2 centre =
        freeSpot(outer, zge::Vec2(l.ptSeatPos[0].x, readyTop + 0.1f * l.fCardHeight + outer.height / 2));
    // `inner` is the filled plate. The border is a larger shape drawn beneath it, with its radius
    // increased by the same width so the rim stays even round the corners.
    const zge::Rect inner(centre.x - ts.width / 2 - padX, centre.y - ts.height / 2 - padY, ts.width + 2 * padX,
                          ts.height + 2 * padY);
    AddRoundRect(plate, Grow(inner, border), 0.3f * inner.size.height + border, kBannerBorder);
    AddRoundRect(plate, inner, 0.3f * inner.size.height, kBannerFill);
    // The lines share the text height without overlapping. With a headline 30 high and a code 20
    // high, the headline's centre is 10 above the middle and the code's 15 below, so they meet 5
    // below the middle.
    label->setPosition(centre.x, centre.y + codeH / 2);
    banner->addChild(plate);
    banner->addChild(label);
    if (code) {
        code->setPosition(centre.x, centre.y - ts.height / 2 + codeH / 2);
        banner->addChild(code);
    }
    // Needed for the fade: the opacity set on the banner then reaches the plate and both labels.
    banner->setCascadeOpacityEnabled(true);
    banner->setOpacity(0);
    banner->runAction(zge::FadeIn::create(kBannerFadeSeconds));
    // This reference keeps m_pBanner valid even if the table removes its children; removeBanner or
    // the destructor releases it. m_pBannerLabel has no reference of its own and lives as the
    // banner's child.
    banner->retain();
    m_pTable->addChild(banner, kBannerZ);
    m_pBanner = banner;
    m_pBannerLabel = label;
}

void TableCues::removeBanner()
{
    if (!m_pBanner)
        return;
    // The banner may already have been detached, in which case only our reference is left to drop.
    if (m_pBanner->getParent())
        m_pBanner->removeFromParent();
    m_pBanner->release();
    m_pBanner = nullptr;
    m_pBannerLabel = nullptr;
}

void TableCues::collectBoxes(zge::Node *node, std::vector<zge::Rect> &out, bool skipMessages) const
{
    const float screen = m_pTable->getContentSize().width * m_pTable->getContentSize().height;
    for (zge::Node *child : node->getChildren()) {
        // Skipping a node skips its whole subtree, so the cues' own glow and marker, and
        // everything under a hidden node, do not count as obstacles.
        if (child == this || !child->isVisible())
            continue;
        if (skipMessages && child->getTag() == PlayPokerView::kMsgViewTag)
            continue;
        const zge::Size size = child->getContentSize();
        // A node without a size is often a mere container: it adds no box, but its children are
        // still visited below.
        if (size.width > 0 && size.height > 0) {
            // Box in the table's space.
            const zge::Transform2D t = child->getNodeToWorldTransform();
            const zge::Transform2D back = m_pTable->getWorldToNodeTransform();
            zge::Vec2 a = t.apply(zge::Vec2(0, 0)), b = t.apply(zge::Vec2(size.width, size.height));
            a = back.apply(a);
            b = back.apply(b);
            // Two opposite corners are carried over, and min and fabs put them in order again when
            // a node is mirrored or turned by a quarter.
            const zge::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
            // The felt and full-screen panels are backgrounds, not things to keep clear.
            if (box.size.width * box.size.height < screen / 5)
                out.push_back(box);
        }
        // Also reached for boxes too large to count: on a 1000 x 600 table an area of 120000 or
        // more is left out, while the things lying on that panel are still collected.
        collectBoxes(child, out, skipMessages);
    }
}

// Tries a grid of centres over the full height and a quarter of the width to either side, and
// returns the cheapest one that lies on the screen and touches no box. With none, it returns
// `preferred` untested and sets `found` to false, so a caller that cares must pass `found`.
zge::Vec2 TableCues::freeSpot(const zge::Size &size, const zge::Vec2 &preferred, bool skipMessages, bool *found) const
{
    std::vector<zge::Rect> boxes;
    collectBoxes(m_pTable, boxes, skipMessages);
    const zge::Size screen = m_pTable->getContentSize();
    const float stepY = std::max(2.0f, screen.height / 120), stepX = std::max(2.0f, screen.width / 40);
    zge::Vec2 best = preferred;
    // Negative means that no free place has been found yet.
    float bestCost = -1;
    for (float dy = -screen.height; dy <= screen.height; dy += stepY) {
        for (float dx = -screen.width / 4; dx <= screen.width / 4; dx += stepX) {
            const zge::Vec2 c(preferred.x + dx, preferred.y + dy);
            const zge::Rect r(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
            if (r.getMinX() < 0 || r.getMinY() < 0 || r.getMaxX() > screen.width || r.getMaxY() > screen.height)
                continue;
            // Sideways moves cost half as much again: 30 up or down costs 30, 24 to the side costs
            // 36, so the vertical move wins. On equal cost the place tried first stays.
            const float cost = std::fabs(dy) + 1.5f * std::fabs(dx);
            // Comes before the box tests, so places that cannot improve the result skip the costly
            // loop.
            if (bestCost >= 0 && cost >= bestCost)
                continue;
            bool clear = true;
            for (const zge::Rect &b : boxes)
                clear = clear && !r.intersectsRect(b);
            if (clear) {
                best = c;
                bestCost = cost;
            }
        }
    }
    if (found)
        *found = bestCost >= 0;
    return best;
}

std::string TableCues::getBannerText() const
{
    return m_pBannerLabel ? m_pBannerLabel->getString() : std::string();
}

// --- why a play is refused ---------------------------------------------------------------------

void TableCues::explainRefusal()
{
    const std::vector<zge::Button *> &buttons = m_pTable->getActionButtons();
    const CMatch &match = m_pTable->getMatch();
    // Goes on only when it is the human's turn and all four action buttons are there; buttons[3]
    // is read further down.
    if (buttons.size() != 4 || !match.OnTurn() || !match.Active() || match.Active()->GetPos() != 0)
        return;
    const std::vector<int> selection = m_pTable->getPlayer0DiscardCard();
    const VecCard &desk = m_pTable->getDeskCard();
    const EPlayRefusal reason = ExplainRefusal(*m_pTable->getSeat(0), desk, selection);
    const std::string text = RefusalText(reason, desk, m_pTable->getGameData()->getLaguage());
    // An empty text means there is nothing to explain, and a note already on show stays as it is.
    if (text.empty())
        return;
    m_sLastRefusal = text;
    hideRefusal();
    const STableLayout &l = m_pTable->getLayout();
    const float W = m_pTable->getContentSize().width;
    // In the message bubble's place, which it takes over: just above the buttons, clear of the
    // cards on the table; on one line where there is room for it, else on two or three.
    m_pTable->disappearMsgView(0);
    const zge::Rect play = buttons[3]->getBoundingBox();
    RefusalNote *note = nullptr;
    // The first note made is kept as a fallback, and a later one replaces it only if it has a free
    // place. If one line does not fit but two do, the two-line note is shown; if none fits, the
    // first stays at its preferred place, overlapping what is there.
    for (int lines = 1; lines <= 3; ++lines) {
        RefusalNote *made =
            RefusalNote::create(text, m_pTable->getGameData()->getLaguage(), l.fCardHeight, 0.6f * W, lines);
        if (!made)
            continue;
        const zge::Size size = made->getContentSize();
        const zge::Vec2 preferred(l.ptSeatPos[0].x, play.getMaxY() + 0.08f * l.fCardHeight + size.height / 2);
        bool clear = false;
        const zge::Vec2 at = freeSpot(size, preferred, true, &clear);
        if (!note || clear) {
            note = made;
            note->setPosition(clear ? at : preferred);
        }
        if (clear)
            break;
    }
    if (!note)
        return;
    // Sharing the message bubble's tag lets collectBoxes pass over this note too when the next one
    // looks for a place.
    note->setTag(PlayPokerView::kMsgViewTag);
    note->show();
    note->retain();
    m_pTable->addChild(note, kBannerZ);
    m_pRefusal = note;
}

void TableCues::onSelectionChanged()
{
    // The note explains the previous selection, so it goes as soon as the cards chosen change.
    hideRefusal();
}

void TableCues::hideRefusal()
{
    if (!m_pRefusal)
        return;
    // The note is dismissed while our reference still holds it, and only then released. Clearing
    // the pointer makes repeated calls harmless, which the many callers rely on.
    m_pRefusal->dismiss();
    m_pRefusal->release();
    m_pRefusal = nullptr;
}
