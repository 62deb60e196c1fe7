// Why a play cannot be made: the checks of a selection (positions in the hand, as the table's
// buttons give them) or of a set of cards against the desk, with the reason the table's cues
// give when Play is pressed while it is inactive.
#ifndef ZARN_PLAY_REFUSAL_H
#define ZARN_PLAY_REFUSAL_H

#include "Player.h"

#include <cstdint>
#include <vector>

enum class EPlayRefusal {
    None,          // the selection can be played
    NothingChosen, // no card is raised
    NoDiamond3,    // the first play of the match leaves out the 3 of diamonds
    NotAHand,      // not a single, pair, three or five-card hand (in its arrangement, for a set of cards)
    DoesNotBeat,   // a hand, but not one that beats the desk (another size, or not higher)
    NotInHand,     // a card the seat does not hold, a card or a position given twice, a position outside the hand
    CannotPass,    // a pass while leading a trick: the leader must play
    NoTurn,        // nobody is on turn: the match has not begun, the turn is taken, or the match is over
};

// The reason for the selection (positions in the seat's hand, ascending) against desk (empty
// when the seat leads). Reads the hand only.
EPlayRefusal ExplainRefusal(CPlayer &seat, const VecCard &desk, const std::vector<int> &selection);

// The reason for playing cards, held as given, from the seat's hand against desk (empty when the
// seat leads), by the seat's rule options: the seat holds them; they are its whole dragon, or a
// single, pair, three or five-card hand in its type's arrangement; a lead holds the 3 of diamonds
// while the seat does; a follow beats the desk. Reads the hand only.
EPlayRefusal ExplainCardsRefusal(CPlayer &seat, const VecCard &desk, const VecCard &cards);

// The same for cards known to be valid, distinct and held, from a hand of handSize cards that
// holds the 3 of diamonds or not, compared by options.
EPlayRefusal ExplainHeldCardsRefusal(int handSize, bool holdsDiamond3, const VecCard &desk, const VecCard &cards,
                                     const SRuleOptions &options);

// The reason in a few words of English, for error texts ("not a hand", "does not beat the desk").
const char *RefusalReason(EPlayRefusal why);

// The hand type of a set as it is arranged, found without the rules' classifier;
// -1 when the set is not a legal play in its type's arrangement.
int ArrangedHandType(const VecCard &cards);

// True when cards are the 13 values once each, any suits.
bool IsDragonSet(const VecCard &cards);

#endif
