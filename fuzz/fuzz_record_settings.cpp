// Loads arbitrary bytes as the settings file; every setting must come out in range.
#include "GameData.h"
#include "RecordFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    zarn_fuzz::UsePrivateDataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!zarn_fuzz::PlaceRecord("zarn_setting.save", data, size))
        return 0;
    CGameData d;
    int language = d.getLaguage();
    float speed = d.getSpeed();
    float volume = d.getVolume();
    if (language < 0 || language > 2 || !(speed >= 1.0f && speed <= 4.0f) || !(volume >= 0.0f && volume <= 1.0f))
        std::abort();
    // Flags must be real bools (UBSan checks the loads).
    volatile bool flags = d.isAutoPass() || d.isFiveSameSuitCompareBySuit() || d.isSoundOn();
    (void)flags;
    // What is saved again must load as the same settings.
    d.SaveGameSetting();
    CGameData e;
    if (e.getLaguage() != language || e.getSpeed() != speed || e.getVolume() != volume ||
        e.isAutoPass() != d.isAutoPass() || e.isSoundOn() != d.isSoundOn() ||
        e.isFiveSameSuitCompareBySuit() != d.isFiveSameSuitCompareBySuit())
        std::abort();
    return 0;
}
