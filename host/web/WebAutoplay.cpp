// What the browser test needs to play the page with real clicks: where a button is, where the
// human's seat would tap next (by the same seat policy as the headless runner's human), the
// table's frame state and turns. Points are canvas pixels, y down,
// packed as x * 65536 + y; -1 means nothing to tap now.
#include "Npc.h"
#include "PlayPokerView.h"
#include "Seat0Policy.h"
#include "TapPoints.h"

#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"
#include "zge/View.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace {

bool Shown(const zge::Node *node)
{
    if (!node || !node->isRunning())
        return false;
    for (const zge::Node *n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

zge::Node *FindFirst(zge::Node *root, const std::function<bool(zge::Node *)> &pred)
{
    if (!root)
        return nullptr;
    if (pred(root))
        return root;
    for (zge::Node *child : root->getChildren())
        if (zge::Node *found = FindFirst(child, pred))
            return found;
    return nullptr;
}

zge::Node *Scene()
{
    return zge::Director::getInstance()->getRunningScene();
}

int Packed(const zge::Vec2 &world)
{
    const zge::View *view = zge::Director::getInstance()->getView();
    if (!view || world.x < 0)
        return -1;
    const float x = view->originPixelX() + world.x * view->getScaleX();
    const float yUp = view->originPixelYFromBottom() + world.y * view->getScaleY();
    const float y = view->getFrameSize().height - yUp;
    if (x < 0 || y < 0 || x >= 65536 || y >= 65536)
        return -1;
    return int(x) * 65536 + int(y);
}

int Centre(const zge::Node *node)
{
    const zge::Rect r = node->getWorldBoundingBox();
    return Packed({r.getMidX(), r.getMidY()});
}

PlayPokerView *Table()
{
    return dynamic_cast<PlayPokerView *>(
        FindFirst(Scene(), [](zge::Node *n) { return dynamic_cast<PlayPokerView *>(n) != nullptr; }));
}

int TapCard(const PlayPokerView *table, const SCard &card)
{
    return Packed(zarn_headless::CardTapPoint(table, card));
}

bool Active(const PlayPokerView *table, int index)
{
    const auto &buttons = table->getActionButtons();
    return index < int(buttons.size()) && buttons[index]->getTag() == PlayPokerView::kTagActive;
}

// The turn the prompt was last pressed on (the table's match and the match's turn number), so
// that a refused suggestion is followed by a pass.
std::pair<int, int> g_promptedTurn{-1, -1};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int zarn_web_button_point(const char *imagePrefix)
{
    const std::string prefix = imagePrefix ? imagePrefix : "";
    zge::Node *found = FindFirst(Scene(), [&](zge::Node *n) {
        auto *b = dynamic_cast<zge::Button *>(n);
        if (!b || !Shown(b) || !b->isEnabled())
            return false;
        return zarn_headless::ShowsImage(b, prefix);
    });
    return found ? Centre(found) : -1;
}

EMSCRIPTEN_KEEPALIVE int zarn_web_frame_state()
{
    const PlayPokerView *table = Table();
    return table ? table->getFrameState() : -1;
}

// The turns the table's deal has taken; -1 without a table. 1000000 more when the table came
// back to a deal kept from before (the page was reloaded or closed mid-deal).
EMSCRIPTEN_KEEPALIVE int zarn_web_table_turns()
{
    PlayPokerView *table = Table();
    if (!table)
        return -1;
    return table->getMatch().Turns() + (table->isResumedDeal() ? 1000000 : 0);
}

// The last settled deal as zarn_headless --codes prints it ("XXXX-XXXX, D decisions, H"); "" when
// no table has settled a deal.
EMSCRIPTEN_KEEPALIVE const char *zarn_web_last_deal()
{
    static std::string line;
    line.clear();
    PlayPokerView *table = Table();
    if (!table || !table->getMatch().Result().bFinished)
        return line.c_str();
    const SMatchResult &result = table->getMatch().Result();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s, %d decisions, %016llx", table->getDealCode().c_str(), result.nTurns,
                  static_cast<unsigned long long>(result.uHash));
    line = buf;
    return line.c_str();
}

EMSCRIPTEN_KEEPALIVE void zarn_web_set_seed(double seed)
{
    PlayPokerView::setShuffleSeed(static_cast<std::uint64_t>(seed));
}

// The human's next tap on its turn: the cards of its selection one by one, then play; when
// following, prompt first, then play, or pass when the suggestion is refused or empty.
EMSCRIPTEN_KEEPALIVE int zarn_web_human_tap()
{
    PlayPokerView *table = Table();
    if (!table || table->getFrameState() == PlayPokerView::FRAME_DEALING)
        g_promptedTurn = {-1, -1}; // a deal played again meets the same turn numbers
    if (!table || table->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN || table->getActionButtons().size() != 4)
        return -1;
    CNpc &seat = static_cast<CNpc &>(*table->getSeat(0));
    const VecCard &desk = table->getDeskCard();
    VecCard raised;
    for (const auto &kv : table->getSeatViews(0).m_mapHandSprite)
        if (kv.second->getTag() == PlayPokerView::kTagRaised)
            raised.push_back(kv.first);
    const auto &buttons = table->getActionButtons();
    if (desk.empty()) {
        VecCard wanted = Seat0Selection(seat, desk);
        for (const SCard &card : wanted)
            if (std::find(raised.begin(), raised.end(), card) == raised.end())
                return TapCard(table, card);
        for (const SCard &card : raised)
            if (std::find(wanted.begin(), wanted.end(), card) == wanted.end())
                return TapCard(table, card);
        return Active(table, PlayPokerView::kPlayButton) ? Centre(buttons[PlayPokerView::kPlayButton]) : -1;
    }
    const std::pair<int, int> turn{table->getMatchIndex(), table->getMatch().Turns()};
    if (raised.empty() && g_promptedTurn != turn && Active(table, PlayPokerView::kPromptButton)) {
        g_promptedTurn = turn;
        return Centre(buttons[PlayPokerView::kPromptButton]);
    }
    if (!raised.empty() && Active(table, PlayPokerView::kPlayButton))
        return Centre(buttons[PlayPokerView::kPlayButton]);
    return Active(table, PlayPokerView::kPassButton) ? Centre(buttons[PlayPokerView::kPassButton]) : -1;
}

} // extern "C"
