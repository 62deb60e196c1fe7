// The legal-play generator: against every selection the seat's own play check would accept, on
// seeded hands and desks, and on hands where the arrangement or the first lead decides.
#include "AiTest.h"
#include "CardMask.h"
#include "LegalPlays.h"
#include "MatchRules.h"
#include "PlayRefusal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace aitest;

namespace {

// Checks the generator in two ways. The first test lets the generator and a brute-force walk over
// hand positions answer the same question, and compares the answers as sets of card masks, so the
// order of cards within a play does not count there. The second test looks for particular plays by
// their cards in order, which is where the arrangement is pinned down. SeededHand supplies hands
// that depend on the seed alone, so the seed in a failure message is enough to get the same hand
// again.
std::set<std::uint64_t> Masks(const VecPlay &plays)
{
    std::set<std::uint64_t> masks;
    for (const SPlay &p : plays)
        masks.insert(p.uMask);
    return masks;
}

// Every selection of 1, 2, 3 or 5 positions (and all 13) that the seat's own checks accept.
std::set<std::uint64_t> AcceptedSelections(CPlayer &seat, const VecCard &desk)
{
    std::set<std::uint64_t> accepted;
    const int n = seat.GetHandCardNum();
    // Hands here hold 6 to 13 cards, so the 13-card selection is tried on full hands only.
    for (int k : {1, 2, 3, 5, 13}) {
        if (k > n)
            continue;
        std::vector<int> at(k);
        for (int i = 0; i < k; ++i)
            at[i] = i;
        for (;;) {
            // The check gets its own copy: at must stay ascending for the step to the next
            // combination, whatever happens to sel.
            std::vector<int> sel = at;
            const bool ok =
                desk.empty() ? seat.SelCard_Can_ActiveRight_OutCard(sel) : seat.SelCard_Can_Follow_OutCard(desk, sel);
            if (ok) {
                std::uint64_t mask = 0;
                for (int i : at)
                    mask |= CardBit(seat.GetHandCard()[i]);
                accepted.insert(mask);
            }
            // Steps to the next combination in ascending order. Position i can reach n - k + i at
            // most, so the rightmost one below its limit moves up and those after it close up
            // behind it. With n = 6 and k = 3, {0, 4, 5} is followed by {1, 2, 3}.
            int i = k - 1;
            while (i >= 0 && at[i] == n - k + i)
                --i;
            // Every position stands at its limit, so this was the last combination for this k.
            if (i < 0)
                break;
            ++at[i];
            for (int j = i + 1; j < k; ++j)
                at[j] = at[j - 1] + 1;
        }
    }
    return accepted;
}

// A hand dealt by the seed, sometimes from a narrowed deck so that fours, long suits and straight
// flushes come up.
VecCard SeededHand(std::uint64_t seed, int size)
{
    CMatchRandom random(seed);
    VecCard deck;
    // 0 keeps all 52 cards, 1 keeps the eight lowest values in four suits (32 cards), 2 keeps two
    // whole suits (26 cards); each leaves enough for a hand of 13.
    const int narrow = random.Uniform(0, 2);
    for (int s = 0; s < 4; ++s) {
        for (int v = 0; v < 13; ++v) {
            if (narrow == 1 && v > 7)
                continue;
            if (narrow == 2 && s > 1)
                continue;
            deck.push_back(SCard(s, v));
        }
    }
    VecCard hand;
    while (static_cast<int>(hand.size()) < size && !deck.empty()) {
        const int r = random.Uniform(0, static_cast<int>(deck.size()) - 1);
        hand.push_back(deck[r]);
        // Removing the drawn card keeps it from being dealt twice.
        deck.erase(deck.begin() + r);
    }
    // The test assigns this vector straight to the seat, so it has to be in card order already.
    std::sort(hand.begin(), hand.end(), SCardSort());
    return hand;
}

} // namespace

