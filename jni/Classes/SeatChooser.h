// A computer seat whose choice is made outside its own strategy's call (a search on another
// thread, or in slices over several frames): the table asks, looks once a frame whether the
// choice has arrived, takes it and submits it to its match.
#ifndef ZARN_SEAT_CHOOSER_H
#define ZARN_SEAT_CHOOSER_H

#include "Match.h"

class CSeatChooser
{
public:
    virtual ~CSeatChooser() = default;
    // The match's active seat is on turn: choose for it. The match stays as it is until the
    // choice is taken (copy it to work on it elsewhere).
    virtual void Ask(const CMatch &match) = 0;
    // Called on the frame of Ask and once a frame after it until it answers true: the choice
    // has arrived (a chooser that works in slices does a slice here).
    virtual bool Ready() = 0;
    // The choice, once Ready: the cards to play, each held by the seat; empty for a pass. The
    // match checks it: a refused choice stops the game.
    virtual VecCard Take() = 0;
    // The question is withdrawn before its choice was taken (the table goes): no Take follows.
    virtual void Cancel() {}
    // Called once a frame while the table runs, asked or not (a chooser that works in slices may
    // think ahead here).
    virtual void Idle() {}
};

#endif
