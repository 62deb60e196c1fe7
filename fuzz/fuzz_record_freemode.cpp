// Loads arbitrary bytes as the free-mode file; a saved copy must read back the same.
#include "RecordFuzz.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    zarn_fuzz::UsePrivateDataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zarn_fuzz::RoundTripModeFile("zarn_freemode_data.save", &CGameData::LoadFreemodeData,
                                        &CGameData::SaveFreemodeData, data, size);
}
