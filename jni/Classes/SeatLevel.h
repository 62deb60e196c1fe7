// The levels of the computer seats (Easy, Classic, Hard, Expert) and a seat that plays its turns
// at one of them. Classic is the seats' own strategy, unchanged; Easy is Classic with a
// beginner's slips (seeded, always legal); Hard and Expert search (SearchSeat) with a small and a
// large budget. Every level is deterministic for its seed.
#ifndef ZARN_SEAT_LEVEL_H
#define ZARN_SEAT_LEVEL_H

#include "Match.h"
#include "SearchRandom.h"
#include "SearchSeat.h"
#include "SeatView.h"

#include <cstdint>
#include <memory>
#include <string>

enum class ESeatLevel {
    Easy = 0,
    Classic = 1,
    Hard = 2,
    Expert = 3,
};

constexpr int kSeatLevelCount = 4;

// "easy", "classic", "hard", "expert".
const char *SeatLevelName(ESeatLevel level);
// The level named (as SeatLevelName gives it); false for anything else.
bool ParseSeatLevel(const std::string &name, ESeatLevel &level);
// The level stored as a number 0 to 3 (ESeatLevel's values); Classic for anything else.
ESeatLevel SeatLevelFromNumber(int number);

// The search budget of Hard and Expert; scale multiplies the simulated turns and the deals.
SSearchBudget SearchBudgetOf(ESeatLevel level, double scale = 1.0);

// How often Easy slips, per decision where the slip can be made.
struct SEasySlips
{
    double dPass = 0.22;     // passes although it would play
    double dLeadHigh = 0.30; // leads its highest single instead of its lead
    double dBreak = 0.30;    // leads one card of the pair, three or five-card hand it would lead
};

// Easy's slips. The slip is drawn before the Classic choice is asked for, so that most of Easy's
// turns cost no more than a Classic seat's.
enum class EEasySlip {
    None,     // the Classic choice
    Pass,     // following: a pass
    LeadHigh, // leading: the highest card alone
    Break,    // leading: the lowest card of the Classic lead alone
};
// The slip of a turn: only where it can be made (never at the first lead, never where one play
// could empty the hand).
EEasySlip DrawEasySlip(const VecCard &hand, const VecCard &desk, CSearchRandom &random,
                       const SEasySlips &slips = SEasySlips());
// The cards of a LeadHigh or Break slip (classic: the Classic lead; unused for LeadHigh).
VecCard EasySlipCards(EEasySlip slip, const VecCard &classic, const VecCard &hand);

class CLevelSeat
{
public:
    explicit CLevelSeat(ESeatLevel level, double budgetScale = 1.0);
    CLevelSeat(const CLevelSeat &) = delete;
    CLevelSeat &operator=(const CLevelSeat &) = delete;

    ESeatLevel Level() const { return m_eLevel; }
    // A new match; the seat's random numbers start from the seed.
    void NewMatch(std::uint64_t seed);
    // The match's seat on turn plays (or passes) at this level. A Classic seat submits exactly
    // what CMatch::SubmitComputerChoice submits.
    EPlayRefusal PlayTurn(CMatch &match);
    // The choice of a searching level from the seat's view (empty: a pass). Only Hard and Expert.
    VecCard ChooseFromView(const SSeatView &view);
    // Easy's choice for the match's seat on turn, not played: a slip, or the Classic choice. The
    // match is left as it was.
    VecCard EasyChoice(CMatch &match);
    // The search of Hard and Expert (null for Easy and Classic), to be run in pieces.
    CSearchSeat *Search() { return m_pSearch.get(); }

    // The last search's figures (Hard and Expert).
    const SSearchStats *SearchStats() const { return m_pSearch ? &m_pSearch->Stats() : nullptr; }

private:
    ESeatLevel m_eLevel;
    CSearchRandom m_random;
    std::unique_ptr<CSearchSeat> m_pSearch;
};

#endif
