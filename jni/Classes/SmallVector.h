// A vector that keeps up to N elements inside the object and moves to the heap only beyond them:
// the interface of std::vector that the game uses. Copying a vector of at most N elements takes
// no allocation, so a seat or a whole match copies without touching the heap.
#ifndef ZARN_SMALL_VECTOR_H
#define ZARN_SMALL_VECTOR_H

#include "ZarnAssert.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace zarn {
[[noreturn]] void SmallVectorOutOfRange(std::size_t index, std::size_t size);
} // namespace zarn

template <class T, std::size_t N>
class CSmallVector
{
    static_assert(N > 0, "room for at least one element inside");

public:
    typedef T value_type;
    typedef std::size_t size_type;
    typedef std::ptrdiff_t difference_type;
    typedef T &reference;
    typedef const T &const_reference;
    typedef T *pointer;
    typedef const T *const_pointer;
    // Iterators are plain pointers into the current storage, so growth makes old ones stale.
    // Moving or swapping a vector whose elements lie inside the object does too, because the
    // elements themselves are moved to another address.
    typedef T *iterator;
    typedef const T *const_iterator;
    typedef std::reverse_iterator<iterator> reverse_iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;

    CSmallVector() : m_p(Inline()) {}
    explicit CSmallVector(size_type n) : m_p(Inline()) { resize(n); }
    CSmallVector(size_type n, const T &value) : m_p(Inline()) { resize(n, value); }
    // The iterator_category condition keeps two plain numbers away from this template: for a
    // vector of int, (5, 7) means five sevens, not a range from 5 to 7.
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    CSmallVector(It first, It last) : m_p(Inline())
    {
        for (; first != last; ++first)
            push_back(*first);
    }
    CSmallVector(std::initializer_list<T> list) : CSmallVector(list.begin(), list.end()) {}
    CSmallVector(const CSmallVector &o) : m_p(Inline())
    {
        // The room is made first because uninitialized_copy constructs into raw memory and does
        // not grow the vector.
        reserve(o.m_n);
        std::uninitialized_copy(o.begin(), o.end(), m_p);
        m_n = o.m_n;
    }
    CSmallVector(CSmallVector &&o) noexcept : m_p(Inline()) { TakeFrom(o); }
    ~CSmallVector()
    {
        clear();
        Release();
    }

    CSmallVector &operator=(const CSmallVector &o)
    {
        if (this == &o)
            return *this;
        // Clearing before Grow means no old element is moved into a block where it would be
        // overwritten anyway. The size is then 0, so everything below is constructed rather than
        // assigned.
        if (o.m_n > m_cap) {
            clear();
            Grow(o.m_n);
        }
        // Assign over the elements in use, construct past them, destroy what is left.
        const size_type common = std::min(m_n, o.m_n);
        std::copy(o.m_p, o.m_p + common, m_p);
        std::uninitialized_copy(o.m_p + common, o.m_p + o.m_n, m_p + common);
        if (m_n > o.m_n)
            std::destroy(m_p + o.m_n, m_p + m_n);
        m_n = o.m_n;
        return *this;
    }
    CSmallVector &operator=(CSmallVector &&o) noexcept
    {
        if (this != &o) {
            // TakeFrom needs this vector empty and inline, so the elements are destroyed, the heap
            // block is freed and the inline pointer and capacity are restored, in that order.
            clear();
            Release();
            m_p = Inline();
            m_cap = N;
            TakeFrom(o);
        }
        return *this;
    }
    CSmallVector &operator=(std::initializer_list<T> list)
    {
        assign(list.begin(), list.end());
        return *this;
    }

