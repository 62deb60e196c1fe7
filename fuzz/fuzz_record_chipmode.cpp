// Loads arbitrary bytes as the chip-mode file; a saved copy must read back the same.
#include "RecordFuzz.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    zarn_fuzz::UsePrivateDataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zarn_fuzz::RoundTripModeFile("zarn_chipmode_data.save", &CGameData::LoadChipmodeData,
                                        &CGameData::SaveChipmodeData, data, size);
}
