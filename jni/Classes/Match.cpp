// The match: the deal, the turn (submit, pass, advance), observers, copies and set-up positions.
#include "Match.h"

#include "CardMask.h"
#include "SaturatingMath.h"
#include "ZarnAssert.h"

#include <algorithm>
#include <cstdio>

namespace {

const char *const kFile = "jni/Classes/Match.cpp";

// The 64-bit FNV-1a offset basis and prime. Both the constructor and Reset start a match's hash at
// the basis, so the hash depends on the turns alone and not on what the object held before.
constexpr std::uint64_t kFnvBasis = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;

constexpr std::size_t kAllCards = CARD_TYPE_COUNT * CARD_VALUE_COUNT;

// A pass is an empty card list; this one is handed to Decided by reference wherever a seat passes.
const VecCard kPass;

// Folds one turn into h: the seat, the number of cards, then the cards in the order they were
// laid. The count marks where a turn ends, so a pass still changes the hash: seat 2 passing mixes
// 2 and then 0. Each step takes a whole integer instead of a byte, so the result differs from
// byte-wise FNV-1a.
void HashTurn(std::uint64_t &h, int seat, const VecCard &cards)
{
    // FNV-1a over small integers.
    auto mix = [&h](int x) {
        // Going through 32 bits first keeps a negative int from being sign-extended into the upper
        // half of the hash.
        h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(x));
        h *= kFnvPrime;
    };
    mix(seat);
    mix(static_cast<int>(cards.size()));
    // Sixteen slots per suit keep cards apart while values stay below 16: suit 2, value 5 mixes
    // 37.
    for (const SCard &c : cards)
        mix(c._type * 16 + c._value);
}

std::string SeatText(int seat)
{
    return "seat " + std::to_string(seat);
}

} // namespace

// Rebuilds the cards in the order Decided packed them; a pass, with a count of 0, gives an empty
// list. The count is not checked here, which is why Resume turns away counts above 13 before
// calling this.
VecCard STurnEntry::Cards() const
{
    VecCard cards;
    cards.reserve(nCount);
    for (int i = 0; i < nCount; ++i)
        cards.push_back(Card(i));
    return cards;
}

CMatch::CMatch(const SRuleOptions &options)
{
    Link();
    SetRuleOptions(options);
    m_result.uHash = kFnvBasis;
}

// The copied seats still carry next-player pointers into the other match. Link has to redirect
// them, and it also fills m_pPlayer, which CopyState reads, so it comes first. Observers stay with
// the match they were added to.
CMatch::CMatch(const CMatch &other) : m_seats{other.m_seats[0], other.m_seats[1], other.m_seats[2], other.m_seats[3]}
{
    Link();
    CopyState(other);
}

CMatch &CMatch::operator=(const CMatch &other)
{
    if (this == &other)
        return *this;
    for (int p = 0; p < 4; ++p)
        m_seats[p] = other.m_seats[p];
    Link();
    CopyState(other);
    return *this;
}

// Points the player table and the turn ring at this object's own seats: 0, 1, 2, 3 and back to 0,
// since (3 + 1) % 4 is 0. It must run again after any copying of seats, which brings over the
// source's pointers.
void CMatch::Link()
{
    for (int p = 0; p < 4; ++p)
        m_pPlayer[p] = &m_seats[p];
    for (int p = 0; p < 4; ++p)
        m_seats[p].m_pNextPlayer = &m_seats[(p + 1) % 4];
}

// Everything but the seats (copied by the caller) and the observers; the seat pointers are
// carried over by position.
void CMatch::CopyState(const CMatch &other)
{
    m_options = other.m_options;
    m_ePhase = other.m_ePhase;
    // Seats are carried over as numbers because the other match's pointers would leave this one
    // playing on foreign seats. A negative number means no seat and becomes a null pointer.
    const int active = other.SeatOf(other.m_pActive);
    const int lastOut = other.SeatOf(other.m_pLastOut);
    m_pActive = active >= 0 ? m_pPlayer[active] : nullptr;
    m_pLastOut = lastOut >= 0 ? m_pPlayer[lastOut] : nullptr;
    m_vDesk = other.m_vDesk;
    m_vHistory = other.m_vHistory;
    m_vLog = other.m_vLog;
    m_opening = other.m_opening;
    m_result = other.m_result;
}

