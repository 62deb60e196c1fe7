/*
 * Forwards game requests to static methods of a Java class, found by name and signature. The small
 * Call helpers share one pattern: look the method up, give up quietly if that fails, call it, then
 * clear any exception.
 */
#include "AdmobHelper.h"

#include "JniHelper.h"

// Read again at each call, so assigning another class path redirects the calls that follow.
std::string AppActivityClassName = "org/zarn/game/AppActivity";

namespace {

using zarn::jni::ClearException;
using zarn::jni::LocalRef;
using zarn::jni::StaticMethod;

const char kAdUnitId[] = "zarn-banner-main";

// Each call clears any exception the host method threw.
template <typename... Args>
void CallVoid(const char *name, const char *signature, Args... args)
{
    StaticMethod m(AppActivityClassName.c_str(), name, signature);
    if (!m)
        return;
    // The arguments travel as C varargs, which the compiler can't check against the signature;
    // callers therefore cast to the exact JNI type, such as jint for "(I)V".
    m.env()->CallStaticVoidMethod(m.cls(), m.id(), args...);
    ClearException(m.env());
}

void CallVoidWithString(const char *name, const char *text)
{
    StaticMethod m(AppActivityClassName.c_str(), name, "(Ljava/lang/String;)V");
    if (!m)
        return;
    LocalRef<jstring> s(m.env(), zarn::jni::NewString(m.env(), text));
    // Without a Java string the call is dropped, so the host method doesn't run with a null text.
    if (!s)
        return;
    m.env()->CallStaticVoidMethod(m.cls(), m.id(), s.get());
    ClearException(m.env());
}

// For host methods that return int: the "()I" signature and CallStaticIntMethod must agree, and
// the conversion to float comes afterwards.
float CallIntAsFloat(const char *name)
{
    StaticMethod m(AppActivityClassName.c_str(), name, "()I");
    if (!m)
        return 0.0f;
    jint v = m.env()->CallStaticIntMethod(m.cls(), m.id());
    // After an exception the returned value means nothing, so 0 takes its place.
    return ClearException(m.env()) ? 0.0f : static_cast<float>(v);
}

float CallFloat(const char *name)
{
    StaticMethod m(AppActivityClassName.c_str(), name, "()F");
    if (!m)
        return 0.0f;
    jfloat v = m.env()->CallStaticFloatMethod(m.cls(), m.id());
    return ClearException(m.env()) ? 0.0f : static_cast<float>(v);
}

} // namespace

float AdmobHelper::deviceSafeAreaInsetsLeft()
{
    return CallIntAsFloat("getInsetLeft");
}

float AdmobHelper::deviceSafeAreaInsetsRight()
{
    return 0.0f;
}

float AdmobHelper::deviceSafeAreaInsetsBottom()
{
    return 0.0f;
}

void AdmobHelper::signInLeadBoard()
{
    CallVoid("signInLeadBoard", "()V");
}

void AdmobHelper::submitScore(const char *leaderboardId, int score)
{
    // Has its own lookup because the helpers above don't cover a string followed by an int; the
    // argument order must match the signature.
    StaticMethod m(AppActivityClassName.c_str(), "submitScore", "(Ljava/lang/String;I)V");
    if (!m)
        return;
    LocalRef<jstring> id(m.env(), zarn::jni::NewString(m.env(), leaderboardId));
    if (!id)
        return;
    m.env()->CallStaticVoidMethod(m.cls(), m.id(), id.get(), static_cast<jint>(score));
    ClearException(m.env());
}

void AdmobHelper::showLeaderboard(const char *leaderboardId)
{
    CallVoidWithString("showLeaderboard", leaderboardId);
}

void AdmobHelper::contactMeWithMail(int language)
{
    CallVoid("contactMeWithMail", "(I)V", static_cast<jint>(language));
}

void AdmobHelper::shareWithFriendsByMail(int language)
{
    CallVoid("shareWithFriendsByMail", "(I)V", static_cast<jint>(language));
}

void AdmobHelper::showAd()
{
    CallVoidWithString("showAd", kAdUnitId);
}

void AdmobHelper::hideAd()
{
    CallVoid("hideAd", "()V");
}

float AdmobHelper::getAdViewWidth()
{
    return CallFloat("getAdViewWidth");
}

float AdmobHelper::getAdViewHeight()
{
    return CallFloat("getAdViewHeight");
}
