// The desktop host's native methods of org.zarn.game.AppActivity.
#include "DataDir.h"
#include "DesktopLoop.h"

#include "ClassicMode.h"
#include "ContactAddress.h"
#include "GameData.h"
#include "JniHelper.h"
#include "RecordNotice.h"

#include "zge/Backend.h"
#include "zge/Director.h"

#include <SDL.h>
#include <jni.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace {

std::string ToString(JNIEnv *env, jstring text)
{
    if (!text)
        return "";
    const char *chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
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
                                                                jint fullscreen, jstring assetsDir, jlong startMillis,
                                                                jboolean timing)
{
    zarn::desktop::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.fullscreen = fullscreen < 0 ? -1 : (fullscreen > 0 ? 1 : 0);
    options.assetsDir = ToString(env, assetsDir);
    options.startMillis = startMillis;
    options.timing = timing == JNI_TRUE;
    // Nothing may unwind into the JVM: an exception ends the game with a message instead.
    try {
        return zarn::desktop::RunDesktop(options);
    } catch (const std::bad_alloc &) {
        std::fputs("zarn: the game cannot go on: out of memory\n", stderr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zarn: the game cannot go on: %s\n", e.what());
    } catch (...) {
        std::fputs("zarn: the game cannot go on: an unexpected error\n", stderr);
    }
    return zarn::desktop::kExitFailed;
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

// The language the settings hold now (they are saved on every change): 0, 1 or 2.
JNIEXPORT jint JNICALL Java_org_zarn_game_AppActivity_nativeLanguage(JNIEnv *, jclass)
{
    CGameData settings;
    const int lang = settings.getLaguage();
    return lang >= 0 && lang <= 2 ? lang : 0;
}

// The game window's {x, y, width, height} on the screen, or null without a window. Called
// from the game thread (inside a bridge call), which owns the window.
JNIEXPORT jintArray JNICALL Java_org_zarn_game_AppActivity_nativeWindowBounds(JNIEnv *env, jclass)
{
    zge::Backend *backend = zge::Director::getInstance()->getBackend();
    SDL_Renderer *renderer = backend ? backend->getSdlRenderer() : nullptr;
    SDL_Window *window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    if (!window)
        return nullptr;
    jint bounds[4] = {0, 0, 0, 0};
    SDL_GetWindowPosition(window, &bounds[0], &bounds[1]);
    SDL_GetWindowSize(window, &bounds[2], &bounds[3]);
    jintArray out = env->NewIntArray(4);
    if (!out) {
        zarn::jni::ClearException(env);
        return nullptr;
    }
    env->SetIntArrayRegion(out, 0, 4, bounds);
    return out;
}

// The address the settings' contact row shows, for the mail the host opens.
JNIEXPORT jstring JNICALL Java_org_zarn_game_AppActivity_nativeContactAddress(JNIEnv *env, jclass)
{
    return zarn::jni::NewString(env, ContactAddress().c_str());
}

// A leaderboards file kept aside (the host's leaderboards thread): told on the game's thread.
JNIEXPORT void JNICALL Java_org_zarn_game_AppActivity_nativeReportKeptAside(JNIEnv *env, jclass, jstring line)
{
    zarn::ReportKeptAsideFromAnyThread(ToString(env, line));
}

} // extern "C"
