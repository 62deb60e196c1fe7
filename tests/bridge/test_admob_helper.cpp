// AdmobHelper against a real JVM and recording host classes.
#include "AdmobHelper.h"
#include "JniHelper.h"
#include "JvmTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using zarn_test::DrainCalls;
using Calls = std::vector<std::u16string>;

const char kRecording[] = "org/zarn/test/RecordingActivity";
const char kPartial[] = "org/zarn/test/PartialActivity";
const char kThrowing[] = "org/zarn/test/ThrowingActivity";

// Points the bridge at a host class for one test and checks that no Java exception is left
// pending and that -Xcheck:jni had nothing to say.
class Bridge : public ::testing::Test
{
protected:
    // Changes a global that outlives the test; TearDown puts the saved name back. A test may
    // switch hosts midway, and the new name has to apply from the next bridge call.
    void UseHost(const char *classPath) { AppActivityClassName = classPath; }

    // Clears what an earlier test may have left in the Java recorder: the configured answers and
    // undrained calls. Capturing starts last, so it covers the test body rather than this
    // preparation.
    void SetUp() override
    {
        m_savedName = AppActivityClassName;
        zarn_test::ConfigureHost(0, 0.0f, 0.0f);
        DrainCalls();
        m_output.reset(new zarn_test::CapturedJvmOutput);
    }
    void TearDown() override
    {
        // Taking the text ends the capture first, so that failure messages printed from here on
        // reach the real output. A JNI check problem shows up as a line containing WARNING.
        std::string out = m_output->text();
        EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
        EXPECT_FALSE(zarn_test::TestEnv()->ExceptionCheck());
        AppActivityClassName = m_savedName;
    }

private:
    std::string m_savedName;
    std::unique_ptr<zarn_test::CapturedJvmOutput> m_output;
};

// Every operation once, in a fixed order, with the float results.
std::vector<float> CallEverything(const char *leaderboardId, int score, int language)
{
    // The results come back as left, right and bottom inset, then ad width and ad height. A host
    // that answers nothing is expected to give five zeros.
    std::vector<float> floats;
    floats.push_back(AdmobHelper::deviceSafeAreaInsetsLeft());
    floats.push_back(AdmobHelper::deviceSafeAreaInsetsRight());
    floats.push_back(AdmobHelper::deviceSafeAreaInsetsBottom());
    AdmobHelper::signInLeadBoard();
    AdmobHelper::submitScore(leaderboardId, score);
    AdmobHelper::showLeaderboard(leaderboardId);
    AdmobHelper::contactMeWithMail(language);
    AdmobHelper::shareWithFriendsByMail(language);
    AdmobHelper::showAd();
    AdmobHelper::hideAd();
    floats.push_back(AdmobHelper::getAdViewWidth());
    floats.push_back(AdmobHelper::getAdViewHeight());
    return floats;
}

// Does not use the fixture, so it sees the initial value of the global. It holds in any test order
// because Bridge restores the name after each of its tests.
TEST(BridgeDefaults, HostClassPathIsTheProjectsActivity)
{
    EXPECT_EQ(AppActivityClassName, "org/zarn/game/AppActivity");
}

TEST_F(Bridge, EveryOperationReachesTheHostWithItsArguments)
{
    UseHost(kRecording);
    zarn_test::ConfigureHost(44, 320.0f, 50.5f);
    std::vector<float> floats = CallEverything("board-free-coins", 612, 2);
    // The right and bottom insets are 0 and have no entry in the recorded calls below: twelve
    // operations lead to only ten host calls. The left inset travels as the int 44 and comes back
    // as 44.0f.
    EXPECT_EQ(floats, (std::vector<float>{44.0f, 0.0f, 0.0f, 320.0f, 50.5f}));
    EXPECT_EQ(DrainCalls(),
              (Calls{u"getInsetLeft", u"signInLeadBoard", u"submitScore|board-free-coins|612",
                     u"showLeaderboard|board-free-coins", u"contactMeWithMail|2", u"shareWithFriendsByMail|2",
                     u"showAd|zarn-banner-main", u"hideAd", u"getAdViewWidth", u"getAdViewHeight"}));
}

