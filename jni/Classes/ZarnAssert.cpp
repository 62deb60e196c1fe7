/*
 * Reports a failed check on stderr and aborts the process; the container helpers format their
 * numbers as the failed expression and pass it to AssertFail, so none of them returns.
 */
#include "ZarnAssert.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace zarn {

void AssertFail(const char *fileText, int line, const char *funcText, const char *exprText)
{
    std::fprintf(stderr, "%s:%d: %s: Assertion \"%s\" failed.\n", fileText, line, funcText, exprText);
    std::fflush(stderr);
    std::abort();
}

void FixedVectorFull(std::size_t capacity)
{
    char what[64];
    std::snprintf(what, sizeof what, "size() <= %zu", capacity);
    AssertFail("jni/Classes/FixedVector.h", __LINE__, "CFixedVector", what);
}

void FixedVectorOutOfRange(std::size_t index, std::size_t size)
{
    char what[64];
    // Index 5 in a vector of 5 reads "5 < size() (5)".
    std::snprintf(what, sizeof what, "%zu < size() (%zu)", index, size);
    AssertFail("jni/Classes/FixedVector.h", __LINE__, "CFixedVector::at", what);
}

void SmallVectorOutOfRange(std::size_t index, std::size_t size)
{
    char what[64];
    std::snprintf(what, sizeof what, "%zu < size() (%zu)", index, size);
    AssertFail("jni/Classes/SmallVector.h", __LINE__, "CSmallVector::at", what);
}

} // namespace zarn
