// Shared set-up of the record-file fuzzers: a private data directory and a way to drop the
// input in place of a record file.
#ifndef ZARN_FUZZ_RECORD_FUZZ_H
#define ZARN_FUZZ_RECORD_FUZZ_H

#include "DataDir.h"
#include "GameData.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <stdlib.h>

namespace zarn_fuzz {

// Uses $ZARN_DATA_DIR when set, else a fresh temporary directory.
inline void UsePrivateDataDir()
{
    const char *set = std::getenv("ZARN_DATA_DIR");
    if (set && *set)
        return;
    char name[] = "/tmp/zarn-fuzz-XXXXXX";
    if (mkdtemp(name))
        setenv("ZARN_DATA_DIR", name, 1);
}

// Writes the input as the record file; false when that is impossible.
inline bool PlaceRecord(const char *fileName, const uint8_t *data, size_t size)
{
    std::string path = zarn::WritablePath(fileName);
    if (path.empty())
        return false;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

inline bool SameModeData(const CGameData &a, const CGameData &b)
{
    return std::memcmp(a.m_nCoin, b.m_nCoin, sizeof a.m_nCoin) == 0 && a.m_nWin == b.m_nWin && a.m_nLost == b.m_nLost &&
           a.m_nChipBase == b.m_nChipBase && a.m_nTopScore == b.m_nTopScore &&
           std::memcmp(a.m_nChip, b.m_nChip, sizeof a.m_nChip) == 0;
}

// Loads the input as a mode file, saves it again and checks that a fresh load reads the same.
inline int RoundTripModeFile(const char *fileName, bool (CGameData::*load)(), void (CGameData::*save)(),
                             const uint8_t *data, size_t size)
{
    if (!PlaceRecord(fileName, data, size))
        return 0;
    CGameData d;
    if (!(d.*load)())
        std::abort();
    d.chipModeContinuGame();
    (d.*save)();
    CGameData e;
    if (!SameModeData(d, e))
        std::abort();
    return 0;
}

} // namespace zarn_fuzz

#endif
