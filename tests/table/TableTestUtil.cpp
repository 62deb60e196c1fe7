/*
 * Starts a table scene on the harness, plays the human seat by taps and builds fixed deals.
 * StartSeededTable sets the shuffle seed, then goes through StartTable. PlayToSettlement steps the
 * frames, calling ActForHuman before each one so that a waiting human turn never stalls the match.
 * SupplyFor turns four hand strings into a supply, and HumanLeadsSupply is one such deal.
 */
#include "TableTestUtil.h"

#include "HumanDriver.h"

#include "Cards.h"
#include "MatchRules.h"
#include "Npc.h"

#include <gtest/gtest.h>

namespace zarn_test {

PlayPokerView *StartTable(zge::Harness &h, int mode)
{
    zge::Scene *scene = PlayPokerView::createScene(mode);
    if (!scene)
        return nullptr;
    h.runScene(scene);
    return h.findFirstOf<PlayPokerView>();
}

PlayPokerView *StartSeededTable(zge::Harness &h, std::uint64_t seed, int mode)
{
    // Set before the scene exists, and even when the harness failed; the seed outlives the table
    // until clearShuffleSeed.
    PlayPokerView::setShuffleSeed(seed);
    return h.ok() ? StartTable(h, mode) : nullptr;
}

void ActForHuman(zge::Harness &h, PlayPokerView *table)
{
    const zarn_headless::HumanTurn turn = zarn_headless::PlayHumanTurn(h, table);
    EXPECT_NE(turn, zarn_headless::HumanTurn::Stuck) << "the human's turn could not be played through the buttons";
}

bool PlayDragonIfHeld(zge::Harness &h, PlayPokerView *table)
{
    CPlayer *human = table->getSeat(0);
    if (table->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN || !table->getDeskCard().empty() ||
        !human->isHandDragon())
        return false;
    // A copy, so the loop runs over a fixed list while the taps change the table.
    const VecCard hand = human->GetHandCard();
    for (const SCard &c : hand)
        zarn_headless::TapCard(h, table, c);
    return zarn_headless::TapAction(h, table, 3) && human->GetHandCardNum() == 0;
}

bool PlayToSettlement(zge::Harness &h, PlayPokerView *table, int maxFrames, const std::function<void()> &onFrame)
{
    // A table still in its last settlement must leave that state first, or the call would return
    // true before the next match.
    bool started = table->getFrameState() != PlayPokerView::FRAME_MATCH_OVER;
    for (int f = 0; f < maxFrames; ++f) {
        ActForHuman(h, table);
        h.step();
        if (onFrame)
            onFrame();
        if (table->getFrameState() != PlayPokerView::FRAME_MATCH_OVER)
            started = true;
        else if (started)
            return true;
    }
    return false;
}

VecCard SupplyFor(const char *hand0, const char *hand1, const char *hand2, const char *hand3)
{
    const VecCard hands[4] = {zarntest::Cards(hand0), zarntest::Cards(hand1), zarntest::Cards(hand2),
                              zarntest::Cards(hand3)};
    return SupplyForHands(hands);
}

VecCard HumanLeadsSupply()
{
    return SupplyFor("3D 3C 4D 4C 5D 6D 7D 8D 9D 10H JH QH KS", "3H 3S 4H 4S 5C 5H 5S 6C 6H 6S 7C 7H 7S",
                     "8C 8H 8S 9C 9H 9S 10D 10C 10S JD JC JS QD", "QC QS KD KC KH AD AC AH AS 2D 2C 2H 2S");
}

} // namespace zarn_test
