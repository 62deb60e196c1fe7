/*
 * Follows a match through its events and keeps the first broken rule as text. OnStart or OnResume
 * sets the two seat numbers that tell who had the last turn and who made the last play; OnTurn
 * tests its record against them, then against the match as it stands after the turn, while
 * EndMatch tests the result alone. Once a text is stored, later checks return at once until
 * BeginMatch clears it, so it names the earliest fault and not a consequence.
 */
#include "MatchCheck.h"

#include "CardMask.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

const char *const kSuitNames = "DCHS";
// Both tables are indexed by the card's own numbers, so type 2 with value 7 reads 10H and SCard(0,
// 0) reads 3D.
const char *const kValueNames[13] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};

std::string CardsText(const VecCard &cards)
{
    if (cards.empty())
        return "(pass)";
    std::string s;
    for (const SCard &c : cards) {
        if (!s.empty())
            s += ' ';
        // The range is tested before the tables are indexed, because a hand reported for holding
        // an invalid card is printed here too.
        if (c._type >= 0 && c._type < 4 && c._value >= 0 && c._value < 13) {
            s += kValueNames[c._value];
            s += kSuitNames[c._type];
        } else {
            s += "?";
        }
    }
    return s;
}

} // namespace

void CMatchChecker::BeginMatch()
{
    m_sViolation.clear();
    m_nPrevSeat = -1;
    m_nLastPlaySeat = -1;
}

void CMatchChecker::OnStart(const CMatch &match)
{
    BeginMatch();
    // A position set up after some turns: the turn before this one was the previous seat's, and
    // the seat whose play lies on the desk (the active seat, when it leads) played last.
    if (match.Turns() > 0 && match.Active()) {
        const int active = match.Active()->GetPos();
        m_nPrevSeat = (active + 3) % 4;
        m_nLastPlaySeat = match.LastOutPlayer() ? match.LastOutPlayer()->GetPos() : active;
    }
}

void CMatchChecker::OnResume(const CMatch &match)
{
    BeginMatch();
    // A pass moves only the previous seat: after seat 1 plays and seat 2 passes, the two stand at
    // 2 and 1. An empty log leaves both at -1, which turn 0 does not compare.
    for (const STurnEntry &entry : match.TurnLog()) {
        m_nPrevSeat = entry.nSeat;
        if (entry.nCount > 0)
            m_nLastPlaySeat = entry.nSeat;
    }
}

void CMatchChecker::Fail(const SPlayRecord *record, const std::string &what)
{
    if (!m_sViolation.empty())
        return;
    std::ostringstream out;
    if (record) {
        out << "turn " << record->nTurn << ", seat " << record->nSeat << (record->bLead ? " leading" : " following")
            << ", desk [" << CardsText(record->vDesk) << "], hand [" << CardsText(record->vHandBefore) << "], played ["
            << CardsText(record->vCards) << "]: ";
    }
    out << what;
    m_sViolation = out.str();
}