void CMatch::AddObserver(CMatchObserver *observer)
{
    // Null is ignored and a second registration has no effect, so an observer is told once per
    // event.
    if (observer && !HasObserver(observer))
        m_vObservers.push_back(observer);
}

void CMatch::RemoveObserver(CMatchObserver *observer)
{
    // Slots emptied during a notification hold null, so a search for null could find one; the test
    // below rejects a null argument for that reason.
    const auto it = std::find(m_vObservers.begin(), m_vObservers.end(), observer);
    if (it == m_vObservers.end() || !observer)
        return;
    // While observers are being told, the slot is emptied and dropped afterwards.
    if (m_nNotifying > 0)
        *it = nullptr;
    else
        m_vObservers.erase(it);
}

bool CMatch::HasObserver(const CMatchObserver *observer) const
{
    return observer && std::find(m_vObservers.begin(), m_vObservers.end(), observer) != m_vObservers.end();
}

// Calls event for each observer present when it starts. Callbacks may add or remove observers and
// may cause further notifications, so m_nNotifying counts the nesting.
template <class Event>
void CMatch::Notify(Event event)
{
    if (m_vObservers.empty())
        return;
    ++m_nNotifying;
    // Observers added meanwhile are told from the next event on.
    const std::size_t n = m_vObservers.size();
    // Access is by index because a callback that adds an observer can reallocate the vector and
    // invalidate iterators. The first n slots stay in place, as removal only empties them while a
    // notification runs.
    for (std::size_t i = 0; i < n; ++i) {
        if (CMatchObserver *observer = m_vObservers[i])
            event(observer);
    }
    // Only the outermost notification drops emptied slots. With one nested in another, the count
    // goes from 2 to 1 at the inner end and nothing moves, so the outer loop's indexes still hold.
    if (--m_nNotifying == 0)
        m_vObservers.erase(std::remove(m_vObservers.begin(), m_vObservers.end(), nullptr), m_vObservers.end());
}

// The options live in the match, for its own checks, and in every seat, for the seat's play
// operations. Changing them here keeps the two in step.
void CMatch::SetRuleOptions(const SRuleOptions &options)
{
    m_options = options;
    for (CNpc &seat : m_seats)
        seat.SetRuleOptions(options);
}

// Returns to Idle with empty hands, history and log, but keeps the rule options and the observers.
// OnReset comes last, so observers see the cleared state.
void CMatch::Reset()
{
    m_ePhase = EMatchPhase::Idle;
    m_vDesk.clear();
    m_vHistory.clear();
    m_vLog.clear();
    m_opening = SMatchOpening();
    m_pLastOut = nullptr;
    m_pActive = nullptr;
    m_result = SMatchResult();
    m_result.uHash = kFnvBasis;
    for (CNpc &seat : m_seats)
        seat.ClearData();
    // The levels are set at every shuffle: seats 1 to 3, then seat 0.
    for (int p : {1, 2, 3, 0})
        m_seats[p].SetAI(1, 1);
    Notify([this](CMatchObserver *o) { o->OnReset(*this); });
}

VecCard CMatch::ShuffledSupply(std::uint64_t seed)
{
    CMatchRandom random(seed);
    return ShuffleDeck(random);
}

void CMatch::Deal(VecCard &supply)
{
    DealSupply(supply, m_pPlayer);
}

