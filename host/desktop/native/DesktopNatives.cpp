// The desktop host's native methods of org.zarn.game.AppActivity.
#include "DataDir.h"
#include "DesktopLoop.h"

#include "ClassicMode.h"

#include "JniHelper.h"


#include <jni.h>

#include <string>

namespace {

std::string ToString(JNIEnv *env, jstring text)
{
    if (!text)
        return "";
    const char *chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
    {
        zarn::jni::ClearException(env);
        return "";
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_zarn_game_AppActivity_nativeRun(JNIEnv *env, jclass, jint width, jint height,
                                                                jint fullscreen, jstring assetsDir,
                                                                jlong startMillis, jboolean timing)
{
    zarn::desktop::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.fullscreen = fullscreen < 0 ? -1 : (fullscreen > 0 ? 1 : 0);
    options.assetsDir = ToString(env, assetsDir);
    options.startMillis = startMillis;
    options.timing = timing == JNI_TRUE;
    return zarn::desktop::RunDesktop(options);
}

// The folder the game keeps its files in (also the host's leaderboards), ending with '/'.
JNIEXPORT jstring JNICALL Java_org_zarn_game_AppActivity_nativeWritablePath(JNIEnv *env, jclass)
{
    std::string path = zarn::WritableDirectory();
    return zarn::jni::NewString(env, path.c_str());
}

// `--classic`: the table without the desktop's extra cues; without it ZARN_CLASSIC decides.
JNIEXPORT void JNICALL Java_org_zarn_game_AppActivity_nativeSetClassicMode(JNIEnv *, jclass, jboolean classic)
{
    SetClassicMode(classic == JNI_TRUE);
}

} // extern "C"