void CMatchChecker::OnTurn(const SPlayRecord &r, const CMatch &match)
{
    if (!m_sViolation.empty())
        return;
    CMatch &d = const_cast<CMatch &>(match);
    const VecCard &cards = r.vCards;
    m_rules.SetRuleOptions(match.RuleOptions());

    // The turn goes round the ring; a seat leads when the turn comes back to its own play.
    const int prevSeat = m_nPrevSeat;
    // Both old values are saved before the members move on; against the new ones, a seat that just
    // played would look like one coming back to its own play.
    const int lastPlaySeat = m_nLastPlaySeat;
    m_nPrevSeat = r.nSeat;
    if (!cards.empty())
        m_nLastPlaySeat = r.nSeat;
    if (r.nTurn >= CMatch::kMaxTurns)
        return Fail(&r, "the match did not end within " + std::to_string(CMatch::kMaxTurns) + " turns");
    if (r.nTurn == 0) {
        if (!r.bLead)
            return Fail(&r, "the first turn of the match was not a lead");
        if (!IsItemInVector(cards, SCard(0, 0), SCardEqual()))
            return Fail(&r, "the first play of the match does not hold the 3 of diamonds");
    } else {
        if (r.nSeat != (prevSeat + 1) % 4)
            return Fail(&r, "the turn skipped a seat or went the wrong way");
        // If seat 2 plays and seats 3, 0 and 1 pass, lastPlaySeat is still 2 when seat 2 is on
        // turn, so it must lead; any other seat must follow.
        if (r.bLead != (r.nSeat == lastPlaySeat))
            return Fail(&r, r.bLead ? "a seat led while another seat's play lay on the desk"
                                    : "the turn came back to the seat whose play lay on the desk, and it did not lead");
    }

    // The play came out of the seat's hand, and only it did.
    std::uint64_t before = 0;
    std::uint64_t played = 0;
    if (!AddToCardMask(before, r.vHandBefore))
        return Fail(&r, "the hand held an invalid or repeated card");
    if (!AddToCardMask(played, cards))
        return Fail(&r, "the play holds an invalid or repeated card");
    // A bit set in played but not in before is a card from elsewhere. This has to hold before the
    // sizes are subtracted below, or the unsigned difference could wrap.
    if ((played & ~before) != 0)
        return Fail(&r, "the play holds a card the seat did not have");
    if (d.Seat(r.nSeat).GetHandCardNum() != static_cast<int>(r.vHandBefore.size() - cards.size()))
        return Fail(&r, "the hand did not shrink by the cards played");

    if (r.bRefused)
        return Fail(&r, "the prompt's suggestion was refused by the play check");
    if (r.bLead && cards.empty())
        return Fail(&r, "a lead was a pass");

    if (!cards.empty()) {
        // Thirteen cards are judged as a dragon only, from a full hand and with no comparison with
        // the desk.
        if (cards.size() == 13) {
            if (!IsDragonSet(cards) || r.vHandBefore.size() != 13)
                return Fail(&r, "a 13-card play that is not the seat's dragon");
        } else {
            const int type = ArrangedHandType(cards);
            if (type < 0)
                return Fail(&r, "the play is not a legal set in its type's arrangement");
            if (m_rules.GetCardsType(cards) != type)
                return Fail(&r, "the rules classify the play as type " + std::to_string(m_rules.GetCardsType(cards)) +
                                    ", it is arranged as type " + std::to_string(type));
            if (!r.bLead && !m_rules.IsTypeCardsGreatAnother(cards, r.vDesk))
                return Fail(&r, "the play does not beat the desk");
        }
        // The desk follows the play while the seat still holds cards.
        if (d.Seat(r.nSeat).GetHandCardNum() > 0 && (d.Desk() != cards || d.LastOutPlayer() != &d.Seat(r.nSeat)))
            return Fail(&r, "the desk is not the play just made");
    }

    // The 52 cards: four hands and the history, each card once.
    std::uint64_t all = 0;
    // One mask gathers the four hands and then the history, so a card in two places fails when it
    // is added the second time; the full mask at the end shows that none is lost.
    for (int p = 0; p < 4; ++p) {
        if (!AddToCardMask(all, d.Seat(p).GetHandCard()))
            return Fail(&r, "a card is held twice or is invalid");
    }
    if (!AddToCardMask(all, d.History()))
        return Fail(&r, "a card is both held and played, or played twice");
    if (all != kAllCardsMask)
        return Fail(&r, "the hands and the played cards are not the 52 cards");
    if (!std::is_sorted(d.History().begin(), d.History().end(), SCardSort()))
        return Fail(&r, "the history of played cards is not sorted");
    if ((d.LastOutPlayer() == nullptr) != d.Desk().empty())
        return Fail(&r, "the desk and the seat whose play lies on it disagree");
}

void CMatchChecker::EndMatch(const SMatchResult &result)
{
    if (!m_sViolation.empty())
        return;
    if (!result.bFinished)
        return Fail(nullptr, "the match did not end: " + result.sError);
    int out = 0;
    int sum = 0;
    for (int p = 0; p < 4; ++p) {
        out += result.aCardsLeft[p] == 0;
        sum += result.aPoints[p];
        // Losers must be strictly below zero, so with the zero sum tested below the winner gains
        // what they pay: -3, -5 and -2 need +10.
        if (p != result.nWinner && result.aPoints[p] >= 0)
            return Fail(nullptr, "a losing seat did not pay");
    }
    // The negative winner is ruled out before it is used as an index.
    if (out != 1 || result.nWinner < 0 || result.aCardsLeft[result.nWinner] != 0)
        return Fail(nullptr, "the match did not end with exactly one seat out of cards");
    if (sum != 0)
        return Fail(nullptr, "the points do not sum to zero");
}
