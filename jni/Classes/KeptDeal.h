// The deal in progress, kept beside the record files so that a game left in the middle of a deal
// (quit, closed, reloaded or killed) comes back to it: the 52 cards as dealt, the mode's record as
// the deal found it, and every turn taken so far, played again through the match on resume.
//
// One text file, "zarn_deal_in_progress.txt", saved after every turn as the record files are
// (whole, atomically, off the main thread, in order with them). A file that is not ours, torn, of another version or
// too large is kept aside before the next save replaces it; one whose record is no longer the
// game's (the deal was booked already) or whose turns replay to a refused play is stale and goes.
// Either is ignored with one line, and the player starts a new deal.
#ifndef ZARN_KEPT_DEAL_H
#define ZARN_KEPT_DEAL_H

#include "GameData.h"
#include "Match.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

extern const char kKeptDealFile[];

// The mode's record as a kept deal holds it: free mode the coins of seats 0 to 3, the wins and
// the losses; chip mode the chip base, the top score and the chips of seats 0 to 3.
struct SModeRecord
{
    std::int32_t aValues[6] = {};
    bool operator==(const SModeRecord &o) const;
    bool operator!=(const SModeRecord &o) const { return !(*this == o); }
};
SModeRecord RecordOfMode(const CGameData &data, int mode);

struct SKeptDeal
{
    int nMode = 0; // 0 free mode, 1 chip mode
    // Who plays each seat: "human" for the player's, "classic" for the original strategy. A level
    // this build does not have makes the deal stale (IsKnownSeatLevel).
    std::string aLevels[4] = {"human", "classic", "classic", "classic"};
    SModeRecord record;              // the mode's record when the deal was dealt
    std::uint64_t uTableSeed = 0;    // the table's seed and the index of the deal after this one:
    std::uint64_t uNextDeal = 0;     // the deals that follow come out as they would have
    std::uint64_t uDealSeed = 0;     // the seed this deal was shuffled from
    VecCard vSupply;                 // the 52 cards in the order they are dealt from (CMatch::Deal)
    std::vector<SRuleChange> vRules; // the rule options in force from a turn on
    VecTurnEntry vTurns;             // every turn taken so far
    // Settled: the record the deal leaves, saved here before the record file is (BookedKeptDeal).
    // A game that stops before the record's save resumes the deal to settle it; one that stops
    // after it finds the record booked and drops the deal, also when the record came out as the
    // one it was dealt from (a chip match ended and every seat's chips were reset).
    bool bBooked = false;
    SModeRecord booked;
};

bool IsKnownSeatLevel(int seat, const std::string &level);

// The file's text, ending in a check line over everything before it.
std::string FormatKeptDeal(const SKeptDeal &deal);

enum class EKeptDealText {
    kOurs,         // read whole into the deal
    kForeign,      // not a file of ours
    kOtherVersion, // ours, of a version this build does not read
    kTorn,         // ours, but cut short or changed
};
// Reads the text; `why` says what is wrong with it.
EKeptDealText ParseKeptDeal(const std::string &text, SKeptDeal &deal, std::string *why);

// A deal that replays: its turns played again through a match of its rule options (Resume).
bool ReplayKeptDeal(const SKeptDeal &deal, CMatch &match, std::string *why);

struct SKeptDealLoad
{
    bool bKept = false; // a deal that resumes: `deal`
    SKeptDeal deal;
    std::string sIgnored; // the line said for a file there that cannot be resumed
};
// The kept deal, when there is one that resumes with this game data: ours, whole, of this
// version, dealt from the record as the data holds it, its turns replaying. A file that does not
// is ignored (its line printed once per run on stderr) and kept aside or removed.
SKeptDealLoad LoadKeptDeal(const CGameData &data);

// Queues the save of the deal (as the record files are saved).
void SaveKeptDeal(const SKeptDeal &deal);
// The deal settled, leaving the mode's record `after`: saved so, ahead of the record file's save
// (the saves are written in the order asked for), and removed after it (DropKeptDeal).
void BookedKeptDeal(SKeptDeal &deal, const SModeRecord &after);
// Queues the removal of the kept deal: it was settled, or the player chose another.
void DropKeptDeal();

} // namespace zarn

#endif