TEST(LegalPlays, AreExactlyTheSelectionsTheSeatsOwnCheckAccepts)
{
    const char *const desks[] = {"",
                                 "9H",
                                 "2C",
                                 "5D 5S",
                                 "QC QH",
                                 "7D 7C 7H",
                                 "3D 4C 5H 6S 7D",
                                 "4D 6D 9D JD KD",
                                 "8C 8D 8H 4S 4D",
                                 "TC TD TH TS 3H",
                                 "7H 8H 9H TH JH"};
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        for (bool bySuit : {false, true}) {
            SRuleOptions options;
            // The same options go to the seat and to LegalPlays; with different ones the two sides
            // would answer different questions.
            options.bFlushBySuit = bySuit;
            CPlayer seat(1);
            seat.SetRuleOptions(options);
            const VecCard hand = SeededHand(seed, 6 + static_cast<int>(seed % 8));
            seat.m_vHandCard = hand;
            for (const char *desk : desks) {
                const VecCard d = Cards(desk);
                std::uint64_t both = HeldCardMask(hand);
                if (!AddToCardMask(both, d))
                    continue; // the desk shares a card with the hand
                VecPlay plays;
                LegalPlays(HeldCardMask(hand), d, options, plays);
                // Equality of the sets catches both a legal play left out and an illegal one
                // added.
                EXPECT_EQ(Masks(plays), AcceptedSelections(seat, d))
                    << "seed " << seed << ", hand " << CardsToString(hand) << ", desk " << desk;
                // The set swallows repeats, so a shorter set than the list means that a play was
                // generated twice.
                EXPECT_EQ(Masks(plays).size(), plays.size()) << "a play came twice, seed " << seed;
                for (const SPlay &p : plays) {
                    EXPECT_EQ(ExplainCardsRefusal(seat, d, p.Cards()), EPlayRefusal::None)
                        << "seed " << seed << ": " << CardsToString(p.Cards()) << " against " << desk;
                }
            }
        }
    }
}

TEST(LegalPlays, FollowTheFirstLeadTheArrangementAndTheDragon)
{
    struct Case
    {
        const char *hand;
        const char *desk;
        const char *play; // a play expected among them, as arranged
        bool present;
        const char *why;
    } cases[] = {
        {"3D 3C 5H 9S", "", "3D 3C", true, "the first lead may pair the 3 of diamonds"},
        {"3D 3C 5H 9S", "", "5H", false, "the first lead holds the 3 of diamonds"},
        {"3C 5H 9S", "", "5H", true, "without the 3 of diamonds any card leads"},
        {"AD 2C 3H 4S 5D 9C", "", "AD 2C 3H 4S 5D", true, "A2345 is held in its row's order"},
        {"9D 9C 9H 5D 5S", "", "9D 9C 9H 5D 5S", true, "a gourd is held three first"},
        {"4H 6H 9H JH KH", "", "4H 6H 9H JH KH", true, "a flush is held ascending"},
        {"3H 4H 5H 6H 7H", "", "3H 4H 5H 6H 7H", true, "a straight flush"},
        {"JD QC KH AS 2D", "", "JD QC KH AS 2D", false, "J Q K A 2 is no straight"},
        {"3D 4C 5H 6S 7D 8C 9H TS JD QC KH AS 2D", "2S", "3D 4C 5H 6S 7D 8C 9H TS JD QC KH AS 2D", true,
         "a dragon beats anything"},
        {"7H 7S 9D", "7D 7C", "7H 7S", true, "the pair holding the spade beats the lower pair"},
        {"7H 7S 9D", "8D 8C", "7H 7S", false, "a lower pair does not beat"},
        {"KD KC KH 4D 4C", "3H 4H 5H 6H 7H", "KD KC KH 4D 4C", false, "a gourd loses to a straight flush"},
    };
    for (const Case &c : cases) {
        VecPlay plays;
        LegalPlays(HeldCardMask(Cards(c.hand)), Cards(c.desk), SRuleOptions(), plays);
        bool found = false;
        // Compares card by card in order, so A2345 listed as 3 4 5 A 2 would not count as found.
        for (const SPlay &p : plays)
            found = found || p.Cards() == Cards(c.play);
        EXPECT_EQ(found, c.present) << c.why;
    }
}
