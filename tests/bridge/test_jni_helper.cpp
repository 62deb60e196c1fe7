// The JNI helper: environment, scoped local references and static-method lookup.
#include "JniHelper.h"
#include "JvmTestSupport.h"

#include <gtest/gtest.h>

namespace {

using zarn::jni::LocalRef;
using zarn::jni::StaticMethod;

// Comparing the pointers shows that the bridge uses the environment the VM was created with.
TEST(JniHelper, MainThreadGetsItsOwnEnvironment)
{
    EXPECT_EQ(zarn::jni::GetJavaVM(), zarn_test::TestJvm());
    EXPECT_EQ(zarn::jni::GetEnv(), zarn_test::TestEnv());
}

TEST(JniHelper, LocalRefDeletesOnScopeExitAndReset)
{
    JNIEnv *env = zarn_test::TestEnv();
    long before = zarn_test::LocalRefCount();
    {
        LocalRef<jstring> a(env, env->NewStringUTF("a"));
        EXPECT_EQ(zarn_test::LocalRefCount(), before + 1);
        // The argument is evaluated first, so both strings exist for a moment; reset then has to
        // delete "a". Without that the count would be two above the start.
        a.reset(env->NewStringUTF("b"));
        EXPECT_EQ(zarn_test::LocalRefCount(), before + 1);
        LocalRef<jstring> none(env, nullptr);
        EXPECT_FALSE(none);
    }
    EXPECT_EQ(zarn_test::LocalRefCount(), before);
}

TEST(JniHelper, StaticMethodLookup)
{
    struct Row
    {
        const char *cls;
        const char *name;
        const char *sig;
        bool found;
    };
    // Each failing row breaks one part of the lookup: a parameter type (J instead of I), the name,
    // static versus instance, the class, the signature syntax, or a null class name. A failed
    // lookup must clear the exception JNI raises.
    const Row rows[] = {
        {"org/zarn/test/RecordingActivity", "submitScore", "(Ljava/lang/String;I)V", true},
        {"org/zarn/test/RecordingActivity", "submitScore", "(Ljava/lang/String;J)V", false},
        {"org/zarn/test/RecordingActivity", "noSuchMethod", "()V", false},
        {"org/zarn/test/PartialActivity", "getInsetLeft", "()I", false}, // instance method
        {"org/zarn/test/Nowhere", "hideAd", "()V", false},
        {"org/zarn/test/RecordingActivity", "hideAd", "not a signature", false},
        {nullptr, "hideAd", "()V", false},
    };
    JNIEnv *env = zarn_test::TestEnv();
    long before = zarn_test::LocalRefCount();
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.cls ? r.cls : "(null)") + " " + r.name + " " + r.sig);
        {
            // The inner block ends the lookup object's life before the references are counted,
            // since a successful one may still hold its class.
            StaticMethod m(r.cls, r.name, r.sig);
            EXPECT_EQ(static_cast<bool>(m), r.found);
            EXPECT_FALSE(env->ExceptionCheck());
        }
        EXPECT_EQ(zarn_test::LocalRefCount(), before);
    }
}

// Null is passed through as null, which keeps it distinct from an empty string.
TEST(JniHelper, NullTextGivesNoString)
{
    EXPECT_EQ(zarn::jni::NewString(zarn_test::TestEnv(), nullptr), nullptr);
}

} // namespace
