/*
 * Converts between card text and SCard values for the tests. Text is cut into tokens and each
 * token into a rank and a final suit letter; the position of a character in kValueChars or
 * kSuitChars is the number stored in the card, so the order of those strings is the encoding
 * itself. Printing indexes the same strings, so a valid card prints as text that parses back to
 * it. ParseCard and ParseCards report bad text by returning false, whereas Cards and Card record a
 * test failure and carry on.
 */
#include "Cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace zarntest {
namespace {
const char kValueChars[] = "3456789TJQKA2";
const char kSuitChars[] = "DCHS";

int ValueOf(const std::string &rank)
{
    // The only rank of two characters; 7 is the index of T, so "10H" and "TH" give the same card.
    if (rank == "10")
        return 7;
    if (rank.size() != 1)
        return -1;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(rank[0])));
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        if (kValueChars[v] == c)
            return v;
    }
    return -1;
}

int SuitOf(char s)
{
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s)));
    for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
        if (kSuitChars[t] == c)
            return t;
    }
    return -1;
}
} // namespace

bool ParseCard(const std::string &text, SCard &card)
{
    if (text.size() < 2)
        return false;
    // The last character is the suit and the rest the rank: "10H" gives value 7 and suit 2.
    const int value = ValueOf(text.substr(0, text.size() - 1));
    const int suit = SuitOf(text.back());
    if (value < 0 || suit < 0)
        return false;
    card = SCard(suit, value);
    return true;
}

bool ParseCards(const std::string &text, VecCard &cards, std::string *error)
{
    cards.clear();
    std::string spaced = text;
    for (char &c : spaced) {
        if (c == ',')
            c = ' ';
    }
    std::istringstream in(spaced);
    std::string token;
    while (in >> token) {
        SCard card;
        if (!ParseCard(token, card)) {
            if (error)
                *error = token;
            // Drops the cards read before the bad token, so a failure never leaves half a hand.
            cards.clear();
            return false;
        }
        cards.push_back(card);
    }
    return true;
}

VecCard Cards(const std::string &text)
{
    VecCard cards;
    std::string bad;
    if (!ParseCards(text, cards, &bad))
        ADD_FAILURE() << "bad card \"" << bad << "\" in \"" << text << "\"";
    return cards;
}

SCard Card(const std::string &text)
{
    SCard card;
    if (!ParseCard(text, card))
        ADD_FAILURE() << "bad card \"" << text << "\"";
    return card;
}

std::string CardToString(const SCard &card)
{
    std::string s;
    s += (card._value >= 0 && card._value < CARD_VALUE_COUNT) ? kValueChars[card._value] : '?';
    s += (card._type >= 0 && card._type < CARD_TYPE_COUNT) ? kSuitChars[card._type] : '?';
    return s;
}

std::string CardsToString(const VecCard &cards)
{
    std::string s;
    for (const SCard &c : cards) {
        if (!s.empty())
            s += ' ';
        s += CardToString(c);
    }
    return s;
}

VecCard SortedCards(const std::string &text)
{
    VecCard v = Cards(text);
    std::sort(v.begin(), v.end(), SCardSort());
    return v;
}

std::string GroupsToString(const VecCardGroup &groups)
{
    std::string s;
    for (const CCardGroup &g : groups) {
        if (!s.empty())
            s += " | ";
        s += std::to_string(g.m_nType) + ":" + CardsToString(g.m_vCards);
    }
    return s;
}
} // namespace zarntest

// Stands outside zarntest because GoogleTest finds PrintTo by the namespace of its argument, and
// SCard is global.
void PrintTo(const SCard &card, std::ostream *os)
{
    *os << zarntest::CardToString(card);
}
