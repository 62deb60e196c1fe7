/*
 * Finds the reason for a refusal by asking the seat's own lead or follow check first and its
 * hand-type check second, so the answer agrees with what the seat would accept.
 */
#include "PlayRefusal.h"

EPlayRefusal ExplainRefusal(CPlayer &seat, const VecCard &desk, const std::vector<int> &selection)
{
    if (selection.empty())
        return EPlayRefusal::NothingChosen;
    std::vector<int> sel = selection;
    if (desk.empty()) {
        if (seat.SelCard_Can_ActiveRight_OutCard(sel))
            return EPlayRefusal::None;
        sel = selection;
        if (seat.GetAllowTypeCard(sel).empty())
            return EPlayRefusal::NotAHand;
        // A valid hand fails to lead only through the missing 3 of diamonds.
        return EPlayRefusal::NoDiamond3;
    }
    if (seat.SelCard_Can_Follow_OutCard(desk, sel))
        return EPlayRefusal::None;
    sel = selection;
    if (seat.GetAllowTypeCard(sel).empty())
        return EPlayRefusal::NotAHand;
    return EPlayRefusal::DoesNotBeat;
}