// Starts a dealt match: the first seat found holding the 3 of diamonds leads. It works from Idle
// only; in any other phase it returns false and changes nothing.
bool CMatch::Begin()
{
    if (m_ePhase != EMatchPhase::Idle)
        return false;
    CNpc *leader = nullptr;
    for (CNpc &seat : m_seats) {
        if (seat.HasDiamond3()) {
            leader = &seat;
            break;
        }
    }
    if (!leader) {
        // Stop moves the match to Ended, so a further Begin also returns false until Reset.
        Stop("no seat holds the 3 of diamonds");
        return false;
    }
    m_result.nFirstLeader = leader->GetPos();
    RecordOpening(leader->GetPos());
    // The phase is still Idle while OnStart runs, so a play submitted from there gets NoTurn.
    // BeginTrick opens the turn afterwards and sends OnTrick.
    Notify([this](CMatchObserver *o) { o->OnStart(*this); });
    BeginTrick(leader);
    return true;
}

// Takes a snapshot of the current state, so hands, desk, last seat out and turn count must be in
// place before the call.
void CMatch::RecordOpening(int active)
{
    for (int p = 0; p < 4; ++p)
        m_opening.aCount[p] = m_seats[p].GetHandCardNum();
    m_opening.vDesk = m_vDesk;
    m_opening.nDeskSeat = SeatOf(m_pLastOut);
    m_opening.nActive = active;
    m_opening.nTurns = m_result.nTurns;
}

// An empty desk is what marks a lead throughout the match, so the desk and the seat that laid it
// are cleared together, before observers hear of the trick.
void CMatch::BeginTrick(CPlayer *leader)
{
    m_pActive = leader;
    m_pLastOut = nullptr;
    m_vDesk.clear();
    m_ePhase = EMatchPhase::Turn;
    const int pos = leader->GetPos();
    Notify([this, pos](CMatchObserver *o) { o->OnTrick(pos, *this); });
}

// Checks the whole position before touching anything: a refused one leaves the match as it was and
// puts the reason in why.
bool CMatch::SetPosition(const SMatchPosition &position, std::string &why)
{
    const SMatchPosition &q = position;
    if (q.nActive < 0 || q.nActive > 3 || q.nDeskSeat < -1 || q.nDeskSeat > 3) {
        why = "a seat number outside 0 to 3";
        return false;
    }
    // Advance stops a match at kMaxTurns, so a count of kMaxTurns - 1 still leaves room for one
    // more decision.
    if (q.nTurns < 0 || q.nTurns >= kMaxTurns) {
        why = "a turn count outside 0 to " + std::to_string(kMaxTurns - 1);
        return false;
    }
    // One mask runs across all four hands, so a card shared by two seats is caught as well as one
    // repeated within a hand.
    std::uint64_t cards = 0;
    for (int p = 0; p < 4; ++p) {
        if (!AddToCardMask(cards, q.aHands[p])) {
            why = "the hand of " + SeatText(p) + " holds an invalid card or a card held twice";
            return false;
        }
        if (q.aHands[p].empty()) {
            why = SeatText(p) + " holds no cards: the match would be over";
            return false;
        }
    }
    // The history gets its own mask, which must not overlap the held cards. Cards found in neither
    // place are accepted; the hands and history need not add up to 52.
    std::uint64_t played = 0;
    if (!AddToCardMask(played, q.vHistory) || (played & cards) != 0) {
        why = "the history holds an invalid card, a card played twice, or a card still held";
        return false;
    }
    // Either both are present or neither is: an empty desk goes with seat -1, and an empty desk
    // with seat 2 is refused.
    if (q.vDesk.empty() != (q.nDeskSeat < 0)) {
        why = "the desk and the seat that laid it disagree";
        return false;
    }
    if (!q.vDesk.empty()) {
        std::uint64_t desk = 0;
        if (ArrangedHandType(q.vDesk) < 0 || !AddToCardMask(desk, q.vDesk)) {
            why = "the desk is not a legal play in its arrangement";
            return false;
        }
        // Decided puts every play into the history as well as on the desk, so desk cards are
        // expected in both.
        if ((desk & ~played) != 0) {
            why = "the desk holds a card that is not in the history";
            return false;
        }
        if (q.nDeskSeat == q.nActive) {
            why = "the seat on turn laid the desk: it would lead a new trick on an empty desk";
            return false;
        }
    }

    // From here on nothing is refused. Reset empties the hands before the new cards are given, and
    // observers receive OnReset before OnStart.
    Reset();
    for (int p = 0; p < 4; ++p) {
        for (const SCard &c : q.aHands[p])
            GiveCard(p, c);
    }
    m_vHistory = q.vHistory;
    // The history may be supplied in any order; it is stored sorted.
    std::sort(m_vHistory.begin(), m_vHistory.end(), SCardSort());
    m_vDesk = q.vDesk;
    m_pLastOut = q.nDeskSeat >= 0 ? m_pPlayer[q.nDeskSeat] : nullptr;
    m_pActive = m_pPlayer[q.nActive];
    m_result.nTurns = q.nTurns;
    // The phase is set directly because BeginTrick would clear the desk and the seat that laid it.
    m_ePhase = EMatchPhase::Turn;
    RecordOpening(q.nActive);
    Notify([this](CMatchObserver *o) { o->OnStart(*this); });
    const int leader = q.nActive;
    if (m_vDesk.empty())
        Notify([this, leader](CMatchObserver *o) { o->OnTrick(leader, *this); });
    return true;
}

