// The hint to lead: its first suggestion is exactly the computer seats' lead, and every
// suggestion is a distinct lead the hand may play (with the 3 of diamonds at the first lead).
#include "AiTest.h"
#include "LeadHints.h"
#include "Match.h"
#include "MatchRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace aitest;

namespace {

// Works on its own copy, so two groups can be compared whatever order their cards come in.
VecCard SortedSet(VecCard cards)
{
    std::sort(cards.begin(), cards.end(), SCardSort());
    return cards;
}

// Finds the ascending hand indices of the cards, the form the play check takes. A card that is not
// in the hand adds no index, so the result is then shorter than the group.
std::vector<int> Positions(const VecCard &hand, const VecCard &cards)
{
    std::vector<int> out;
    for (const SCard &c : cards)
        for (size_t i = 0; i < hand.size(); ++i)
            if (SCardEqual()(hand[i], c))
                out.push_back(static_cast<int>(i));
    std::sort(out.begin(), out.end());
    return out;
}

// Checks the hints of the active seat against its own lead, then plays that lead; a follow is
// played as the seats play. Returns the leads checked.
int PlayCheckingLeads(std::uint64_t seed)
{
    CMatch m;
    m.Reset();
    VecCard supply = CMatch::ShuffledSupply(seed);
    m.Deal(supply);
    // A match that does not begin counts no leads; the caller's minimum total would show it if
    // this happened often.
    if (!m.Begin())
        return 0;
    int leads = 0;
    while (m.OnTurn()) {
        CPlayer *active = m.Active();
        // An empty desk means the active seat leads; otherwise the turn is a follow and goes
        // straight to the submission below.
        if (m.Desk().empty()) {
            // Copied before the hints are computed, both to show that they leave the hand
            // unchanged and to rebuild it for the play check.
            const VecCard hand = active->GetHandCard();
            const bool first = active->HasDiamond3();
            const STurnArgs args = ComputeTurnArgs(m.Seats(), active);
            const std::vector<VecCard> hints = RankedLeads(*active, args.nFewest, m.History());
            EXPECT_EQ(active->GetHandCard(), hand) << "hints leave the hand alone, seed " << seed;
            const VecCard cards = m.ComputerChoice();
            ++leads;
            if (hints.empty()) {
                ADD_FAILURE() << "no hint, seed " << seed << " hand " << CardsToString(hand);
            } else {
                EXPECT_EQ(SortedSet(hints[0]), SortedSet(cards))
                    << "the first hint is the seats' lead, seed " << seed << " hand " << CardsToString(hand);
            }
            // A separate player with the same cards takes the play checks, so they do not touch
            // the seat that is still playing the match.
            CPlayer check(active->GetPos());
            for (const SCard &c : hand)
                check.HandCardIn(c);
            for (size_t i = 0; i < hints.size(); ++i) {
                std::vector<int> at = Positions(check.GetHandCard(), hints[i]);
                EXPECT_TRUE(check.SelCard_Can_ActiveRight_OutCard(at))
                    << "hint " << i << " " << CardsToString(hints[i]) << " may be led, seed " << seed;
                // While the 3 of diamonds is in the leader's hand, each hint has to contain it;
                // SCard(0, 0) is that card.
                if (first) {
                    EXPECT_TRUE(IsItemInVector(hints[i], SCard(0, 0), SCardEqual())) << "seed " << seed;
                }
                // Compares each pair once: with three hints, 1 with 0, then 2 with 0 and 1.
                for (size_t j = 0; j < i; ++j)
                    EXPECT_NE(SortedSet(hints[i]), SortedSet(hints[j])) << "seed " << seed;
            }
        }
        // Submitted only after the checks, since playing changes the hand and desk they use. A
        // refusal ends the match here instead of trying the same turn again.
        if (m.SubmitComputerChoice() != EPlayRefusal::None) {
            ADD_FAILURE() << "a computer choice was refused, seed " << seed;
            break;
        }
        const EMatchStep step = m.Advance();
        if (step == EMatchStep::Over || step == EMatchStep::Stopped)
            break;
    }
    return leads;
}

TEST(LeadHints, TheFirstHintIsTheSeatsOwnLeadInSeededMatches)
{
    int leads = 0;
    for (std::uint64_t i = 0; i < 300; ++i)
        leads += PlayCheckingLeads(MatchSeed(11, i));
    // More than five leads per match on average over the 300 matches, so the test cannot pass by
    // checking few or no leads.
    EXPECT_GT(leads, 1500);
}

TEST(LeadHints, CyclesThroughTheOtherGroupsInTheRulesOrder)
{
    Table t;
    // Eight cards that fall into six groups by value: the pairs of 4 and 9, and the singles 7, J,
    // Q and 2.
    t.Deal(0, "4D 4C 7S 9H 9S JD QC 2H");
    t.DealCount(1, 8);
    t.DealCount(2, 8);
    t.DealCount(3, 8);
    const std::vector<VecCard> hints = RankedLeads(t.seat[0], 8, VecCard());
    // Stops the test here when there are too few hints, before the first and last are read.
    ASSERT_GE(hints.size(), 4u);
    // The seats lead their lowest-scored ordinary group; the held-back single 2 comes last.
    std::vector<int> lead = Positions(t.seat[0].GetHandCard(), hints[0]);
    EXPECT_TRUE(t.seat[0].SelCard_Can_ActiveRight_OutCard(lead));
    EXPECT_EQ(SortedSet(hints.back()), Cards("2H"));
    EXPECT_EQ(t.seat[0].GetHandCardNum(), 8);
}

TEST(LeadHints, AtTheFirstLeadEveryHintHoldsThe3OfDiamonds)
{
    Table t;
    // The 3 of diamonds can be led in several ways from this hand: alone, within the three 3s, or
    // in the gourd with the kings.
    t.Deal(0, "3D 3C 3H KS KD 5C 6D 8H 9S JC QD AH 2S");
    t.DealCount(1, 13);
    t.DealCount(2, 13);
    t.DealCount(3, 13);
    const std::vector<VecCard> hints = RankedLeads(t.seat[0], 13, VecCard());
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(SortedSet(hints[0]), SortedSet(Cards("3D 3C 3H KS KD"))) << "the seats lead the whole gourd";
    for (const VecCard &h : hints)
        EXPECT_TRUE(IsItemInVector(h, SCard(0, 0), SCardEqual())) << CardsToString(h);
    // The smaller groups around the 3 of diamonds must be offered too, not just the gourd: first
    // the single, then the three.
    EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [](const VecCard &h) { return SortedSet(h) == Cards("3D"); }));
    EXPECT_TRUE(std::any_of(hints.begin(), hints.end(),
                            [](const VecCard &h) { return SortedSet(h) == SortedSet(Cards("3D 3C 3H")); }));
}

} // namespace
