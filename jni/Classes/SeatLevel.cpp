// The four levels: names, budgets, Easy's slips and the seat that plays at a level.
#include "SeatLevel.h"

#include <algorithm>
#include <cmath>

namespace {

const char *const kNames[kSeatLevelCount] = {"easy", "classic", "hard", "expert"};

} // namespace

const char *SeatLevelName(ESeatLevel level)
{
    const int i = static_cast<int>(level);
    return i >= 0 && i < kSeatLevelCount ? kNames[i] : "classic";
}

bool ParseSeatLevel(const std::string &name, ESeatLevel &level)
{
    for (int i = 0; i < kSeatLevelCount; ++i) {
        if (name == kNames[i]) {
            level = static_cast<ESeatLevel>(i);
            return true;
        }
    }
    return false;
}

ESeatLevel SeatLevelFromNumber(int number)
{
    return number >= 0 && number < kSeatLevelCount ? static_cast<ESeatLevel>(number) : ESeatLevel::Classic;
}

SSearchBudget SearchBudgetOf(ESeatLevel level, double scale)
{
    // Chosen by measuring (bench_levels, zarn_sim --seats ... --rotate): see the levels' note in
    // the README.
    SSearchBudget b;
    b.belief.dEpsilon = 1e-4;
    b.dWinBonus = 10.0;
    if (level == ESeatLevel::Expert) {
        // Twice this budget wins 1.2 points more (49.4 % against 48.2 %) but makes a browser's
        // player wait up to about 300 ms for a play (the search runs in slices of its frames).
        b.belief.nDeals = 75;
        b.belief.nSweeps = 60;
        b.belief.nRepair = 30;
        b.belief.nRescue = 20000;
        b.nTurns = 750000;
        b.nMaxCandidates = 8;
        b.nNested = 4;
    } else {
        b.belief.nDeals = 12;
        b.belief.nSweeps = 20;
        b.belief.nRepair = 10;
        b.belief.nRescue = 2000;
        b.nTurns = 100000;
        b.nMaxCandidates = 6;
        b.nNested = 2;
    }
    b.belief.nDeals = std::max(2, static_cast<int>(std::lround(b.belief.nDeals * scale)));
    b.nTurns = std::max(1L, static_cast<long>(std::lround(b.nTurns * scale)));
    return b;
}

EEasySlip DrawEasySlip(const VecCard &hand, const VecCard &desk, CSearchRandom &random, const SEasySlips &slips)
{
    if (hand.empty() || hand[0] == SCard(0, 0))
        return EEasySlip::None;
    const double r = random.Unit();
    if (!desk.empty()) {
        // A follow empties the hand only with the desk's size, or with a dragon.
        if (hand.size() == desk.size() || hand.size() == 13)
            return EEasySlip::None;
        return r < slips.dPass ? EEasySlip::Pass : EEasySlip::None;
    }
    if (hand.size() <= 5)
        return EEasySlip::None;
    if (r < slips.dLeadHigh)
        return EEasySlip::LeadHigh;
    return r < slips.dLeadHigh + slips.dBreak ? EEasySlip::Break : EEasySlip::None;
}

VecCard EasySlipCards(EEasySlip slip, const VecCard &classic, const VecCard &hand)
{
    if (slip == EEasySlip::LeadHigh && !hand.empty())
        return VecCard{hand.back()};
    if (slip == EEasySlip::Break && !classic.empty())
        return VecCard{*std::min_element(classic.begin(), classic.end())};
    return classic;
}

CLevelSeat::CLevelSeat(ESeatLevel level, double budgetScale) : m_eLevel(level)
{
    if (level == ESeatLevel::Hard || level == ESeatLevel::Expert)
        m_pSearch.reset(new CSearchSeat(SearchBudgetOf(level, budgetScale)));
}

void CLevelSeat::NewMatch(std::uint64_t seed)
{
    m_random.Seed(seed);
    if (m_pSearch)
        m_pSearch->NewMatch(MixSeed(seed, 0x5EA8C4));
}

EPlayRefusal CLevelSeat::PlayTurn(CMatch &match)
{
    if (!match.OnTurn())
        return EPlayRefusal::NoTurn;
    VecCard choice;
    switch (m_eLevel) {
    case ESeatLevel::Classic:
        return match.SubmitComputerChoice();
    case ESeatLevel::Easy: {
        // Most turns: exactly the Classic seat's submission, at its cost.
        const VecCard &hand = match.Active()->m_vHandCard;
        const EEasySlip slip = DrawEasySlip(hand, match.Desk(), m_random);
        if (slip == EEasySlip::None)
            return match.SubmitComputerChoice();
        if (slip == EEasySlip::Pass)
            return match.Pass();
        choice = EasySlipCards(slip, slip == EEasySlip::Break ? match.ComputerChoice() : VecCard(), hand);
        break;
    }
    case ESeatLevel::Hard:
    case ESeatLevel::Expert:
        choice = ChooseFromView(SeatViewOf(match, match.Active()->m_nPos));
        break;
    }
    const EPlayRefusal why = choice.empty() ? match.Pass() : match.SubmitCards(choice);
    // A choice the rules refuse is never made: the seat plays its Classic choice instead.
    return why == EPlayRefusal::None ? why : match.SubmitComputerChoice();
}

VecCard CLevelSeat::EasyChoice(CMatch &match)
{
    if (!match.OnTurn())
        return VecCard();
    const VecCard &hand = match.Active()->m_vHandCard;
    const EEasySlip slip = DrawEasySlip(hand, match.Desk(), m_random);
    if (slip == EEasySlip::Pass)
        return VecCard();
    const VecCard classic = slip == EEasySlip::LeadHigh ? VecCard() : match.ComputerChoice();
    return EasySlipCards(slip, classic, hand);
}

VecCard CLevelSeat::ChooseFromView(const SSeatView &view)
{
    return m_pSearch ? m_pSearch->Choose(view) : VecCard();
}