TEST_F(Bridge, StringsAndIntsArriveExactly)
{
    UseHost(kRecording);
    struct Row
    {
        const char *why;
        const char *id;
        int score;
        std::u16string expected;
    };
    // Malformed input must turn into U+FFFD, not be dropped or cut the string short. The lone FF
    // gives one replacement, the unfinished E6 8E gives one for both bytes, and C0 AF gives two;
    // the three-byte encoded surrogate gives a single one. The malformed literal is split because
    // b and c are hex digits and would be read as part of the escape before them. The character
    // beyond the BMP has to arrive as the surrogate pair D83C DCCF.
    const Row rows[] = {
        {"traditional Chinese", "\xE6\x8E\x92\xE8\xA1\x8C\xE6\xA6\x9C", 0, u"submitScore|排行榜|0"},
        {"simplified Chinese", "\xE7\xAD\xB9\xE7\xA0\x81\xE6\xA8\xA1\xE5\xBC\x8F", -40, u"submitScore|筹码模式|-40"},
        {"beyond the BMP", "\xF0\x9F\x83\x8F", 2147483647, u"submitScore|\U0001F0CF|2147483647"},
        {"empty identifier", "", -2147483647 - 1, u"submitScore||-2147483648"},
        {"malformed bytes",
         "a\xFF"
         "b\xE6\x8E"
         "c\xC0\xAF",
         1, u"submitScore|a\uFFFDb\uFFFDc\uFFFD\uFFFD|1"},
        {"encoded surrogate", "\xED\xA0\x80x", 1, u"submitScore|\uFFFDx|1"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.why);
        AdmobHelper::submitScore(r.id, r.score);
        EXPECT_EQ(DrainCalls(), Calls{r.expected});
    }
    for (int language : {0, 1, 2}) {
        AdmobHelper::contactMeWithMail(language);
        AdmobHelper::shareWithFriendsByMail(language);
    }
    EXPECT_EQ(DrainCalls(), (Calls{u"contactMeWithMail|0", u"shareWithFriendsByMail|0", u"contactMeWithMail|1",
                                   u"shareWithFriendsByMail|1", u"contactMeWithMail|2", u"shareWithFriendsByMail|2"}));
}

// The closing hideAd shows that the recorder was listening, so the absence of the two earlier
// calls means they were never made.
TEST_F(Bridge, NullIdentifierCallsNothing)
{
    UseHost(kRecording);
    AdmobHelper::submitScore(nullptr, 5);
    AdmobHelper::showLeaderboard(nullptr);
    AdmobHelper::hideAd();
    EXPECT_EQ(DrainCalls(), Calls{u"hideAd"});
}

