/*
 * Counts references and deletes an object when its last one is released. The autorelease pool
 * holds objects whose release is postponed until drain().
 */
#include "zge/Ref.h"

#include "zge/Log.h"

#include <algorithm>

namespace zge {

Ref::~Ref() = default;

void Ref::retain()
{
    ++_refCount;
}

void Ref::release()
{
    if (_refCount == 0) {
        logMessage("release() of an object without references (ignored)");
        return;
    }
    if (--_refCount == 0)
        delete this;
}

Ref *Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool &AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref *object)
{
    _objects.push_back(object);
}

void AutoreleasePool::drain()
{
    std::vector<Ref *> batch;
    // Emptied first, so objects added by destructors during the loop wait for the next drain. An
    // object added twice is released twice.
    batch.swap(_objects);
    for (Ref *o : batch)
        o->release();
}

bool AutoreleasePool::contains(const Ref *object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace zge
