// The opponents' tests run with a fresh data directory (the shared game data behind the flush
// comparison reads it) and the shipped score table loaded.
#include "TempDataDir.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zarn_test::TempDataDir dataDir;
    CTidiedCard scores;
    if (scores.InitCardScore(ZARN_SCORE_CSV) != CTidiedCard::SCORE_FROM_FILE) {
        std::fprintf(stderr, "cannot load %s\n", ZARN_SCORE_CSV);
        return 1;
    }
    return RUN_ALL_TESTS();
}