TEST_F(Bridge, MissingMethodsAndOtherSignaturesAreIgnored)
{
    UseHost(kPartial);
    // The recorder is given non-zero answers on purpose: the zeros expected below can then only
    // come from the bridge's own fallback.
    zarn_test::ConfigureHost(44, 320.0f, 50.0f);
    std::vector<float> floats = CallEverything("id", 3, 1);
    EXPECT_EQ(floats, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(DrainCalls(), Calls{u"hideAd"}); // the one method it has
}

TEST_F(Bridge, MissingClassIsIgnored)
{
    // Besides an unknown class, the list has a real class written with dots, which JNI does not
    // accept because it wants slashes.
    for (const char *path : {"org/zarn/test/Nowhere", "", "org.zarn.test.RecordingActivity", "/"}) {
        SCOPED_TRACE(path);
        UseHost(path);
        zarn_test::ConfigureHost(44, 320.0f, 50.0f);
        std::vector<float> floats = CallEverything("id", 3, 1);
        EXPECT_EQ(floats, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
        EXPECT_TRUE(DrainCalls().empty());
        // Checked for each path as well as in TearDown, so that a leftover exception is reported
        // with the path that caused it.
        EXPECT_FALSE(zarn_test::TestEnv()->ExceptionCheck());
    }
}

// The host records a call before it throws, so the list proves that the later operations were
// still attempted after the earlier ones failed. hideAd leaves no record with this host. The
// getters fall back to 0.
TEST_F(Bridge, ExceptionsThrownByTheHostAreCleared)
{
    UseHost(kThrowing);
    std::vector<float> floats = CallEverything("id", 3, 1);
    EXPECT_EQ(floats, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(DrainCalls(), (Calls{u"getInsetLeft", u"signInLeadBoard", u"submitScore|id|3", u"showLeaderboard|id",
                                   u"contactMeWithMail|1", u"shareWithFriendsByMail|1", u"showAd|zarn-banner-main",
                                   u"getAdViewWidth", u"getAdViewHeight"}));
    // The bridge keeps working afterwards.
    UseHost(kRecording);
    AdmobHelper::hideAd();
    EXPECT_EQ(DrainCalls(), Calls{u"hideAd"});
}

// JNI forbids most calls while an exception is pending, so the bridge has to clear a foreign one
// before its own lookup. DeleteLocalRef is among the few functions allowed in that state.
TEST_F(Bridge, ExceptionLeftPendingByOtherCodeDoesNotBlockACall)
{
    UseHost(kRecording);
    JNIEnv *env = zarn_test::TestEnv();
    jclass error = env->FindClass("java/lang/IllegalStateException");
    ASSERT_NE(error, nullptr);
    env->ThrowNew(error, "left over");
    env->DeleteLocalRef(error);
    AdmobHelper::hideAd();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(DrainCalls(), Calls{u"hideAd"});
}

TEST_F(Bridge, NoLocalReferencesLeftBehind)
{
    // The counter itself sees references made on this thread.
    JNIEnv *env = zarn_test::TestEnv();
    long before = zarn_test::LocalRefCount();
    ASSERT_GE(before, 0);
    jstring probe = env->NewStringUTF("probe");
    // Calibrates the counter before trusting it: one new reference must raise the count by exactly
    // one, and deleting it must bring the count back.
    EXPECT_EQ(zarn_test::LocalRefCount(), before + 1);
    env->DeleteLocalRef(probe);
    ASSERT_EQ(zarn_test::LocalRefCount(), before);

    for (const char *host : {kRecording, kPartial, kThrowing, "org/zarn/test/Nowhere"}) {
        SCOPED_TRACE(host);
        UseHost(host);
        // Inside a frame of 16 (-Xcheck:jni reports an overflow) and counted exactly.
        ASSERT_EQ(env->PushLocalFrame(16), 0);
        // Taken after the frame is pushed, so the comparison covers just the references that the
        // bridge calls add.
        long inFrame = zarn_test::LocalRefCount();
        // Each round makes twelve bridge calls, 12,000 per host, so even a leak on one rare path
        // adds up. The language cycles through 0, 1 and 2.
        for (int i = 0; i < 1000; ++i)
            CallEverything("\xE6\x8E\x92\xE8\xA1\x8C", i, i % 3);
        EXPECT_EQ(zarn_test::LocalRefCount(), inFrame);
        env->PopLocalFrame(nullptr);
        DrainCalls();
    }
}

TEST_F(Bridge, TenThousandCallsKeepTheLocalReferenceCount)
{
    UseHost(kRecording);
    JNIEnv *env = zarn_test::TestEnv();
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    long before = zarn_test::LocalRefCount();
    for (int i = 0; i < 10000; ++i) {
        AdmobHelper::submitScore("\xE7\xAD\xB9\xE7\xA0\x81", i);
        // True at i = 999, 1999 and so on up to 9999, ten times in all, which keeps the Java list
        // short. DrainCalls works in a frame of its own and so leaves the count alone.
        if (i % 1000 == 999)
            DrainCalls();
    }
    EXPECT_EQ(zarn_test::LocalRefCount(), before);
    env->PopLocalFrame(nullptr);
    DrainCalls();
}

TEST_F(Bridge, WithoutJavaVmEverythingDoesNothing)
{
    UseHost(kRecording);
    zarn_test::ConfigureHost(44, 320.0f, 50.0f);
    // This affects the whole process, so the VM must be handed back before the test can return.
    // The check that follows is therefore an EXPECT; a failing ASSERT would leave later tests
    // without a VM.
    zarn::jni::SetJavaVM(nullptr);
    EXPECT_EQ(zarn::jni::GetEnv(), nullptr);
    std::vector<float> floats = CallEverything("id", 1, 0);
    zarn::jni::SetJavaVM(zarn_test::TestJvm());
    EXPECT_EQ(floats, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    // Draining works whether or not the bridge has a VM, because it uses the environment stored by
    // the test support.
    EXPECT_TRUE(DrainCalls().empty());
}

TEST_F(Bridge, OtherThreadIsAttachedForTheCallAndDetachedWhenItEnds)
{
    UseHost(kRecording);
    bool attachedDuring = false;
    std::thread t([&] {
        AdmobHelper::submitScore("from-thread", 7);
        void *env = nullptr;
        // GetEnv only reports the state and does not attach, so JNI_OK here means that the
        // attachment made by submitScore is still in place.
        attachedDuring = zarn_test::TestJvm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
        AdmobHelper::hideAd(); // reuses the attachment
    });
    // Detaching happens as the native thread ends, so the Java side can be checked only after the
    // join.
    t.join();
    EXPECT_TRUE(attachedDuring);
    EXPECT_EQ(DrainCalls(), (Calls{u"submitScore|from-thread|7", u"hideAd"}));
    EXPECT_FALSE(zarn_test::LastCallerAlive()) << "the Java thread of the native thread should have ended";
}

} // namespace
