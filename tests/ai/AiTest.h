// Helpers for the opponents' tests: groups written as card strings, a linked table of seats.
#ifndef ZARN_TESTS_AI_TEST_H
#define ZARN_TESTS_AI_TEST_H

#include "Cards.h"
#include "Npc.h"
#include "TidiedCard.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace aitest {

using zarntest::Cards;
using zarntest::CardsToString;

inline double Score(int row, int col)
{
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}

// A group from cards written in their type's arrangement, with the key value and score
// that tidying gives such a group.
inline CCardGroup Group(const std::string &text)
{
    const VecCard cards = Cards(text);
    CTidiedCard rules;
    const int type = rules.GetCardsType(cards);
    int value = cards[0]._value;
    double score = 0.0;
    switch (type) {
    case CARDS_SINGLE:
    case CARDS_PAIR:
        score = Score(0, value);
        break;
    case CARDS_THREE:
        score = Score(2, value);
        break;
    case CARDS_FLUSH:
        value = cards[4]._value;
        score = Score(2, value);
        break;
    case CARDS_GOURD:
        score = Score(3, value);
        break;
    case CARDS_IRON:
        score = Score(4, value);
        break;
    default: {
        value = 0;
        for (int k = 0; k < 10; ++k) {
            if (STRAIGHT_VALUE[k][0] == cards[0]._value)
                value = k;
        }
        score = Score(type == CARDS_STRAIGHT ? 1 : 5, value);
    }
    }
    return CCardGroup(type, &cards, score, value);
}

inline VecCardGroup Groups(std::initializer_list<const char *> texts)
{
    VecCardGroup groups;
    for (const char *t : texts)
        groups.push_back(Group(t));
    return groups;
}

// "0:3D | 1:5C 5H": type and cards of every group, in order.
inline std::string Describe(const VecCardGroup &groups)
{
    return zarntest::GroupsToString(groups);
}

inline VecCard Sorted(const std::string &text)
{
    return zarntest::SortedCards(text);
}

// Every card of the deck not listed.
inline VecCard AllBut(const VecCard &cards)
{
    VecCard rest;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
            if (!IsItemInVector(cards, SCard(s, v), SCardEqual()))
                rest.push_back(SCard(s, v));
        }
    }
    return rest;
}

// Four seats linked 0 -> 1 -> 2 -> 3 -> 0, at levels 1 and 1.
struct Table
{
    CNpc seat[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
    Table()
    {
        for (int p = 0; p < 4; ++p) {
            seat[p].m_pNextPlayer = &seat[(p + 1) % 4];
            seat[p].SetAI(1, 1);
        }
    }
    Table(const Table &) = delete;
    // Gives seat p the cards (replacing its hand).
    void Deal(int p, const std::string &text)
    {
        seat[p].ClearData();
        for (const SCard &c : Cards(text))
            seat[p].HandCardIn(c);
    }
    // Gives seat p n cards; the other seats' decisions only read how many it holds.
    void DealCount(int p, int n)
    {
        seat[p].ClearData();
        for (int i = 0; i < n; ++i)
            seat[p].HandCardIn(SCard(i % 4, i / 4));
    }
};

} // namespace aitest

#endif
