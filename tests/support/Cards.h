// Cards written as short strings for tests: "3D 3C 3H KS KD".
// Values 3..9, T or 10, J, Q, K, A, 2; suits D C H S (either case).
#ifndef ZARN_TEST_SUPPORT_CARDS_H
#define ZARN_TEST_SUPPORT_CARDS_H

#include "TidiedCard.h"

#include <ostream>
#include <string>

namespace zarntest {

// Parses one card ("10H", "TH", "3d"); false on anything else.
bool ParseCard(const std::string &text, SCard &card);
// Parses cards separated by white space or commas; on failure names the bad token in *error.
bool ParseCards(const std::string &text, VecCard &cards, std::string *error = nullptr);
// Parses cards; a bad string fails the current test and gives an empty set.
VecCard Cards(const std::string &text);
SCard Card(const std::string &text);

// "3D", "TH", "2S"; out-of-range fields print as "?".
std::string CardToString(const SCard &card);
std::string CardsToString(const VecCard &cards);

// Parses cards and sorts them in card order.
VecCard SortedCards(const std::string &text);
// "0:3D | 1:5C 5H": type and cards of every group, in order.
std::string GroupsToString(const VecCardGroup &groups);

} // namespace zarntest

// GoogleTest prints cards through these.
void PrintTo(const SCard &card, std::ostream *os);

#endif
