#include "TableTestUtil.h"

#include "Cards.h"
#include "MatchRules.h"
#include "Npc.h"

namespace zarn_test {

PlayPokerView *StartTable(zge::Harness &h, int mode)
{
    zge::Scene *scene = PlayPokerView::createScene(mode);
    if (!scene)
        return nullptr;
    h.runScene(scene);
    return h.findFirstOf<PlayPokerView>();
}

void ActForHuman(PlayPokerView *table)
{
    if (table->getFrameState() != 2)
        return;
    CNpc *human = static_cast<CNpc *>(table->getSeat(0));
    VecCard cards;
    if (table->getDeskCard().empty()) {
        cards = human->AI_ActiveRight_OutCard(1, table->getOutHistory());
    } else {
        cards = human->AI_Suggest_Player0_Follow(table->getDeskCard());
        if (!cards.empty())
            human->HandCardOut(cards);
    }
    table->PlayerOutCards(cards);
    table->changeFrameState(cards.empty() ? 3 : 1);
}

bool PlayToSettlement(zge::Harness &h, PlayPokerView *table, int maxFrames, const std::function<void()> &onFrame)
{
    bool started = table->getFrameState() != 4;
    for (int f = 0; f < maxFrames; ++f) {
        ActForHuman(table);
        h.step();
        if (onFrame)
            onFrame();
        if (table->getFrameState() != 4)
            started = true;
        else if (started)
            return true;
    }
    return false;
}

VecCard SupplyFor(const char *hand0, const char *hand1, const char *hand2, const char *hand3)
{
    const VecCard hands[4] = {zarntest::Cards(hand0), zarntest::Cards(hand1), zarntest::Cards(hand2), zarntest::Cards(hand3)};
    return SupplyForHands(hands);
}

} // namespace zarn_test
