// Why the human's selection cannot be played: the reason the table's cues give when Play is
// pressed while it is inactive.
#ifndef ZARN_PLAY_REFUSAL_H
#define ZARN_PLAY_REFUSAL_H

#include "Player.h"

#include <vector>

enum class EPlayRefusal {
    None,          // the selection can be played
    NothingChosen, // no card is raised
    NoDiamond3,    // the first play of the match leaves out the 3 of diamonds
    NotAHand,      // not a single, pair, three or five-card hand
    DoesNotBeat,   // a hand, but not one that beats the desk (another size, or not higher)
};

// The reason for the selection (positions in the seat's hand, ascending) against desk (empty
// when the seat leads). Reads the hand only.
EPlayRefusal ExplainRefusal(CPlayer &seat, const VecCard &desk, const std::vector<int> &selection);

#endif
