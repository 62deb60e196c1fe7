/*
 * Writes engine messages to stderr, counts them, and suppresses repeats of messages that share a
 * key.
 */
#include "zge/Log.h"

#include <cstdio>
#include <set>

namespace zge {

namespace {
std::set<std::string> &reported()
{
    static std::set<std::string> keys;
    return keys;
}
unsigned g_count = 0;
} // namespace

void logMessage(const std::string &message)
{
    ++g_count;
    std::fprintf(stderr, "zge: %s\n", message.c_str());
}

bool logOnce(const std::string &key, const std::string &message)
{
    // insert() reports false for a known key, so a repeat is neither printed nor counted.
    if (!reported().insert(key).second)
        return false;
    logMessage(message);
    return true;
}

void resetLogOnce()
{
    reported().clear();
}

unsigned logCount()
{
    return g_count;
}

} // namespace zge
