/*
 * Keeps one process-wide flag, read from the environment at the first query unless SetClassicMode
 * has already decided it.
 */
#include "ClassicMode.h"

#include <cstdlib>
#include <cstring>

namespace {

int g_classic = -1; // -1: not decided yet

} // namespace

bool IsClassicMode()
{
    if (g_classic < 0) {
        const char *v = std::getenv("ZARN_CLASSIC");
        g_classic = (v != nullptr && std::strcmp(v, "1") == 0) ? 1 : 0;
    }
    return g_classic == 1;
}

void SetClassicMode(bool classic)
{
    g_classic = classic ? 1 : 0;
}
