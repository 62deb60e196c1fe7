// The human's hand on the table.
#include "PlayPokerView.h"

VecCard PlayPokerView::getPlay0CardInDesk()
{
    VecCard cards;
    for (const auto &entry : m_seatViews[0].m_mapHandSprite)
        cards.push_back(entry.first);
    return cards;
}

void PlayPokerView::refreshPlayer0HandCardViewPos()
{
    auto &sprites = m_seatViews[0].m_mapHandSprite;
    const int n = static_cast<int>(sprites.size());
    const float s = m_fHandCardStep, w = m_fHandCardWidth;
    const float x0 = m_ptSeatPos[0].x + ((n - 1) * s + w) / 2 - w / 2;
    const VecCard &hand = m_pPlayer[0]->GetHandCard();
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        auto it = sprites.find(hand[i]);
        if (it == sprites.end())
            continue;
        it->second->setPositionX(x0 - i * s);
        it->second->setLocalZOrder(n - i);
    }
}