// Replays the deal and every turn on a separate match without observers, then copies the outcome
// over this one. A failure at any turn leaves this match unchanged, and observers get a single
// OnResume in place of the replayed events.
bool CMatch::Resume(const VecCard &supply, const VecTurnEntry &turns, const std::vector<SRuleChange> &rules,
                    std::string &why)
{
    std::uint64_t cards = 0;
    // 52 cards that are all valid and all different can only be the full deck.
    if (supply.size() != kAllCards || !AddToCardMask(cards, supply)) {
        why = "the dealt cards are not the 52 cards of the deck";
        return false;
    }
    CMatch replay(m_options);
    replay.Reset();
    VecCard dealt = supply;
    replay.Deal(dealt);
    std::size_t change = 0;
    // Applies the pending changes whose turn has been reached, in list order, so the list must be
    // sorted by turn. With changes at turns 0, 3 and 3, the first is applied before Begin and the
    // other two just before turn 3 is played.
    auto optionsUpTo = [&](std::size_t turn) {
        while (change < rules.size() && rules[change].nTurn <= static_cast<int>(turn))
            replay.SetRuleOptions(rules[change++].options);
    };
    optionsUpTo(0);
    if (!replay.Begin()) {
        why = replay.Result().sError;
        return false;
    }
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const std::string turn = "turn " + std::to_string(i);
        // Begin has already opened turn 0; later turns need the previous one advanced. The last
        // turn is not advanced, so after at least one turn the resumed match is in the Decided
        // phase and the caller goes on with Advance.
        if (i > 0) {
            const EMatchStep step = replay.Advance();
            if (step == EMatchStep::Over || step == EMatchStep::Stopped) {
                why = "the match was over before " + turn;
                return false;
            }
        }
        optionsUpTo(i);
        const STurnEntry &entry = turns[i];
        const int seat = replay.m_pActive->GetPos();
        if (entry.nSeat != seat) {
            why = turn + " is " + SeatText(entry.nSeat) + "'s, but " + SeatText(seat) + " is on turn";
            return false;
        }
        // Replayed turns pass through the same checks as live ones. A count above 13 is refused
        // before Cards would read that many entries.
        const EPlayRefusal refused = entry.nCount == 0   ? replay.Pass()
                                     : entry.nCount > 13 ? EPlayRefusal::NotAHand
                                                         : replay.SubmitCards(entry.Cards());
        if (refused != EPlayRefusal::None) {
            why = turn + ": " + SeatText(seat) + "'s " + (entry.nCount == 0 ? "pass" : "play") +
                  " was refused: " + RefusalReason(refused);
            return false;
        }
    }
    *this = replay; // keeps this match's observers
    Notify([this](CMatchObserver *o) { o->OnResume(*this); });
    return true;
}

SMatchPosition CMatch::Position() const
{
    SMatchPosition q;
    for (int p = 0; p < 4; ++p)
        q.aHands[p] = m_seats[p].m_vHandCard;
    q.vDesk = m_vDesk;
    q.nDeskSeat = SeatOf(m_pLastOut);
    q.vHistory = m_vHistory;
    // SeatOf is negative when no seat is on turn; seat 0 is reported then.
    q.nActive = std::max(0, SeatOf(m_pActive));
    q.nTurns = m_result.nTurns;
    return q;
}

