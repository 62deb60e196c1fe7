// One match around the table, without a screen: the four seats and their hands, the deal, whose
// turn it is, the desk and the sorted history of played cards, and the turn itself. A driver (the
// table, the simulator, a search) submits the active seat's play or its pass, which the match
// checks by the rules and takes out of the hand, then asks the match to advance: to the next
// seat, to a new trick when the three others passed, or to the end and its points. Observers see
// every event. A match is a value: a copy carries the whole position and plays on by itself.
#ifndef ZARN_MATCH_H
#define ZARN_MATCH_H

#include "GameData.h"
#include "MatchRules.h"
#include "Npc.h"
#include "PlayRefusal.h"
#include "RuleOptions.h"
#include "SmallVector.h"

#include <cstdint>
#include <string>
#include <vector>

// One turn of a match, as the observers see it.
struct SPlayRecord
{
    int nTurn = 0; // turns already taken in this match (0: the first lead)
    int nSeat = 0;
    bool bLead = false;    // the desk was empty: the seat led a trick
    bool bDragon = false;  // the seat played its whole 13-card dragon
    bool bRefused = false; // seat 0's suggestion was refused by its own play check (it passed)
    VecCard vDesk;         // the play to beat; empty when leading
    VecCard vHandBefore;   // the seat's hand before the turn
    VecCard vCards;        // what the seat played; empty for a pass
};

struct SMatchResult
{
    bool bFinished = false; // a seat went out; otherwise sError says why the match stopped
    std::string sError;
    int nWinner = -1;
    int nFirstLeader = -1;
    int nTurns = 0; // decisions taken (plays and passes), the turn count of the match
    int nPlays = 0; // plays and passes since the deal, or since the position was set up
    int nPasses = 0;
    bool bDragon = false;
    int aPoints[4] = {0, 0, 0, 0};
    int aCardsLeft[4] = {0, 0, 0, 0};
    std::uint64_t uHash = 0; // of every turn: seat and cards
};

// One entry of the turn log: the seat and the cards it played, in the order played (none for a
// pass). A card is stored as value * 4 + suit.
struct STurnEntry
{
    std::uint8_t nSeat = 0;
    std::uint8_t nCount = 0;
    std::uint8_t aCards[13] = {};

    SCard Card(int i) const { return SCard(aCards[i] & 3, aCards[i] >> 2); }
    VecCard Cards() const;
};

// The turn log of a match: a whole match's turns stay inside the vector (a real match takes
// fewer than 100), so a match copies without allocating.
typedef CSmallVector<STurnEntry, 96> VecTurnEntry;

// A position of a match, enough to play on from it: for searches, tests and resuming a deal.
struct SMatchPosition
{
    VecCard aHands[4];
    VecCard vDesk;      // the play to beat, arranged as played; empty at the start of a trick
    int nDeskSeat = -1; // the seat that laid the desk; -1 when it is empty
    VecCard vHistory;   // every card played so far (the desk included); kept sorted
    int nActive = 0;    // the seat on turn
    int nTurns = 0;     // turns already taken
};

// Where the turn log of a match begins: the first lead, or a position set up (SetPosition).
struct SMatchOpening
{
    int aCount[4] = {0, 0, 0, 0}; // cards held per seat
    VecCard vDesk;                // the play to beat; empty at the start of a trick
    int nDeskSeat = -1;           // the seat that laid the desk; -1 when it is empty
    int nActive = -1;             // the seat on turn; -1 before the match began
    int nTurns = 0;               // turns taken before the log's first
};

// The rule options in force from a turn of a match on (the player switched a setting mid-deal).
struct SRuleChange
{
    int nTurn = 0;
    SRuleOptions options;
};

// Where a match stands.
enum class EMatchPhase {
    Idle,    // reset and (being) dealt; Begin starts the play
    Turn,    // the active seat is to play or pass
    Decided, // the active seat played or passed; Advance comes next
    Ended,   // settled or stopped; Result() is final
};

class CMatch;

// Sees the events of a match. Every call comes after the match has taken the event in.
class CMatchObserver
{
public:
    virtual ~CMatchObserver() = default;
    // The match was cleared for a new deal (Reset): no cards in the hands, no desk, no turns.
    virtual void OnReset(const CMatch &match) {}
    // The 52 cards are in the hands and the first leader is known (or a position was set up).
    virtual void OnStart(const CMatch &match) {}
    // A seat leads a new trick (the first lead, or after the three others passed).
    virtual void OnTrick(int leader, const CMatch &match) {}
    // A seat played or passed.
    virtual void OnTurn(const SPlayRecord &record, const CMatch &match) {}
    // The match is over: a seat went out and the points are settled (result.bFinished), or it
    // stopped (result.sError says why).
    virtual void OnEnd(const SMatchResult &result, const CMatch &match) {}
    // The match was set up again from its deal and the turns taken so far (Resume), none of whose
    // events were told: it stands after the last of them, or at the first lead when none was taken.
    virtual void OnResume(const CMatch &match) {}
};