    iterator begin() { return m_p; }
    iterator end() { return m_p + m_n; }
    const_iterator begin() const { return m_p; }
    const_iterator end() const { return m_p + m_n; }
    const_iterator cbegin() const { return m_p; }
    const_iterator cend() const { return m_p + m_n; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    size_type size() const { return m_n; }
    bool empty() const { return m_n == 0; }
    size_type capacity() const { return m_cap; }
    // Room inside the object: this many elements never touch the heap.
    static constexpr size_type inline_capacity() { return N; }
    void reserve(size_type n)
    {
        if (n > m_cap)
            Grow(n);
    }
    // Does nothing: a heap block is kept even when the elements would fit inside again.
    void shrink_to_fit() {}

    T *data() { return m_p; }
    const T *data() const { return m_p; }
    // Unchecked: i must be below size(). The at() methods test the index and hand a bad one to
    // SmallVectorOutOfRange, which does not return.
    T &operator[](size_type i) { return m_p[i]; }
    const T &operator[](size_type i) const { return m_p[i]; }
    T &at(size_type i)
    {
        if (i >= m_n)
            zarn::SmallVectorOutOfRange(i, m_n);
        return m_p[i];
    }
    const T &at(size_type i) const
    {
        if (i >= m_n)
            zarn::SmallVectorOutOfRange(i, m_n);
        return m_p[i];
    }
    T &front() { return m_p[0]; }
    const T &front() const { return m_p[0]; }
    // Needs at least one element, as front() and pop_back() do: with size 0, m_n - 1 wraps to the
    // largest size_type.
    T &back() { return m_p[m_n - 1]; }
    const T &back() const { return m_p[m_n - 1]; }

    void clear()
    {
        // Only the elements go; the storage and its capacity stay for reuse.
        std::destroy(m_p, m_p + m_n);
        m_n = 0;
    }
    void push_back(const T &value) { emplace_back(value); }
    void push_back(T &&value) { emplace_back(std::move(value)); }
    template <class... Args>
    T &emplace_back(Args &&...args)
    {
        if (m_n < m_cap)
            return *new (m_p + m_n++) T(std::forward<Args>(args)...);
        return GrowAndEmplace(std::forward<Args>(args)...);
    }
    void pop_back() { (m_p + --m_n)->~T(); }

    void resize(size_type n)
    {
        ResizeWith(n, [](T *p) { new (p) T(); });
    }
    void resize(size_type n, const T &value)
    {
        // The value may be an element of this vector, which growing would move away, so it is
        // copied first.
        const T copy = value;
        ResizeWith(n, [&copy](T *p) { new (p) T(copy); });
    }
    void assign(size_type n, const T &value)
    {
        // Copied before clear(), which would destroy the value if it lives in this vector.
        const T copy = value;
        clear();
        resize(n, copy);
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void assign(It first, It last)
    {
        // Testing the first element is enough to recognise a range of this vector, since such a
        // range lies wholly inside it.
        if (first != last && IsInside(*first)) {
            // A range of this vector itself: through a copy.
            CSmallVector tmp(first, last);
            *this = std::move(tmp);
            return;
        }
        // The range is walked once to count and again to copy, so its iterators must allow a
        // second pass.
        const size_type n = static_cast<size_type>(std::distance(first, last));
        if (n > m_cap) {
            clear();
            Grow(n);
        }
        // Assign over the elements in use, construct past them, destroy what is left.
        size_type i = 0;
        for (; i < m_n && first != last; ++i, ++first)
            m_p[i] = *first;
        for (; first != last; ++i, ++first)
            new (m_p + i) T(*first);
        // When three values are assigned to a vector of five, i stops at 3 and elements 3 and 4
        // are destroyed here.
        if (i < m_n)
            std::destroy(m_p + i, m_p + m_n);
        m_n = i;
    }

    iterator insert(const_iterator pos, const T &value) { return insert(pos, size_type(1), value); }
    iterator insert(const_iterator pos, size_type n, const T &value)
    {
        // The position is kept as an index because OpenGap may move the elements to a new block,
        // leaving pos pointing into the old one.
        const size_type at = static_cast<size_type>(pos - begin());
        // OpenGap may move or destroy the element that value refers to, so the copy comes first.
        const T copy = value;
        OpenGap(at, n);
        for (size_type i = 0; i < n; ++i)
            new (m_p + at + i) T(copy);
        return begin() + at;
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    iterator insert(const_iterator pos, It first, It last)
    {
        const size_type at = static_cast<size_type>(pos - begin());
        // Opening the gap would shift the source range under its own iterators, so a range of this
        // vector is copied out first. The nested call then sees a foreign range and goes straight
        // on.
        if (first != last && IsInside(*first)) {
            const CSmallVector tmp(first, last);
            return insert(begin() + at, tmp.begin(), tmp.end());
        }
        const size_type n = static_cast<size_type>(std::distance(first, last));
        OpenGap(at, n);
        for (size_type i = 0; i < n; ++i, ++first)
            new (m_p + at + i) T(*first);
        return begin() + at;
    }
    iterator insert(const_iterator pos, std::initializer_list<T> list) { return insert(pos, list.begin(), list.end()); }

    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        const size_type at = static_cast<size_type>(first - begin());
        const size_type n = static_cast<size_type>(last - first);
        // The tail moves down over the erased elements, then the last n slots are destroyed.
        // Erasing [1, 3) from six elements moves 3, 4 and 5 to slots 1, 2 and 3 and destroys slots
        // 4 and 5. The capacity is unchanged.
        std::move(begin() + at + n, end(), begin() + at);
        std::destroy(end() - n, end());
        m_n -= n;
        return begin() + at;
    }

    void swap(CSmallVector &o)
    {
        if (this == &o)
            return;
        // Two heap blocks change hands by pointer without touching an element. If either side is
        // inline, its elements must really move, so the swap goes through a temporary.
        if (!IsInlineStore() && !o.IsInlineStore()) {
            std::swap(m_p, o.m_p);
            std::swap(m_n, o.m_n);
            std::swap(m_cap, o.m_cap);
            return;
        }
        CSmallVector tmp(std::move(o));
        o = std::move(*this);
        *this = std::move(tmp);
    }

    friend bool operator==(const CSmallVector &a, const CSmallVector &b)
    {
        // Sizes are compared first, so std::equal cannot read past the end of b.
        return a.m_n == b.m_n && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const CSmallVector &a, const CSmallVector &b) { return !(a == b); }

private:
    // The store is declared as bytes, so launder is used to get a pointer to the T objects
    // constructed in it.
    T *Inline() { return std::launder(reinterpret_cast<T *>(m_store)); }
    bool IsInlineStore() const { return m_p == reinterpret_cast<const T *>(m_store); }
    bool IsInside(const T &x) const
    {
        // std::less gives a total order even for pointers into unrelated objects, where a plain <
        // promises none.
        const T *p = std::addressof(x);
        return !std::less<const T *>()(p, m_p) && std::less<const T *>()(p, m_p + m_n);
    }

    // emplace_back when the room is full; the arguments may name an element of this vector, so
    // the new element is made before the elements move.
    template <class... Args>
    [[gnu::noinline]] T &GrowAndEmplace(Args &&...args)
    {
        T made(std::forward<Args>(args)...);
        Grow(m_cap * 2);
        return *new (m_p + m_n++) T(std::move(made));
    }
    // Room for at least n elements; the elements in use move along.
    void Grow(size_type n)
    {
        // At least doubles the capacity, so a run of push_back calls costs constant time per
        // element on average. From capacity 4, asking for 5 gives 8, while asking for 20 gives 20.
        const size_type cap = std::max(n, m_cap * 2);
        T *p = static_cast<T *>(::operator new(cap * sizeof(T)));
        // The elements are moved into raw memory, and the emptied originals still have to be
        // destroyed before their block is released.
        std::uninitialized_move(m_p, m_p + m_n, p);
        std::destroy(m_p, m_p + m_n);
        Release();
        m_p = p;
        m_cap = cap;
    }
    // Frees a heap block without destroying elements, so callers do that first. Afterwards m_p is
    // stale until the caller sets it; inline storage is left alone.
    void Release()
    {
        if (!IsInlineStore())
            ::operator delete(m_p);
    }
    // Takes o's elements (its heap block, or moved one by one from inside it); o ends empty and
    // inline. This vector is empty and inline on entry.
    void TakeFrom(CSmallVector &o)
    {
        if (!o.IsInlineStore()) {
            m_p = o.m_p;
            m_n = o.m_n;
            m_cap = o.m_cap;
            // Pointing o back at its own store leaves the block with one owner; otherwise both
            // destructors would free it.
            o.m_p = o.Inline();
            o.m_n = 0;
            o.m_cap = N;
            return;
        }
        std::uninitialized_move(o.begin(), o.end(), m_p);
        // The size is read before o.clear(), which sets it to 0.
        m_n = o.m_n;
        o.clear();
    }
    template <class Make>
    void ResizeWith(size_type n, Make make)
    {
        if (n < m_n) {
            std::destroy(m_p + n, m_p + m_n);
            m_n = n;
            return;
        }
        reserve(n);
        // The size rises only after each element is made, so it counts finished elements even if a
        // constructor throws.
        for (; m_n < n; ++m_n)
            make(m_p + m_n);
    }
    // Moves [at, size) up by n and grows the size by n; the gap holds no elements and is left
    // for the caller to construct.
    void OpenGap(size_type at, size_type n)
    {
        if (n == 0)
            return;
        reserve(m_n + n);
        // Works from the back so that no live element is overwritten. With five elements, at 2 and
        // n 1, slot 4 goes to 5, 3 to 4 and 2 to 3, leaving slot 2 raw.
        for (size_type i = m_n; i > at; --i) {
            new (m_p + i - 1 + n) T(std::move(m_p[i - 1]));
            m_p[i - 1].~T();
        }
        // The size already counts the gap, so the caller must construct all n slots before
        // anything reads or destroys the elements.
        m_n += n;
    }

    // Points at m_store or at a heap block owned by this object. Slots 0 to m_n - 1 hold
    // constructed elements; the slots from there up to m_cap are raw memory.
    T *m_p;
    size_type m_n = 0;
    // Equals N while the elements are inline. Growth at least doubles it, so a heap block has room
    // for more than N.
    size_type m_cap = N;
    alignas(T) unsigned char m_store[N * sizeof(T)];
};

template <class T, std::size_t N>
void swap(CSmallVector<T, N> &a, CSmallVector<T, N> &b)
{
    a.swap(b);
}

#endif