// Asks the seat on turn what it would play without playing it. An empty result means a pass, or
// that no turn is open.
VecCard CMatch::ComputerChoice()
{
    if (m_ePhase != EMatchPhase::Turn)
        return VecCard();
    CNpc &seat = m_seats[m_pActive->GetPos()];
    // The seat's play operations take their choice out of the hand: the hand is put back.
    VecCard &kept = m_scratch.vHand;
    kept = seat.m_vHandCard;
    const STurnArgs args = ComputeTurnArgs(m_pPlayer, &seat);
    VecCard choice = m_vDesk.empty() ? seat.AI_ActiveRight_OutCard(args.nFewest, m_vHistory)
                                     : seat.AI_Follow_OutCard(m_vDesk, args.nFewest, args.nExcess, m_pLastOut);
    seat.m_vHandCard = kept;
    return choice;
}

// Lets the seat on turn choose, checks the choice and records it. On a refusal the turn stays open
// and the chosen cards go back to the hand.
EPlayRefusal CMatch::SubmitComputerChoice(VecCard *played)
{
    if (played)
        played->clear();
    if (m_ePhase != EMatchPhase::Turn)
        return EPlayRefusal::NoTurn;
    CNpc &seat = m_seats[m_pActive->GetPos()];
    if (!m_vObservers.empty())
        m_scratch.record.vHandBefore = seat.m_vHandCard;
    // The count and the 3 of diamonds are read now because the play operation below already
    // removes the cards, while the check needs the hand as it was.
    const int before = seat.GetHandCardNum();
    const bool leading = m_vDesk.empty();
    // The first play of the match holds 3D: asked of a leader only.
    const bool holds3 = leading && seat.HasDiamond3();
    const STurnArgs args = ComputeTurnArgs(m_pPlayer, &seat);
    // The seat's play operation takes its choice out of the hand (each card it holds, once).
    const VecCard choice = leading ? seat.AI_ActiveRight_OutCard(args.nFewest, m_vHistory)
                                   : seat.AI_Follow_OutCard(m_vDesk, args.nFewest, args.nExcess, m_pLastOut);
    if (choice.empty()) {
        // A leader has to play, so an empty choice is refused here; for a follower it counts as a
        // pass.
        if (leading)
            return EPlayRefusal::CannotPass;
        Decided(kPass, false);
        return EPlayRefusal::None;
    }
    // Distinct cards that all left the hand were all held.
    std::uint64_t chosen = 0;
    // With 13 cards before and 8 after, a choice of 5 distinct cards was fully held. If 9 remain,
    // one of the five was not in the hand and the choice is refused as NotInHand.
    const bool held =
        AddToCardMask(chosen, choice) && before - seat.GetHandCardNum() == static_cast<int>(choice.size());
    const EPlayRefusal why =
        held ? ExplainHeldCardsRefusal(before, holds3, m_vDesk, choice, m_options) : EPlayRefusal::NotInHand;
    if (why != EPlayRefusal::None) {
        PutBack(seat, choice, held);
        return why;
    }
    Decided(choice, false);
    if (played)
        *played = choice;
    return EPlayRefusal::None;
}

// Undoes a refused computer choice. When allTaken is false, the cards that really left the hand
// are worked out from where every other card is.
void CMatch::PutBack(CNpc &seat, const VecCard &taken, bool allTaken)
{
    if (allTaken) {
        for (const SCard &c : taken)
            seat.HandCardIn(c);
        return;
    }
    // Some cards were not the seat's: it gave up those that are nowhere else now (every card is
    // in one hand or in the history).
    std::uint64_t elsewhere = HeldCardMask(seat.m_vHandCard) | HeldCardMask(m_vHistory);
    // If the seat gave up X and also named Y, which another seat holds, X is found nowhere and
    // returns while Y is skipped. The seat's own hand is in the mask too, so a card that stayed
    // there is not added twice.
    for (const CNpc &other : m_seats) {
        if (&other != &seat)
            elsewhere |= HeldCardMask(other.m_vHandCard);
    }
    for (const SCard &c : taken) {
        // Validity is tested before a bit is formed from the card. Marking the bit afterwards
        // means a card listed twice goes back once.
        if (IsValidCard(c) && (elsewhere & CardBit(c)) == 0) {
            elsewhere |= CardBit(c);
            seat.HandCardIn(c);
        }
    }
}

