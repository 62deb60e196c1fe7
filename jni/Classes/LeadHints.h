// Leads to suggest to the human: first exactly what a computer seat's lead rule would play from
// the human's hand (CNpc::AI_ActiveRight_OutCard with the seats' level), then the other groups of
// the tidied hand in the order that rule prefers them: the lowest-scored group of each ordinary
// type, then the other ordinary groups by score, then the groups it holds back (led by a 2, irons,
// straight flushes), strongest type first. At the first lead every suggestion holds the 3 of
// diamonds (its group whole, its cards of value 3, the 3 alone). Every suggestion is a lead the
// human's hand may play; none repeats. The hand is not changed.
#ifndef ZARN_LEAD_HINTS_H
#define ZARN_LEAD_HINTS_H

#include "Player.h"
#include "TidiedCard.h"

#include <vector>

// `seat` leads: fewest is the smallest hand among the other seats, played every card played so far
// in the match (sorted), as the table gives them to a computer seat.
std::vector<VecCard> RankedLeads(CPlayer &seat, int fewest, const VecCard &played);

#endif
