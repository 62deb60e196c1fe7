// Loads arbitrary bytes as the free-mode file; a saved copy must read back the same.
#include "GameData.h"
#include "RecordFuzz.h"

#include <cstdlib>
#include <cstring>

namespace {

bool SameModeData(const CGameData &a, const CGameData &b)
{
    return std::memcmp(a.m_nCoin, b.m_nCoin, sizeof a.m_nCoin) == 0 && a.m_nWin == b.m_nWin &&
           a.m_nLost == b.m_nLost && a.m_nChipBase == b.m_nChipBase && a.m_nTopScore == b.m_nTopScore &&
           std::memcmp(a.m_nChip, b.m_nChip, sizeof a.m_nChip) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    zarn_fuzz::UsePrivateDataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!zarn_fuzz::PlaceRecord("zarn_freemode_data.save", data, size))
        return 0;
    CGameData d;
    if (!d.LoadFreemodeData())
        std::abort();
    d.chipModeContinuGame();
    d.SaveFreemodeData();
    CGameData e;
    if (!SameModeData(d, e))
        std::abort();
    return 0;
}
