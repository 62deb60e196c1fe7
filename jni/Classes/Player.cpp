// A seat's hand and the legality checks of the human's selections.
#include "Player.h"

#include "CardMask.h"
#include "MaskTidy.h"

#include <algorithm>
#include <cstdint>

namespace {
const char *const kFile = "jni/Classes/Player.cpp";
const char *const kAllowFunc = "VecCard CPlayer::GetAllowTypeCard(vector<int> &)";
// Card values start at 0 for the 3 and end at 12; HasDiamond3 and isHandDragon depend on this
// numbering.
const SCard kDiamond3(0, 0);

bool IsPlayableTableSet(const VecCard &cards)
{
    const std::size_t n = cards.size();
    return n == 1 || n == 2 || n == 3 || n == 5;
}
} // namespace

CPlayer::CPlayer(int pos) : m_pNextPlayer(nullptr), m_nPos(pos) {}

CPlayer::~CPlayer() = default;

bool CPlayer::IsPlayerOrNpc()
{
    return false;
}

void CPlayer::ClearData()
{
    m_vHandCard.clear();
}

void CPlayer::SortHandCard()
{
    std::sort(m_vHandCard.begin(), m_vHandCard.end(), SCardSort());
}

void CPlayer::HandCardIn(SCard card)
{
    // A sorted hand takes the card at its place, which is what sorting it again gives.
    if (std::is_sorted(m_vHandCard.begin(), m_vHandCard.end(), SCardSort())) {
        m_vHandCard.insert(std::upper_bound(m_vHandCard.begin(), m_vHandCard.end(), card, SCardSort()), card);
        return;
    }
    m_vHandCard.push_back(card);
    SortHandCard();
}

void CPlayer::HandCardOut(const VecCard &cards)
{
    // RemoveVectorItem, in one pass over the hand when the cards are valid and distinct: each
    // takes out the first card of the hand equal to it.
    if (cards.empty())
        return;
    std::uint64_t out = 0;
    for (const SCard &c : cards) {
        if (!IsValidCard(c) || (out & CardBit(c))) {
            RemoveVectorItem(m_vHandCard, cards, SCardEqual());
            return;
        }
        out |= CardBit(c);
    }
    SCard *hand = m_vHandCard.data();
    const std::size_t n = m_vHandCard.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const SCard c = hand[i];
        // The bit of a valid card; an invalid one may meet another's bit, but is no card to take.
        const std::uint64_t bit = std::uint64_t(1) << ((c._value * CARD_TYPE_COUNT + c._type) & 63);
        const bool leaves = (out & bit) != 0 && IsValidCard(c);
        out &= ~(leaves ? bit : 0); // a second card equal to it stays
        hand[kept] = c;
        kept += leaves ? 0 : 1;
    }
    m_vHandCard.resize(kept);
}

bool CPlayer::HasDiamond3()
{
    for (const SCard &c : m_vHandCard) {
        // The hand is sorted by value, so past the last 3 the card cannot follow.
        if (c._value > 0)
            break;
        if (c == kDiamond3)
            return true;
    }
    return false;
}

bool CPlayer::IsSelDiamond3(std::vector<int> &vIndex)
{
    if (!IsValidSelection(vIndex))
        return false;
    for (int i : vIndex) {
        if (m_vHandCard[i] == kDiamond3)
            return true;
    }
    return false;
}

bool CPlayer::isHandDragon()
{
    // Sorted, card i has value i: each of the 13 values exactly once.
    if (m_vHandCard.size() != 13)
        return false;
    unsigned values = 0;
    for (const SCard &c : m_vHandCard) {
        if (c._value < 0 || c._value >= CARD_VALUE_COUNT || (values >> c._value & 1))
            return false;
        values |= 1u << c._value;
    }
    return true;
}

int CPlayer::remainZarn()
{
    return static_cast<int>(
        std::count_if(m_vHandCard.begin(), m_vHandCard.end(), [](const SCard &c) { return c._value == 12; }));
}

bool CPlayer::IsValidSelection(const std::vector<int> &vIndex) const
{
    // A hand holds at most 52 cards: one bit per position.
    const int size = static_cast<int>(m_vHandCard.size());
    std::uint64_t seen = 0;
    for (int i : vIndex) {
        if (i < 0 || i >= size || (seen >> i & 1))
            return false;
        seen |= std::uint64_t(1) << i;
    }
    return true;
}

// Thirteen distinct positions in a hand of thirteen are the whole hand, so it is enough to test
// the hand itself.
bool CPlayer::IsDragonSelection(const std::vector<int> &vIndex)
{
    return vIndex.size() == 13 && IsValidSelection(vIndex) && isHandDragon();
}