// What an advance did.
enum class EMatchStep {
    NextSeat, // the turn passed to the next seat
    NewTrick, // the turn came back to the seat whose play lay on the desk: it leads a new trick
    Over,     // the seat that played has shed its cards: the points are settled (Result)
    Stopped,  // the match cannot go on; Result().sError says why
};

class CMatch
{
public:
    // Turns after which a match counts as endless (a real match takes at most 4 x 52).
    static constexpr int kMaxTurns = 4000;

    explicit CMatch(const SRuleOptions &options = SRuleOptions());
    // A copy holds the whole position (seats, hands, desk, history, turn state, turn log, result)
    // and no observers; assigning keeps the target's observers.
    CMatch(const CMatch &other);
    CMatch &operator=(const CMatch &other);

    // Observers are not owned; each is told once per event, in the order added. An observer may
    // remove itself (or another) while it is told.
    void AddObserver(CMatchObserver *observer);
    void RemoveObserver(CMatchObserver *observer);
    bool HasObserver(const CMatchObserver *observer) const;

    // The rule options of this match's rules, handed to its seats (kept by Reset).
    void SetRuleOptions(const SRuleOptions &options);
    const SRuleOptions &RuleOptions() const { return m_options; }

    // --- a match from its deal ---
    // A new match: empty hands, desk, history and turn log; the seats' levels set as at every
    // shuffle (observers: reset).
    void Reset();
    // The 52 cards of a match dealt from the seed, in the order the deal takes them (see ShuffleDeck).
    static VecCard ShuffledSupply(std::uint64_t seed);
    // Deals the whole supply as the table does (see DealSupply); empties it.
    void Deal(VecCard &supply);
    // One dealt card arrives at a seat.
    void GiveCard(int seat, const SCard &card) { m_seats[seat & 3].HandCardIn(card); }
    // The play starts: the holder of the 3 of diamonds leads the first trick (observers: start,
    // trick). False when the match was begun already, or when no seat holds 3D (then it stops).
    bool Begin();

    // --- a match from a position ---
    // Sets the match up in the position, ready for the active seat's turn (observers: reset,
    // start, and trick when the desk is empty); the turn log starts empty. False, with the reason in why and
    // the match unchanged, when the position cannot be reached: a card invalid or given twice, a
    // seat without cards, a desk that is not a legal play or not in the history, or laid by the
    // active seat, a seat or turn count out of range.
    bool SetPosition(const SMatchPosition &position, std::string &why);
    // The position while a seat is on turn.
    SMatchPosition Position() const;

    // --- a deal resumed ---
    // Plays a deal again: the supply dealt (as Deal), the play begun, then each turn of `turns`
    // submitted in order (SubmitCards, or Pass for an entry without cards) under the options of
    // `rules` in force from its turn on (the match's own before the first), advancing between
    // turns. The match then stands after the last turn, its decision taken and Advance next (at
    // the first lead when there is none), with the turn log, counts and hash of the match that
    // took those turns. The observers hear nothing of the replay, then OnResume. False, with the
    // reason in why and the match unchanged, when the supply is not the 52 cards, a turn names
    // another seat than the one on turn, a play is refused, or the match ends before the last turn.
    bool Resume(const VecCard &supply, const VecTurnEntry &turns, const std::vector<SRuleChange> &rules,
                std::string &why);

    // --- the turn ---
    EMatchPhase Phase() const { return m_ePhase; }
    // True while the active seat is to decide.
    bool OnTurn() const { return m_ePhase == EMatchPhase::Turn; }
    // What the active seat would play as a computer seat (empty: a pass); the seat's hand is left
    // as it was.
    VecCard ComputerChoice();
    // The active seat plays what it chooses as a computer seat (ComputerChoice), checked as
    // SubmitCards checks; an empty choice is a pass. played (when given) receives the play, empty
    // for a pass. On refusal nothing changes. One search of the hand instead of two: what drivers use.
    EPlayRefusal SubmitComputerChoice(VecCard *played = nullptr);
    // The active seat plays the cards, held as given (a computer choice, a replayed turn). On
    // refusal nothing changes.
    EPlayRefusal SubmitCards(const VecCard &cards);
    // The active seat plays its selection, positions in its hand as the table's buttons give
    // them; played receives the cards arranged as the seat's own play operations arrange them
    // (ActiveRight_OutCard when leading, Follow_OutCard when following). On refusal nothing changes.
    EPlayRefusal SubmitSelection(const std::vector<int> &positions, VecCard &played);
    // The active seat passes; refused when it leads. `refused`: the seat's own suggestion was
    // refused by its play check (seen by the observers).
    EPlayRefusal Pass(bool refused = false);
    // The active seat's choice was refused for `why` and it has no other: the match stops, the
    // error naming the seat ("seat N led nothing" for a pass when leading).
    const SMatchResult &Abandon(EPlayRefusal why);
    // After the active seat's play or pass: the end when it has shed its cards (the points are
    // settled); the turn limit; the next seat, and a new trick when the turn came back to the
    // seat whose play lies on the desk. Once over or stopped, says so again. Before the seat on
    // turn played or passed, a named assertion stops the program (a driver's fault).
    EMatchStep Advance();

