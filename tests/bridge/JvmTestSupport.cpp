/*
 * Starts one JVM before the first test runs and keeps its VM, main-thread environment and JVMTI
 * environment in file-level pointers that the helpers share. The global environment's SetUp fills
 * those pointers, so the helpers work only once the tests are running, not from static
 * initialisers. DrainCalls, ConfigureHost and LastCallerAlive call static Java methods through the
 * stored main-thread environment and must therefore run on that thread, while LocalRefCount looks
 * up the calling thread's own. Output capture works below JNI, by pointing descriptors 1 and 2 at
 * a temporary file and later back.
 */
#include "JvmTestSupport.h"

#include "JniHelper.h"

#include <gtest/gtest.h>
#include <jvmti.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#ifndef ZARN_BRIDGE_TEST_CLASSPATH
#error "ZARN_BRIDGE_TEST_CLASSPATH must name the compiled test classes"
#endif

// The JVM uses SIGSEGV itself; LeakSanitizer cannot see into its allocations.
extern "C" const char *__asan_default_options()
{
    // The first option keeps AddressSanitizer from installing its own SIGSEGV handler, the second
    // lets the JVM install one.
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

namespace zarn_test {
namespace {

JavaVM *g_vm = nullptr;
JNIEnv *g_env = nullptr;
jvmtiEnv *g_jvmti = nullptr;

class JvmEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The options hold a bare pointer into this string, so it has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + ZARN_BRIDGE_TEST_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char *>(classPath.c_str()), nullptr},
            {const_cast<char *>("-Xcheck:jni"), nullptr},
            {const_cast<char *>("-Xrs"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the VM does not know makes creation fail, rather than letting the tests run
        // without -Xcheck:jni.
        args.ignoreUnrecognized = JNI_FALSE;
        void *env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK);
        g_env = static_cast<JNIEnv *>(env);
        ASSERT_EQ(g_vm->GetEnv(reinterpret_cast<void **>(&g_jvmti), JVMTI_VERSION_1_2), JNI_OK);
        jvmtiCapabilities caps{};
        // SetTag needs this capability, and LocalRefCount relies on tags to tell its own thread's
        // roots from the others.
        caps.can_tag_objects = 1;
        ASSERT_EQ(g_jvmti->AddCapabilities(&caps), JVMTI_ERROR_NONE);
        zarn::jni::SetJavaVM(g_vm);
    }
    // The VM is left to the end of the process: a destroyed VM cannot be created again.
};

::testing::Environment *const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Returns a local reference that the callers release through their PopLocalFrame. If the class is
// missing, the exception is cleared, the test is marked failed and null is returned, so callers
// just skip their work.
jclass RecorderClass(JNIEnv *env)
{
    jclass cls = env->FindClass("org/zarn/test/Recorder");
    if (!cls) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "org/zarn/test/Recorder is not on the class path";
    }
    return cls;
}

// Callback of FollowReferences: counts JNI local roots held by the tagged thread.
jint JNICALL CountJniLocal(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo *info, jlong, jlong, jlong,
                           jlong *, jlong *, jint, void *userData)
{
    // Tag 1 is what LocalRefCount puts on its own thread; roots of other threads carry a different
    // tag and are skipped.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_tag == 1)
        ++*static_cast<long *>(userData);
    return 0; // roots only: do not follow into the heap
}

} // namespace

JavaVM *TestJvm()
{
    return g_vm;
}

JNIEnv *TestEnv()
{
    return g_env;
}

std::vector<std::u16string> DrainCalls()
{
    std::vector<std::u16string> calls;
    JNIEnv *env = g_env;
    env->PushLocalFrame(16);
    jclass cls = RecorderClass(env);
    if (cls) {
        jmethodID drain = env->GetStaticMethodID(cls, "drain", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, drain));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        } else if (array) {
            for (jsize i = 0, n = env->GetArrayLength(array); i < n; ++i) {
                auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
                const jchar *chars = env->GetStringChars(s, nullptr);
                // The length is passed explicitly because GetStringChars does not promise a
                // terminating zero.
                calls.emplace_back(reinterpret_cast<const char16_t *>(chars), env->GetStringLength(s));
                env->ReleaseStringChars(s, chars);
                // Freed inside the loop so that a long list of calls still fits the frame of 16.
                env->DeleteLocalRef(s);
            }
        }
    }
    env->PopLocalFrame(nullptr);
    return calls;
}

void ConfigureHost(int insetLeft, float adWidth, float adHeight)
{
    JNIEnv *env = g_env;
    env->PushLocalFrame(16);
    if (jclass cls = RecorderClass(env)) {
        jmethodID m = env->GetStaticMethodID(cls, "configure", "(IFF)V");
        env->CallStaticVoidMethod(cls, m, insetLeft, adWidth, adHeight);
        EXPECT_FALSE(env->ExceptionCheck());
    }
    env->PopLocalFrame(nullptr);
}

bool LastCallerAlive()
{
    JNIEnv *env = g_env;
    bool alive = false;
    env->PushLocalFrame(16);
    if (jclass cls = RecorderClass(env)) {
        jmethodID m = env->GetStaticMethodID(cls, "lastCallerAlive", "()Z");
        alive = env->CallStaticBooleanMethod(cls, m) == JNI_TRUE;
    }
    env->PopLocalFrame(nullptr);
    return alive;
}

// Returns -1 when the thread is not attached or JVMTI reports an error. With three references held
// by the caller, the walk sees four, including `self`, and the result is 3.
long LocalRefCount()
{
    JNIEnv *env = nullptr;
    if (g_vm->GetEnv(reinterpret_cast<void **>(&env), JNI_VERSION_1_6) != JNI_OK)
        return -1;
    jthread self = nullptr;
    if (g_jvmti->GetCurrentThread(&self) != JVMTI_ERROR_NONE)
        return -1;
    g_jvmti->SetTag(self, 1);
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = CountJniLocal;
    long count = 0;
    jvmtiError err = g_jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &count);
    // Removes the tag so that a later count made from another thread does not include this one.
    g_jvmti->SetTag(self, 0);
    env->DeleteLocalRef(self);
    // `self` itself was a local reference while the roots were walked.
    return err == JVMTI_ERROR_NONE ? count - 1 : -1;
}

CapturedJvmOutput::CapturedJvmOutput() : m_savedOut(-1), m_savedErr(-1), m_stopped(false)
{
    char name[] = "/tmp/zarn-jvm-out-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) {
        ADD_FAILURE() << "cannot create a capture file";
        // Nothing was redirected, so stop() must not try to restore descriptors that are still -1.
        m_stopped = true;
        return;
    }
    m_path = name;
    // Text already buffered belongs to the real output; unflushed, it would end up in the capture
    // file.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = dup(1);
    m_savedErr = dup(2);
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
}

CapturedJvmOutput::~CapturedJvmOutput()
{
    stop();
}

// The order matters: flush while the descriptors still point to the file, restore them, then read
// the file and delete it. Later calls return at once, so text() and the destructor can both call
// it.
void CapturedJvmOutput::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_savedOut, 1);
    dup2(m_savedErr, 2);
    close(m_savedOut);
    close(m_savedErr);
    std::ifstream in(m_path);
    m_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(m_path.c_str());
}

std::string CapturedJvmOutput::text()
{
    stop();
    return m_text;
}

} // namespace zarn_test