EPlayRefusal CMatch::SubmitCards(const VecCard &cards)
{
    if (m_ePhase != EMatchPhase::Turn)
        return EPlayRefusal::NoTurn;
    const EPlayRefusal why = ExplainCardsRefusal(*m_pActive, m_vDesk, cards);
    if (why != EPlayRefusal::None)
        return why;
    if (!m_vObservers.empty())
        m_scratch.record.vHandBefore = m_pActive->m_vHandCard;
    // The cards leave the hand before Decided, which reads the remaining count to tell whether the
    // seat has gone out.
    m_pActive->HandCardOut(cards);
    Decided(cards, false);
    return EPlayRefusal::None;
}

EPlayRefusal CMatch::SubmitSelection(const std::vector<int> &positions, VecCard &played)
{
    // Cleared at the start so that every refusal leaves the caller with an empty list.
    played.clear();
    if (m_ePhase != EMatchPhase::Turn)
        return EPlayRefusal::NoTurn;
    if (positions.empty())
        return EPlayRefusal::NothingChosen;
    std::vector<int> &index = m_scratch.vIndex;
    index = positions;
    // Sorting puts equal positions side by side, so comparing neighbours finds repeats: 4, 1, 4
    // becomes 1, 4, 4 and is refused.
    std::sort(index.begin(), index.end());
    const int size = m_pActive->GetHandCardNum();
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (index[i] < 0 || index[i] >= size || (i > 0 && index[i] == index[i - 1]))
            return EPlayRefusal::NotInHand;
    }
    if (!m_vObservers.empty())
        m_scratch.record.vHandBefore = m_pActive->m_vHandCard;
    // The seat's own play operations check the selection and take it out of the hand.
    played = m_vDesk.empty() ? m_pActive->ActiveRight_OutCard(index) : m_pActive->Follow_OutCard(m_vDesk, index);
    if (played.empty()) {
        const EPlayRefusal why = ExplainRefusal(*m_pActive, m_vDesk, index);
        // If no reason can be found for the empty result, NotAHand is returned, since None would
        // tell the caller that a play was made.
        return why == EPlayRefusal::None ? EPlayRefusal::NotAHand : why;
    }
    Decided(played, false);
    return EPlayRefusal::None;
}

// Passes for the seat on turn; a leader cannot pass. The refused flag goes into the observers'
// record and affects neither the hash nor the log.
EPlayRefusal CMatch::Pass(bool refused)
{
    if (m_ePhase != EMatchPhase::Turn)
        return EPlayRefusal::NoTurn;
    if (m_vDesk.empty())
        return EPlayRefusal::CannotPass;
    if (!m_vObservers.empty())
        m_scratch.record.vHandBefore = m_pActive->m_vHandCard;
    Decided(kPass, refused);
    return EPlayRefusal::None;
}