    // --- the state ---
    // The active seat has shed all its cards (from its last play on).
    bool Over() const;
    // The match was settled (Over) or stopped; Result() is final.
    bool Ended() const { return m_ePhase == EMatchPhase::Ended; }

    CNpc &Seat(int pos) { return m_seats[pos & 3]; }
    const CNpc &Seat(int pos) const { return m_seats[pos & 3]; }
    CPlayer *const *Seats() { return m_pPlayer; }
    CPlayer *Active() const { return m_pActive; }
    CPlayer *LastOutPlayer() const { return m_pLastOut; }
    const VecCard &Desk() const { return m_vDesk; }
    const VecCard &History() const { return m_vHistory; }
    int Turns() const { return m_result.nTurns; }
    // Every turn since the deal (or since the position was set up), in order.
    const VecTurnEntry &TurnLog() const { return m_vLog; }
    // The public state where the turn log begins.
    const SMatchOpening &Opening() const { return m_opening; }
    const SMatchResult &Result() const { return m_result; }

private:
    // Buffers reused from turn to turn; a copy of the match starts with empty ones.
    struct SScratch
    {
        SScratch() = default;
        SScratch(const SScratch &) {}
        SScratch &operator=(const SScratch &) { return *this; }
        SPlayRecord record;
        VecCard vHand;
        std::vector<int> vIndex;
    };

    void Link();
    void CopyState(const CMatch &other);
    static int SeatOf(const CPlayer *seat) { return seat ? seat->m_nPos : -1; }
    void BeginTrick(CPlayer *leader);
    // Keeps the public state where the turn log begins, with `active` on turn.
    void RecordOpening(int active);
    // Records the active seat's decision (its cards already out of its hand; the scratch record
    // holds the hand before them when observed) and tells the observers.
    void Decided(const VecCard &cards, bool refused);
    // Gives a refused computer choice back to the seat whose play operation took it out of the
    // hand (allTaken: every card of it was held).
    void PutBack(CNpc &seat, const VecCard &taken, bool allTaken);
    void Stop(const std::string &error);
    void Settle();

    template <class Event>
    void Notify(Event event);

    CNpc m_seats[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
    CPlayer *m_pPlayer[4];
    SRuleOptions m_options;
    std::vector<CMatchObserver *> m_vObservers;
    int m_nNotifying = 0; // depth of observer calls under way

    EMatchPhase m_ePhase = EMatchPhase::Idle;
    CPlayer *m_pActive = nullptr;
    CPlayer *m_pLastOut = nullptr;
    VecCard m_vDesk;
    VecCard m_vHistory;
    VecTurnEntry m_vLog;
    SMatchOpening m_opening;
    SMatchResult m_result;
    SScratch m_scratch;
};

// A settled match booked into the game's data; every sum stops at the int limits.
// Free mode: the human's win or loss is counted and every seat's coins move by its points.
void SettleFreeMode(CGameData &data, const SMatchResult &result);

struct SChipSettlement
{
    bool bSomeoneBroke = false; // a seat has no chips left: the chip match is over
    bool bChallengeWon = false; // ... and the human holds the most: the chip base rose by 10
    bool bNewTopScore = false;  // ... and the human's chips are its best end of a chip match
};
// Chip mode: every seat's chips move by its points; at the end of a chip match the chip base and
// the top score follow. The chips are left as they ended (the table shows them before it deals
// the next chip match with chipModeInitChip).
SChipSettlement SettleChipMode(CGameData &data, const SMatchResult &result);

// The line a run prints for --hash: the matches, the decisions and one hash over every turn of
// every match, folded in the order the matches were played.
class CRunHash
{
public:
    void Add(const SMatchResult &result);
    std::uint64_t Matches() const { return m_nMatches; }
    std::uint64_t Decisions() const { return m_nDecisions; }
    std::uint64_t Hash() const { return m_uHash; }
    // "hash: N matches, D decisions, H" (H in 16 hex digits).
    std::string Line() const;

private:
    std::uint64_t m_nMatches = 0;
    std::uint64_t m_nDecisions = 0;
    std::uint64_t m_uHash = 0xCBF29CE484222325ull;
};

#endif
