// The native entry: the host loads the library (JNI_OnLoad keeps the VM for the bridge),
// then asks it to create the application object.
#include "AppDelegate.h"
#include "JniHelper.h"

#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Debug-priority log line; on the desktop it goes to stderr when ZARN_DEBUG is set.
void LogDebug(const char *tag, const char *text)
{
    const char *debug = std::getenv("ZARN_DEBUG");
    if (debug && *debug)
        std::fprintf(stderr, "D/%s: %s\n", tag, text);
}

AppDelegate *g_application = nullptr;

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM *vm, void *)
{
    zarn::jni::SetJavaVM(vm);
    return JNI_VERSION_1_6;
}

// Creates the single application object; it lives until the process ends.
JNIEXPORT void JNICALL Java_org_zarn_game_AppActivity_nativeCreateApplication(JNIEnv *, jclass)
{
    LogDebug("main", "Java_org_zarn_game_AppActivity_nativeCreateApplication");
    // Nothing may unwind into the JVM; without the object the host's start says so and exits.
    if (g_application)
        return;
    try {
        g_application = new AppDelegate();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zarn: the game cannot start: %s\n", e.what());
    }
}

} // extern "C"
