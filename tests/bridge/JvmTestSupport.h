// One real JVM per test binary (created with -Xcheck:jni) and helpers to talk to the
// recording Java host classes.
#ifndef ZARN_TEST_JVM_TEST_SUPPORT_H
#define ZARN_TEST_JVM_TEST_SUPPORT_H

#include <jni.h>

#include <string>
#include <vector>

namespace zarn_test {

JavaVM *TestJvm();
// The environment of the test's main thread.
JNIEnv *TestEnv();

// The calls recorded by the Java host classes since the last drain, in UTF-16.
std::vector<std::u16string> DrainCalls();
// Sets what the recording host answers: the left inset and the banner size.
void ConfigureHost(int insetLeft, float adWidth, float adHeight);
// Whether the thread that made the last recorded call is still alive.
bool LastCallerAlive();

// Number of live JNI local references held by the calling thread (counted through JVMTI).
long LocalRefCount();

// Collects what the JVM prints to stdout and stderr (where -Xcheck:jni reports) while alive.
class CapturedJvmOutput
{
public:
    CapturedJvmOutput();
    ~CapturedJvmOutput();
    CapturedJvmOutput(const CapturedJvmOutput &) = delete;
    CapturedJvmOutput &operator=(const CapturedJvmOutput &) = delete;

    // Stops capturing (once) and returns everything captured.
    std::string text();

private:
    void stop();

    std::string m_path;
    int m_savedOut;
    int m_savedErr;
    bool m_stopped;
    std::string m_text;
};

} // namespace zarn_test

#endif
