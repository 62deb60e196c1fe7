// Assertion used by the game's own code for internal invariants.
//
// The texts are passed explicitly so that a failure names the same source path and
// function signature on every compiler and build layout:
//
//   ZARN_ASSERT(cond, "jni/Classes/TidiedCard.cpp", "int CTidiedCard::GetCardsType(const VecCard &)");
//
// On failure it prints one line to stderr and aborts:
//   jni/Classes/TidiedCard.cpp:123: int CTidiedCard::GetCardsType(const VecCard &): Assertion "false" failed.
#ifndef ZARN_ASSERT_H
#define ZARN_ASSERT_H

namespace zarn {
[[noreturn]] void AssertFail(const char *fileText, int line, const char *funcText, const char *exprText);
}

// Explicit message text (for an expression whose written form differs from the text to print).
#define ZARN_ASSERT_MSG(cond, fileText, funcText, exprText)                                                            \
    ((cond) ? static_cast<void>(0) : ::zarn::AssertFail((fileText), __LINE__, (funcText), (exprText)))

// The message is the expression as written.
#define ZARN_ASSERT(cond, fileText, funcText) ZARN_ASSERT_MSG(cond, fileText, funcText, #cond)

#endif
