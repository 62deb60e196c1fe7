/*
 * Reports a failed assertion on stderr, flushing before abort, which need not flush open streams
 * itself.
 */
#include "ZarnAssert.h"

#include <cstdio>
#include <cstdlib>

namespace zarn {

void AssertFail(const char *fileText, int line, const char *funcText, const char *exprText)
{
    std::fprintf(stderr, "%s:%d: %s: Assertion \"%s\" failed.\n", fileText, line, funcText, exprText);
    std::fflush(stderr);
    std::abort();
}

} // namespace zarn
