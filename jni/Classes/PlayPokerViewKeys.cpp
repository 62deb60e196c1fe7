// The table's keys. During the human's turn the hand takes the keys (the keyboard focus is
// parked, a marker shows the focused card): Left/Right move the marker, Up or Space raises or
// lowers the card, Down lowers it, Enter plays; P passes, H asks for the hint, R resets, also
// while Tab has put the focus on a button. Every key goes through the handler of the touch or
// button it stands for, so an inactive button still answers with its error sound alone.
// Outside the human's turn the table holds the focus: Enter presses only a control the player
// moved to (or the ready button and the game-over panel's first button, which take it when
// they appear).
#include "PlayPokerView.h"

#include "ClassicMode.h"
#include "HandFocusMarker.h"

#include "zge/KeyboardFocus.h"

#include <algorithm>

std::vector<zge::Sprite *> PlayPokerView::handSpritesLeftToRight() const
{
    std::vector<zge::Sprite *> sprites;
    for (const auto &entry : m_seatViews[0].m_mapHandSprite)
        sprites.push_back(entry.second);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const zge::Sprite *a, const zge::Sprite *b) { return a->getPositionX() < b->getPositionX(); });
    return sprites;
}

zge::Sprite *PlayPokerView::getHandFocusSprite() const
{
    if (m_vActionBtn.size() != 4 || !zge::KeyboardFocus::instance().isParked())
        return nullptr;
    const std::vector<zge::Sprite *> sprites = handSpritesLeftToRight();
    if (sprites.empty())
        return nullptr;
    return sprites[static_cast<size_t>(std::clamp(m_nHandFocus, 0, static_cast<int>(sprites.size()) - 1))];
}

bool PlayPokerView::getHandFocusRect(zge::Rect *world) const
{
    zge::Sprite *focus = getHandFocusSprite();
    if (!focus || !world)
        return false;
    const std::vector<zge::Sprite *> sprites = handSpritesLeftToRight();
    zge::Rect box = focus->getWorldBoundingBox();
    // The part left showing: up to the next card to the right, which lies above it.
    auto it = std::find(sprites.begin(), sprites.end(), focus);
    if (it != sprites.end() && it + 1 != sprites.end()) {
        const float next = (*(it + 1))->getWorldBoundingBox().getMinX();
        if (next > box.getMinX() && next < box.getMaxX())
            box.size.width = next - box.getMinX();
    }
    *world = box;
    return true;
}

void PlayPokerView::handKeysForTurn(bool turn)
{
    zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
    // Tab past the last control (or Shift+Tab past the first) comes back to the table.
    focus.setParkInCycle(true);
    if (turn) {
        focus.park(this);
        // Classic frames show no marker: no node is added at all.
        if (!getChildByTag(kHandMarkerTag) && !IsClassicMode()) {
            if (HandFocusMarker *marker =
                    HandFocusMarker::create([this](zge::Rect *r) { return getHandFocusRect(r); })) {
                marker->setTag(kHandMarkerTag);
                addChild(marker, 1000);
            }
        }
    } else {
        focus.hold(this);
    }
}

void PlayPokerView::focusFirstControlOf(zge::Node *node)
{
    zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
    for (zge::Control *control : focus.candidates()) {
        for (zge::Node *n = control; n; n = n->getParent()) {
            if (n == node) {
                focus.focus(control);
                return;
            }
        }
    }
}

bool PlayPokerView::onTableKey(zge::KeyCode key)
{
    if (onPlayerKey(key))
        return true;
    if (m_vActionBtn.size() != 4)
        return false;
    switch (key) {
    case zge::KeyCode::P:
        return m_vActionBtn[kPassButton]->activate() || true;
    case zge::KeyCode::H:
        return m_vActionBtn[kPromptButton]->activate() || true;
    case zge::KeyCode::R:
        return m_vActionBtn[kReselectButton]->activate() || true;
    default:
        break;
    }
    if (!zge::KeyboardFocus::instance().isParked())
        return false; // a button has the focus: the keys are the buttons'
    const std::vector<zge::Sprite *> sprites = handSpritesLeftToRight();
    const int n = static_cast<int>(sprites.size());
    if (n == 0)
        return false;
    m_nHandFocus = std::clamp(m_nHandFocus, 0, n - 1);
    zge::Sprite *focused = sprites[static_cast<size_t>(m_nHandFocus)];
    switch (key) {
    case zge::KeyCode::Left:
        m_nHandFocus = std::max(0, m_nHandFocus - 1);
        return true;
    case zge::KeyCode::Right:
        m_nHandFocus = std::min(n - 1, m_nHandFocus + 1);
        return true;
    case zge::KeyCode::Up:
    case zge::KeyCode::Space:
        exeSelectPoker(focused, true);
        return true;
    case zge::KeyCode::Down:
        if (focused->getTag() == kTagRaised)
            exeSelectPoker(focused, true);
        return true;
    case zge::KeyCode::Enter:
        m_vActionBtn[kPlayButton]->activate();
        return true;
    default:
        return false;
    }
}
