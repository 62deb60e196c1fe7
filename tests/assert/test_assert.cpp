/*
 * Checks that a failed assertion prints the given file, a line number, the function and the
 * expression or message text before the process dies, and that a true condition lets execution
 * continue. The failing calls run as death tests, in a child process, so the test program survives
 * them.
 */
#include "ZarnAssert.h"

#include <gtest/gtest.h>

namespace {
void classifyNothing(int n)
{
    ZARN_ASSERT(n == 1, "jni/Classes/TidiedCard.cpp", "int CTidiedCard::GetCardsType(const VecCard &)");
}
} // namespace

TEST(AssertDeathTest, PrintsFileLineFunctionAndExpressionThenAborts)
{
    EXPECT_DEATH(classifyNothing(4),
                 "jni/Classes/TidiedCard\\.cpp:[0-9]+: int CTidiedCard::GetCardsType\\(const VecCard &\\): "
                 "Assertion \"n == 1\" failed\\.");
}

TEST(AssertDeathTest, ExplicitMessageText)
{
    EXPECT_DEATH(ZARN_ASSERT_MSG(1 + 1 == 3, "jni/Classes/Player.cpp",
                                 "VecCard CPlayer::GetAllowTypeCard(vector<int> &)",
                                 "m_vHandCard.size() >= vIndex.size()"),
                 "Player\\.cpp:[0-9]+: VecCard CPlayer::GetAllowTypeCard\\(vector<int> &\\): "
                 "Assertion \"m_vHandCard\\.size\\(\\) >= vIndex\\.size\\(\\)\" failed\\.");
}

TEST(Assert, PassingConditionDoesNothing)
{
    classifyNothing(1);
    SUCCEED();
}
