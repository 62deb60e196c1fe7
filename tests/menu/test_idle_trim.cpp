// The desktop loop gives the heap's free memory back once per spell of drawing, a while after the
// last drawn frame, and never while nothing was drawn since.
#include "IdleTrim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zarn::desktop::IdleTrim;

TEST(IdleTrim, OncePerSpellOfDrawingAfterAQuietSecond)
{
    struct Pass
    {
        unsigned drawn;
        double at;
        unsigned trimsAfter;
    };
    struct Case
    {
        const char *what;
        std::vector<Pass> passes;
    } cases[] = {
        {"nothing drawn yet: never", {{0, 0, 0}, {0, 5, 0}, {0, 60, 0}}},
        {"drawn, then quiet for a second: once", {{0, 0, 0}, {3, 0.1, 0}, {3, 0.9, 0}, {3, 1.1, 1}, {3, 30, 1}}},
        {"drawing every pass: not while it goes on",
         {{0, 0, 0}, {1, 0.5, 0}, {2, 1.0, 0}, {3, 1.5, 0}, {4, 2.0, 0}, {4, 3.1, 1}}},
        {"a new spell: once more", {{0, 0, 0}, {2, 0.1, 0}, {2, 1.2, 1}, {5, 4, 1}, {5, 4.5, 1}, {5, 5.01, 2}}},
        {"the first pass already drawn", {{7, 10, 0}, {7, 11.5, 1}, {7, 20, 1}}},
    };
    for (const Case &c : cases) {
        unsigned calls = 0;
        IdleTrim trim([&calls] { ++calls; });
        for (size_t i = 0; i < c.passes.size(); ++i) {
            const Pass &p = c.passes[i];
            trim.step(p.drawn, p.at);
            EXPECT_EQ(calls, p.trimsAfter) << c.what << ", pass " << i;
            EXPECT_EQ(trim.trims(), calls) << c.what;
        }
    }
}

TEST(IdleTrim, TheDefaultTrimsTheRealHeap)
{
    // Memory freed in the middle of the heap is given back without harm to what is still held.
    std::vector<std::string> held(64, std::string(4096, 'x'));
    {
        std::vector<std::string> freed(4096, std::string(4096, 'y'));
    }
    IdleTrim trim;
    trim.step(1, 0);
    trim.step(1, IdleTrim::kQuietSeconds + 0.5);
    EXPECT_EQ(trim.trims(), 1u);
    for (const std::string &s : held)
        EXPECT_EQ(s, std::string(4096, 'x'));
}
