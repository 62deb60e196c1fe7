// Shared set-up of the record-file fuzzers: a private data directory and a way to drop the
// input in place of a record file.
#ifndef ZARN_FUZZ_RECORD_FUZZ_H
#define ZARN_FUZZ_RECORD_FUZZ_H

#include "DataDir.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

} // namespace zarn_fuzz

#endif