VecCard CPlayer::GetAllowTypeCard(std::vector<int> &vIndex)
{
    ZARN_ASSERT(m_vHandCard.size() >= vIndex.size(), kFile, kAllowFunc);
    VecCard result;
    if (!IsValidSelection(vIndex))
        return result;

    VecCard sel;
    sel.reserve(vIndex.size());
    for (int i : vIndex)
        sel.push_back(m_vHandCard[i]);

    switch (sel.size()) {
    case 1:
        result = sel;
        break;
    case 2:
        if (sel[0]._value == sel[1]._value)
            result = sel;
        break;
    case 3:
        if (sel[1]._value == sel[0]._value && sel[2]._value == sel[1]._value)
            result = sel;
        break;
    case 5: {
        // The detectors read cards in card order.
        std::sort(sel.begin(), sel.end(), SCardSort());
        bool plain = false;
        const zarn_mask::CardSet set = zarn_mask::ToSet(sel, &plain);
        if (plain) {
            // The same detectors on the card set: iron, straight, gourd, flush.
            for (int kind : {1, 4, 2, 3}) {
                zarn_mask::SGroup group[zarn_mask::kMaxKindGroups];
                const int n = zarn_mask::KindGroups(set, kind, group);
                ZARN_ASSERT_MSG(n < 2, kFile, kAllowFunc, "group.size() < 2");
                if (n == 1) {
                    SCard five[5];
                    zarn_mask::Arrange(group[0], five);
                    result.assign(five, five + 5);
                    break;
                }
            }
            break;
        }
        CTidiedCard tidy;
        VecCardGroup group = tidy.GetIronCard(sel);
        if (group.empty())
            group = tidy.GetStraightCard(sel);
        if (group.empty())
            group = tidy.GetGourdCard(sel);
        if (group.empty())
            group = tidy.GetFlushFive(sel);
        ZARN_ASSERT(group.size() < 2, kFile, kAllowFunc);
        if (!group.empty())
            result = group[0].m_vCards;
        break;
    }
    default:
        break;
    }
    return result;
}

// Holding the 3 of diamonds is what marks the first play. The card leaves the hand with that play,
// so later leads are not held to the rule.
VecCard CPlayer::LeadSelection(std::vector<int> &vIndex)
{
    VecCard result = GetAllowTypeCard(vIndex);
    // The first play of the match must include 3D.
    if (HasDiamond3() && !IsItemInVector(result, kDiamond3, SCardEqual()))
        result.clear();
    return result;
}

VecCard CPlayer::FollowSelection(const VecCard &tablePlay, std::vector<int> &vIndex)
{
    VecCard result = GetAllowTypeCard(vIndex);
    if (result.empty())
        return result;
    // Only a single, pair, three or five-card set on the table can be beaten by a selection.
    CTidiedCard tidy(m_ruleOptions);
    if (!IsPlayableTableSet(tablePlay) || !tidy.IsTypeCardsGreatAnother(result, tablePlay))
        result.clear();
    return result;
}

bool CPlayer::SelCard_Can_ActiveRight_OutCard(std::vector<int> &vIndex)
{
    if (IsDragonSelection(vIndex))
        return true;
    return !LeadSelection(vIndex).empty();
}

// Takes the played cards out of the hand and returns them. An empty return means the selection may
// not lead and the hand is as before. After a play the old positions are stale.
VecCard CPlayer::ActiveRight_OutCard(std::vector<int> &vIndex)
{
    if (IsDragonSelection(vIndex)) {
        VecCard all = m_vHandCard;
        m_vHandCard.clear();
        return all;
    }
    VecCard result = LeadSelection(vIndex);
    HandCardOut(result);
    return result;
}

// A complete dragon is accepted whatever lies on the table; tablePlay is not looked at in that
// case.
bool CPlayer::SelCard_Can_Follow_OutCard(const VecCard &tablePlay, std::vector<int> &vIndex)
{
    if (IsDragonSelection(vIndex))
        return true;
    return !FollowSelection(tablePlay, vIndex).empty();
}

VecCard CPlayer::Follow_OutCard(const VecCard &tablePlay, std::vector<int> &vIndex)
{
    if (IsDragonSelection(vIndex)) {
        VecCard all = m_vHandCard;
        m_vHandCard.clear();
        return all;
    }
    VecCard result = FollowSelection(tablePlay, vIndex);
    // For a refused selection the result is empty, so no card leaves the hand.
    HandCardOut(result);
    return result;
}
