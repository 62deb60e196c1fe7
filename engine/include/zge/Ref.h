// Intrusive reference counting with an autorelease pool drained once per frame.
//
// A new object starts with one reference owned by its creator. `create()` functions hand that
// reference to the pool (autorelease), so an object nobody retains is freed at the end of the
// frame. Adding a node to a parent retains it; removing it releases it.
#ifndef ZGE_REF_H
#define ZGE_REF_H

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace zge {

class Ref
{
public:
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the autorelease pool; returns this.
    Ref *autorelease();
    unsigned getReferenceCount() const { return _refCount; }

protected:
    Ref() = default;

private:
    unsigned _refCount = 1;
};

// The pool of pending releases. The director drains it at the end of every frame.
class AutoreleasePool
{
public:
    static AutoreleasePool &instance();
    void add(Ref *object);
    // Releases every object added so far (objects autoreleased meanwhile wait for the next drain).
    void drain();
    bool contains(const Ref *object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref *> _objects;
};

// Two-phase creation: construct, run init(args...), autorelease on success; delete and return
// null on failure. T's constructor must be accessible here (public, or befriend this template).
template <class T, class... Args>
T *createAndInit(Args &&...args)
{
    T *object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Declares `static T* create()` for a class whose init() takes no arguments.
#define ZGE_CREATE_FUNC(T)                                                                                             \
    static T *create()                                                                                                 \
    {                                                                                                                  \
        return ::zge::createAndInit<T>();                                                                              \
    }

// Holds one reference to a Ref for as long as it lives (templates, kept sprites, ...).
template <class T>
class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(T *p) : _p(p)
    {
        if (_p)
            _p->retain();
    }
    RefPtr(const RefPtr &o) : RefPtr(o._p) {}
    RefPtr(RefPtr &&o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr()
    {
        if (_p)
            _p->release();
    }
    RefPtr &operator=(const RefPtr &o)
    {
        reset(o._p);
        return *this;
    }
    RefPtr &operator=(RefPtr &&o) noexcept
    {
        if (this != &o) {
            T *old = _p;
            _p = o._p;
            o._p = nullptr;
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr &operator=(T *p)
    {
        reset(p);
        return *this;
    }
    void reset(T *p = nullptr)
    {
        if (p)
            p->retain();
        T *old = _p;
        _p = p;
        if (old)
            old->release();
    }
    T *get() const { return _p; }
    T *operator->() const { return _p; }
    T &operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T *p) const { return _p == p; }
    bool operator!=(const T *p) const { return _p != p; }

private:
    T *_p = nullptr;
};

} // namespace zge

#endif