// The common end of every play and pass. The caller has already checked the cards, taken them out
// of the hand and, when there are observers, saved the earlier hand in the scratch record. It
// leaves the phase at Decided, so nothing more can be submitted until Advance.
void CMatch::Decided(const VecCard &cards, bool refused)
{
    const int pos = m_pActive->GetPos();
    // Read before the desk is replaced further down; the same goes for the desk copied into the
    // record, which is the one this turn had to answer.
    const bool lead = m_vDesk.empty();
    // A 13-card play passed the checks: it is the seat's whole dragon.
    const bool dragon = cards.size() == 13;
    // The record gets the zero-based turn number, while the result holds the count including this
    // turn.
    const int turn = m_result.nTurns++;
    HashTurn(m_result.uHash, pos, cards);

    m_vLog.emplace_back();
    STurnEntry &entry = m_vLog.back();
    entry.nSeat = static_cast<std::uint8_t>(pos);
    entry.nCount = static_cast<std::uint8_t>(std::min<std::size_t>(cards.size(), 13));
    // Packs a card into one byte, 0 to 51: value 5 of suit 2 becomes 5 * 4 + 2 = 22. The hash uses
    // a different numbering.
    for (int i = 0; i < entry.nCount; ++i)
        entry.aCards[i] = static_cast<std::uint8_t>(cards[i]._value * CARD_TYPE_COUNT + cards[i]._type);

    const bool observed = !m_vObservers.empty();
    // This record is reused for every turn, so an observer that needs it after OnTurn has to copy
    // it.
    SPlayRecord &record = m_scratch.record;
    if (observed) {
        record.nTurn = turn;
        record.nSeat = pos;
        record.bLead = lead;
        record.bDragon = dragon;
        record.bRefused = refused;
        record.vDesk = m_vDesk;
        record.vCards = cards;
    }

    AppendToHistory(m_vHistory, cards);
    if (cards.empty()) {
        ++m_result.nPasses;
    } else {
        ++m_result.nPlays;
        m_result.bDragon = m_result.bDragon || dragon;
        // The play that empties the hand is not laid on the desk: desk and last seat out keep
        // their earlier values, and the final cards are found in the log and the history.
        if (m_pActive->GetHandCardNum() > 0) {
            m_pLastOut = m_pActive;
            m_vDesk = cards;
        }
    }
    m_ePhase = EMatchPhase::Decided;
    if (observed)
        Notify([this, &record](CMatchObserver *o) { o->OnTurn(record, *this); });
}

// Ends a match whose seat on turn cannot go on. If the match has already ended, the existing
// result stands and no second OnEnd is sent.
const SMatchResult &CMatch::Abandon(EPlayRefusal why)
{
    if (m_ePhase == EMatchPhase::Ended)
        return m_result;
    if (!m_pActive) {
        Stop(std::string("the match stopped before a seat was on turn: ") + RefusalReason(why));
        return m_result;
    }
    const std::string seat = SeatText(m_pActive->GetPos());
    if (why == EPlayRefusal::CannotPass)
        Stop(seat + " led nothing");
    else
        Stop(seat + "'s play was refused: " + RefusalReason(why));
    return m_result;
}

// Moves on after a decision: settles the match, stops it, starts a new trick or gives the turn to
// the next seat. A match that has ended just reports how it ended.
EMatchStep CMatch::Advance()
{
    if (m_ePhase == EMatchPhase::Ended)
        return m_result.bFinished ? EMatchStep::Over : EMatchStep::Stopped;
    ZARN_ASSERT_MSG(m_ePhase == EMatchPhase::Decided, kFile, "EMatchStep CMatch::Advance()",
                    "the seat on turn played or passed before the match advances");
    // Tested before the turn limit, so a seat going out on the very last permitted turn still
    // wins.
    if (m_pActive->GetHandCardNum() == 0) {
        Settle();
        return EMatchStep::Over;
    }
    if (m_result.nTurns >= kMaxTurns) {
        Stop("the match did not end within " + std::to_string(kMaxTurns) + " turns");
        return EMatchStep::Stopped;
    }
    // If seat 1 plays and seats 2, 3 and 0 pass, this step reaches seat 1 again, which is
    // m_pLastOut, and the trick is over.
    m_pActive = m_pActive->m_pNextPlayer;
    if (m_pActive->GetHandCardNum() <= 0) {
        Stop(SeatText(m_pActive->GetPos()) + " was given the turn without cards");
        return EMatchStep::Stopped;
    }
    // Everyone else passed since this seat's play: it leads a new trick.
    if (m_pActive == m_pLastOut) {
        BeginTrick(m_pActive);
        return EMatchStep::NewTrick;
    }
    m_ePhase = EMatchPhase::Turn;
    return EMatchStep::NextSeat;
}

