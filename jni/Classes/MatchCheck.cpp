#include "MatchCheck.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

const char *const kSuitNames = "DCHS";
const char *const kValueNames[13] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};

std::string CardsText(const VecCard &cards)
{
    if (cards.empty())
        return "(pass)";
    std::string s;
    for (const SCard &c : cards) {
        if (!s.empty())
            s += ' ';
        if (c._type >= 0 && c._type < 4 && c._value >= 0 && c._value < 13) {
            s += kValueNames[c._value];
            s += kSuitNames[c._type];
        } else {
            s += "?";
        }
    }
    return s;
}

bool ValidCard(const SCard &c)
{
    return c._type >= 0 && c._type < CARD_TYPE_COUNT && c._value >= 0 && c._value < CARD_VALUE_COUNT;
}

int Bit(const SCard &c)
{
    return c._value * CARD_TYPE_COUNT + c._type;
}

// Adds the cards to the mask; false on an invalid or repeated card.
bool AddCards(std::uint64_t &mask, const VecCard &cards)
{
    for (const SCard &c : cards) {
        if (!ValidCard(c))
            return false;
        const std::uint64_t b = std::uint64_t(1) << Bit(c);
        if (mask & b)
            return false;
        mask |= b;
    }
    return true;
}

bool IsDragon(const VecCard &cards)
{
    if (cards.size() != 13)
        return false;
    int seen = 0;
    for (const SCard &c : cards) {
        if (!ValidCard(c) || (seen & (1 << c._value)))
            return false;
        seen |= 1 << c._value;
    }
    return true;
}

} // namespace

int ArrangedHandType(const VecCard &cards)
{
    std::uint64_t mask = 0;
    if (!AddCards(mask, cards))
        return -1;
    const std::size_t n = cards.size();
    auto same = [&](std::size_t i, std::size_t j) { return cards[i]._value == cards[j]._value; };
    if (n == 1)
        return CARDS_SINGLE;
    if (n == 2)
        return same(0, 1) ? CARDS_PAIR : -1;
    if (n == 3)
        return same(0, 1) && same(1, 2) ? CARDS_THREE : -1;
    if (n != 5)
        return -1;

    if (same(0, 1) && same(1, 2) && same(2, 3) && !same(3, 4))
        return CARDS_IRON;
    if (same(0, 1) && same(1, 2) && same(3, 4) && !same(2, 3))
        return CARDS_GOURD;

    const bool oneSuit =
        std::all_of(cards.begin(), cards.end(), [&](const SCard &c) { return c._type == cards[0]._type; });
    for (const auto &row : STRAIGHT_VALUE) {
        bool inOrder = true;
        for (std::size_t i = 0; i < 5; ++i)
            inOrder = inOrder && cards[i]._value == row[i];
        if (inOrder)
            return oneSuit ? CARDS_STRAIGHT_FLUSH : CARDS_STRAIGHT;
    }
    if (!oneSuit)
        return -1;
    // A flush: ascending, and not the values of a straight (that would be a straight flush held out of order).
    for (std::size_t i = 0; i + 1 < 5; ++i) {
        if (!(cards[i] < cards[i + 1]))
            return -1;
    }
    for (const auto &row : STRAIGHT_VALUE) {
        bool all = true;
        for (int v : row)
            all = all && std::any_of(cards.begin(), cards.end(), [v](const SCard &c) { return c._value == v; });
        if (all)
            return -1;
    }
    return CARDS_FLUSH;
}

void CMatchChecker::BeginMatch()
{
    m_sViolation.clear();
    m_nPrevSeat = -1;
    m_nLastPlaySeat = -1;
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

    // The turn goes round the ring; a seat leads when the turn comes back to its own play.
    const int prevSeat = m_nPrevSeat;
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
        if (r.bLead != (r.nSeat == lastPlaySeat))
            return Fail(&r, r.bLead ? "a seat led while another seat's play lay on the desk"
                                    : "the turn came back to the seat whose play lay on the desk, and it did not lead");
    }

    // The play came out of the seat's hand, and only it did.
    std::uint64_t before = 0;
    std::uint64_t played = 0;
    if (!AddCards(before, r.vHandBefore))
        return Fail(&r, "the hand held an invalid or repeated card");
    if (!AddCards(played, cards))
        return Fail(&r, "the play holds an invalid or repeated card");
    if ((played & ~before) != 0)
        return Fail(&r, "the play holds a card the seat did not have");
    if (d.Seat(r.nSeat).GetHandCardNum() != static_cast<int>(r.vHandBefore.size() - cards.size()))
        return Fail(&r, "the hand did not shrink by the cards played");

    if (r.bRefused)
        return Fail(&r, "the prompt's suggestion was refused by the play check");
    if (r.bLead && cards.empty())
        return Fail(&r, "a lead was a pass");

    if (!cards.empty()) {
        if (cards.size() == 13) {
            if (!IsDragon(cards) || r.vHandBefore.size() != 13)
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
    for (int p = 0; p < 4; ++p) {
        if (!AddCards(all, d.Seat(p).GetHandCard()))
            return Fail(&r, "a card is held twice or is invalid");
    }
    if (!AddCards(all, d.History()))
        return Fail(&r, "a card is both held and played, or played twice");
    if (all != (std::uint64_t(1) << 52) - 1)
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
        if (p != result.nWinner && result.aPoints[p] >= 0)
            return Fail(nullptr, "a losing seat did not pay");
    }
    if (out != 1 || result.nWinner < 0 || result.aCardsLeft[result.nWinner] != 0)
        return Fail(nullptr, "the match did not end with exactly one seat out of cards");
    if (sum != 0)
        return Fail(nullptr, "the points do not sum to zero");
}
