// Runs the rules tests with a fresh data directory (the shared game data loads its files
// from it) and the shipped score table loaded.
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    std::string pattern = (std::filesystem::temp_directory_path() / "zarn_rules_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = pattern + "/";
    setenv("ZARN_DATA_DIR", dir.c_str(), 1);

    CTidiedCard tidy;
    if (tidy.InitCardScore(ZARN_SCORE_CSV) != CTidiedCard::SCORE_FROM_FILE) {
        std::fprintf(stderr, "cannot load %s\n", ZARN_SCORE_CSV);
        return 1;
    }

    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return rc;
}