// True as soon as the last card has been played, even before Advance settles the match. A match
// ended by Stop does not count.
bool CMatch::Over() const
{
    const bool played = m_ePhase == EMatchPhase::Decided || (m_ePhase == EMatchPhase::Ended && m_result.bFinished);
    return played && m_pActive && m_pActive->GetHandCardNum() == 0;
}

void CMatch::Stop(const std::string &error)
{
    m_result.bFinished = false;
    m_result.sError = error;
    m_ePhase = EMatchPhase::Ended;
    Notify([this](CMatchObserver *o) { o->OnEnd(m_result, *this); });
}

// Gathers the cards left and each seat's remainZarn value, from which SettlePoints fills in the
// points and names the winner. A negative winner leaves bFinished false.
void CMatch::Settle()
{
    int zarn[4];
    for (int p = 0; p < 4; ++p) {
        m_result.aCardsLeft[p] = m_seats[p].GetHandCardNum();
        zarn[p] = m_seats[p].remainZarn();
    }
    m_result.nWinner = SettlePoints(m_result.aCardsLeft, zarn, m_result.aPoints);
    m_result.bFinished = m_result.nWinner >= 0;
    m_ePhase = EMatchPhase::Ended;
    Notify([this](CMatchObserver *o) { o->OnEnd(m_result, *this); });
}

// Wins and losses are counted from seat 0's side: any winner other than 0 adds a loss. The
// additions saturate, so long-running totals cannot wrap around.
void SettleFreeMode(CGameData &data, const SMatchResult &result)
{
    if (result.nWinner == 0)
        data.m_nWin = zarn::SaturatingAdd(data.m_nWin, 1);
    else
        data.m_nLost = zarn::SaturatingAdd(data.m_nLost, 1);
    for (int p = 0; p < 4; ++p)
        data.m_nCoin[p] = zarn::SaturatingAdd(data.m_nCoin[p], result.aPoints[p]);
}

SChipSettlement SettleChipMode(CGameData &data, const SMatchResult &result)
{
    SChipSettlement out;
    // All four totals are updated before anything is judged. Exactly 0 chips already counts as
    // broke.
    for (int p = 0; p < 4; ++p) {
        data.m_nChip[p] = zarn::SaturatingAdd(data.m_nChip[p], result.aPoints[p]);
        if (data.m_nChip[p] <= 0)
            out.bSomeoneBroke = true;
    }
    // While everyone still has chips, the chip base and top score stay untouched.
    if (!out.bSomeoneBroke)
        return out;
    // A tie for first keeps seat 0 on top: 60, 60, -5, 85 loses to the 85, but 70, 70, -10, 70
    // wins the challenge and raises the base by 10.
    bool onTop = true;
    for (int p = 1; p < 4; ++p) {
        if (data.m_nChip[0] < data.m_nChip[p])
            onTop = false;
    }
    if (onTop) {
        data.m_nChipBase = zarn::SaturatingAdd(data.m_nChipBase, 10);
        out.bChallengeWon = true;
    }
    if (data.m_nTopScore < data.m_nChip[0]) {
        data.m_nTopScore = data.m_nChip[0];
        out.bNewTopScore = true;
    }
    return out;
}

// Folds a match's hash into the run's. Multiplying after each exclusive-or makes the result depend
// on the order in which matches are added, so runs must add them in the same order to be
// comparable.
void CRunHash::Add(const SMatchResult &result)
{
    ++m_nMatches;
    m_nDecisions += static_cast<std::uint64_t>(result.nTurns);
    m_uHash ^= result.uHash;
    m_uHash *= kFnvPrime;
}

std::string CRunHash::Line() const
{
    // The longest line has two 20-digit counts and 16 hex digits, 84 characters with the text, so
    // it fits with its terminator.
    char line[96];
    std::snprintf(line, sizeof line, "hash: %llu matches, %llu decisions, %016llx",
                  static_cast<unsigned long long>(m_nMatches), static_cast<unsigned long long>(m_nDecisions),
                  static_cast<unsigned long long>(m_uHash));
    return line;
}
