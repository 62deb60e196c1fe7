/*
 * Gives each thread its JNIEnv and resolves static Java methods, all through one stored VM
 * pointer. SetJavaVM has to come first: until then GetEnv returns null and a StaticMethod, which
 * starts with GetEnv, stays empty. Strings are decoded to UTF-16 here because JNI's own UTF-8 call
 * expects a modified form that encodes characters above U+FFFF differently.
 */
#include "JniHelper.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn {
namespace jni {
namespace {

JavaVM *g_vm = nullptr;

// Detaches a thread that GetEnv attached, when that thread ends.
struct AttachedThread
{
    // Stays null on a thread that was already attached, so the destructor leaves that attachment
    // to its owner.
    JavaVM *vm = nullptr;
    ~AttachedThread()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

void AppendUtf16(std::vector<jchar> &out, uint32_t cp)
{
    if (cp >= 0x10000) {
        // U+1F600 becomes 0xF600 here; its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200,
        // give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<jchar>(cp));
    }
}

// Decodes UTF-8 into UTF-16; each malformed sequence gives one U+FFFD.
std::vector<jchar> Utf8ToUtf16(const char *text)
{
    std::vector<jchar> out;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        unsigned char c = *p;
        int extra;
        // min is the smallest value that needs the sequence's length, so overlong forms are
        // refused: E0 80 AF decodes to 0x2F, below 0x800.
        uint32_t cp, min;
        if (c < 0x80) {
            out.push_back(c);
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        int i = 1;
        // The terminating zero is not a continuation byte, so a sequence cut off by the end of the
        // text stops the loop there.
        for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        if (i <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            p += i; // skip the lead byte and the continuation bytes that belonged to it
            continue;
        }
        AppendUtf16(out, cp);
        p += i;
    }
    return out;
}

} // namespace

void SetJavaVM(JavaVM *vm)
{
    g_vm = vm;
}

JavaVM *GetJavaVM()
{
    return g_vm;
}

JNIEnv *GetEnv()
{
    if (!g_vm)
        return nullptr;
    void *env = nullptr;
    jint rc = g_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (rc == JNI_OK)
        return static_cast<JNIEnv *>(env);
    if (rc != JNI_EDETACHED)
        return nullptr;
    JNIEnv *attached = nullptr;
    if (g_vm->AttachCurrentThread(reinterpret_cast<void **>(&attached), nullptr) != JNI_OK)
        return nullptr;
    // Recorded only after a successful attach; the thread-local destructor then detaches when the
    // thread ends.
    t_attached.vm = g_vm;
    return attached;
}

bool ClearException(JNIEnv *env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

jstring NewString(JNIEnv *env, const char *utf8)
{
    if (!utf8)
        return nullptr;
    std::vector<jchar> chars = Utf8ToUtf16(utf8);
    jstring s = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    // A failed allocation leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (ClearException(env))
        return nullptr;
    return s;
}

StaticMethod::StaticMethod(const char *classPath, const char *name, const char *signature)
    : m_env(GetEnv()), m_class(m_env, nullptr), m_id(nullptr)
{
    if (!m_env || !classPath || !name || !signature)
        return;
    // An exception left over from earlier code would make the lookup itself misbehave.
    ClearException(m_env);
    // The class reference is local to this thread, so the object must be used and destroyed on the
    // thread that made it.
    m_class.reset(m_env->FindClass(classPath));
    if (ClearException(m_env) || !m_class)
        return;
    jmethodID id = m_env->GetStaticMethodID(m_class.get(), name, signature);
    if (ClearException(m_env) || !id)
        return;
    // Set last, because the bool test looks at the id alone: a non-null id implies a usable
    // environment and class.
    m_id = id;
}

} // namespace jni
} // namespace zarn
