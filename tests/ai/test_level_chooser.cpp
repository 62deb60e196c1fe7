// The table's chooser for a seat at a level: whether it thinks on its own thread, in slices or
// at once, it makes the choices the level's seat makes from the same views and seed; a question
// withdrawn mid-search, a new deal or the chooser's end never hangs.
#include "AiTest.h"
#include "Cards.h"
#include "LevelChooser.h"
#include "MatchCheck.h"
#include "PlayRefusal.h"
#include "SeatLevel.h"
#include "SeatView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace aitest;

namespace {

constexpr int kSeat = 2;

const char *ModeName(CLevelChooser::EMode mode)
{
    switch (mode) {
    case CLevelChooser::EMode::Thread:
        return "thread";
    case CLevelChooser::EMode::Slices:
        return "slices";
    case CLevelChooser::EMode::AtOnce:
        break;
    }
    return "at once";
}

// Waits for the chooser as the table does, a frame at a time; false when it takes too long.
bool Await(CLevelChooser &chooser)
{
    for (int frame = 0; frame < 20000; ++frame) {
        chooser.Idle();
        if (chooser.Ready())
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// Plays the deal with kSeat's choices from the chooser and the other seats Classic; the plays in
// order, one string per turn.
std::vector<std::string> PlayWithChooser(CLevelChooser &chooser, std::uint64_t seed)
{
    CMatch match;
    CMatchChecker checker;
    match.AddObserver(&checker);
    match.AddObserver(&chooser);
    checker.BeginMatch();
    VecCard supply = CMatch::ShuffledSupply(seed);
    match.Deal(supply);
    chooser.NewMatch(seed);
    match.Begin();
    std::vector<std::string> plays;
    while (!match.Ended()) {
        VecCard cards;
        EPlayRefusal why;
        if (match.Active()->m_nPos == kSeat) {
            chooser.Ask(match);
            if (!Await(chooser)) {
                ADD_FAILURE() << "no choice arrived at turn " << match.Turns();
                break;
            }
            cards = chooser.Take();
            why = cards.empty() ? match.Pass() : match.SubmitCards(cards);
        } else {
            why = match.SubmitComputerChoice(&cards);
        }
        if (why != EPlayRefusal::None) {
            ADD_FAILURE() << "refused at turn " << match.Turns() << ": " << RefusalReason(why);
            break;
        }
        plays.push_back(std::to_string(match.Turns()) + ":" + CardsToString(cards));
        match.Advance();
    }
    EXPECT_TRUE(checker.Ok()) << checker.Violation();
    match.RemoveObserver(&chooser);
    match.RemoveObserver(&checker);
    return plays;
}

// The same deal with kSeat played by the level's own seat.
std::vector<std::string> PlayWithSeat(ESeatLevel level, std::uint64_t seed)
{
    CLevelSeat seat(level);
    CMatch match;
    VecCard supply = CMatch::ShuffledSupply(seed);
    match.Deal(supply);
    seat.NewMatch(seed);
    match.Begin();
    std::vector<std::string> plays;
    while (!match.Ended()) {
        VecCard cards;
        if (match.Active()->m_nPos == kSeat) {
            CMatch copy(match);
            cards = level == ESeatLevel::Easy ? seat.EasyChoice(copy) : seat.ChooseFromView(SeatViewOf(match, kSeat));
            EXPECT_EQ(cards.empty() ? match.Pass() : match.SubmitCards(cards), EPlayRefusal::None);
        } else {
            match.SubmitComputerChoice(&cards);
        }
        plays.push_back(std::to_string(match.Turns()) + ":" + CardsToString(cards));
        match.Advance();
    }
    return plays;
}

TEST(LevelChooser, EveryWayOfThinkingMakesTheSeatsOwnChoices)
{
    const CLevelChooser::EMode modes[] = {CLevelChooser::EMode::AtOnce, CLevelChooser::EMode::Slices,
                                          CLevelChooser::EMode::Thread};
    for (ESeatLevel level : {ESeatLevel::Easy, ESeatLevel::Hard}) {
        for (std::uint64_t seed : {3u, 44u}) {
            const std::vector<std::string> want = PlayWithSeat(level, seed);
            ASSERT_GT(want.size(), 8u);
            for (CLevelChooser::EMode mode : modes) {
                SCOPED_TRACE(std::string(SeatLevelName(level)) + ", " + ModeName(mode) + ", seed " +
                             std::to_string(seed));
                // Slices of a tenth of a millisecond: the search is cut into many pieces.
                CLevelChooser chooser(kSeat, level, mode, 0.1);
                EXPECT_EQ(PlayWithChooser(chooser, seed), want);
                // The same chooser plays the deal again from its seed: the same choices.
                EXPECT_EQ(PlayWithChooser(chooser, seed), want) << "played again";
            }
        }
    }
}

// The table withdraws a question (it goes) or deals anew while a search runs: nothing hangs, no
// stale choice is taken, and the next question is answered.
TEST(LevelChooser, AQuestionWithdrawnMidSearchLeavesNoStaleChoice)
{
    for (CLevelChooser::EMode mode : {CLevelChooser::EMode::Thread, CLevelChooser::EMode::Slices}) {
        SCOPED_TRACE(ModeName(mode));
        CMatch match;
        VecCard supply = CMatch::ShuffledSupply(9);
        match.Deal(supply);
        match.Begin();
        while (match.Active()->m_nPos != kSeat) {
            match.SubmitComputerChoice();
            match.Advance();
        }
        CLevelChooser chooser(kSeat, ESeatLevel::Expert, mode);
        chooser.NewMatch(9);
        chooser.Ask(match);
        chooser.Idle();
        chooser.Cancel();
        EXPECT_FALSE(chooser.Ready()) << "a withdrawn question has no answer";
        chooser.Ask(match);
        chooser.NewMatch(10);
        EXPECT_FALSE(chooser.Ready()) << "a new deal drops the search";
        chooser.Ask(match);
        ASSERT_TRUE(Await(chooser));
        const VecCard choice = chooser.Take();
        EXPECT_EQ(choice.empty() ? match.Pass() : match.SubmitCards(choice), EPlayRefusal::None);
        // Asked once more and dropped while thinking: the chooser's end waits for its thread.
        CLevelChooser busy(kSeat, ESeatLevel::Expert, mode);
        busy.NewMatch(11);
        busy.Ask(match);
    }
}

} // namespace
