// The game's access to the Java VM: one place that holds the JavaVM*, gives the calling
// thread's JNIEnv and looks up static methods; local references are held in scoped holders.
#ifndef ZARN_JNI_HELPER_H
#define ZARN_JNI_HELPER_H

#include <jni.h>

namespace zarn {
namespace jni {

// Set from JNI_OnLoad (or by a host that created the VM itself); null means no Java host.
void SetJavaVM(JavaVM *vm);
JavaVM *GetJavaVM();

// The calling thread's environment, attaching the thread when needed (it is detached again
// when the thread ends). Null without a VM or when attaching fails.
JNIEnv *GetEnv();

// Clears a pending Java exception; true if there was one.
bool ClearException(JNIEnv *env);

// Deletes a local reference when it goes out of scope.
template <typename T>
class LocalRef
{
public:
    LocalRef(JNIEnv *env, T ref) : m_env(env), m_ref(ref) {}
    ~LocalRef()
    {
        if (m_ref)
            m_env->DeleteLocalRef(m_ref);
    }
    LocalRef(const LocalRef &) = delete;
    LocalRef &operator=(const LocalRef &) = delete;

    T get() const { return m_ref; }
    void reset(T ref)
    {
        if (m_ref)
            m_env->DeleteLocalRef(m_ref);
        m_ref = ref;
    }
    explicit operator bool() const { return m_ref != nullptr; }

private:
    JNIEnv *m_env;
    T m_ref;
};

// A Java string from UTF-8 text. Malformed bytes become U+FFFD and characters beyond the
// Basic Multilingual Plane become surrogate pairs. Null on failure (exception cleared).
jstring NewString(JNIEnv *env, const char *utf8);

// A static method of a class, looked up by slash-separated class path, name and signature.
// Lookup failures leave it empty, with the pending exception cleared.
class StaticMethod
{
public:
    StaticMethod(const char *classPath, const char *name, const char *signature);
    StaticMethod(const StaticMethod &) = delete;
    StaticMethod &operator=(const StaticMethod &) = delete;

    explicit operator bool() const { return m_id != nullptr; }
    JNIEnv *env() const { return m_env; }
    jclass cls() const { return m_class.get(); }
    jmethodID id() const { return m_id; }

private:
    JNIEnv *m_env;
    LocalRef<jclass> m_class;
    jmethodID m_id;
};

} // namespace jni
} // namespace zarn

#endif
