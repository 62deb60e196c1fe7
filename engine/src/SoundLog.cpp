/*
 * Hands out one shared log, constructed on the first call.
 */
#include "zge/SoundLog.h"

namespace zge {

SoundLog &SoundLog::instance()
{
    static SoundLog log;
    return log;
}

} // namespace zge
