// A vector of at most N elements held inside the object: the interface of std::vector that the
// game uses, without heap allocation. Copies copy only the elements in use. Going past the
// capacity stops the program with a named assertion.
#ifndef ZARN_FIXED_VECTOR_H
#define ZARN_FIXED_VECTOR_H

#include "ZarnAssert.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>

namespace zarn {
// Neither function returns, so the code after a failed check can rely on the index or the room
// being good.
[[noreturn]] void FixedVectorFull(std::size_t capacity);
[[noreturn]] void FixedVectorOutOfRange(std::size_t index, std::size_t size);
} // namespace zarn

// Types whose operator== is the equality of their bytes; a type's own header may say so for it.
template <class T>
struct SBytewiseEqual : std::is_integral<T>
{
};

// The first m_n slots of m_store hold elements made by placement new; the bytes behind them are
// unspecified. Iterators are plain pointers into the object, so they stay with this object and do
// not follow its contents into a copy or through swap().
template <class T, std::size_t N>
class CFixedVector
{
    // clear(), pop_back(), erase() and a shrinking resize() only lower the count and run no
    // destructor, so an element type that owned something would leak it.
    static_assert(std::is_trivially_destructible<T>::value, "elements are never destroyed one by one");

public:
    typedef T value_type;
    typedef std::size_t size_type;
    typedef std::ptrdiff_t difference_type;
    typedef T &reference;
    typedef const T &const_reference;
    typedef T *pointer;
    typedef const T *const_pointer;
    typedef T *iterator;
    typedef const T *const_iterator;
    typedef std::reverse_iterator<iterator> reverse_iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;

    // User-provided, so that a value-initialised vector (VecCard()) does not zero its storage.
    CFixedVector() {}
    explicit CFixedVector(size_type n) { resize(n); }
    CFixedVector(size_type n, const T &value) { assign(n, value); }
    // The iterator_category default removes this overload for plain numbers. Without it
    // CFixedVector<int, 8>(5, 0) would match here with It = int, a better match than the
    // count-and-value constructor.
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    CFixedVector(It first, It last)
    {
        assign(first, last);
    }
    CFixedVector(std::initializer_list<T> list) { assign(list.begin(), list.end()); }
    CFixedVector(const CFixedVector &o) { CopyFrom(o); }
    CFixedVector &operator=(const CFixedVector &o)
    {
        // Without this test a self-assignment would set its own count to 0 and then copy nothing,
        // losing the elements.
        if (this != &o) {
            m_n = 0;
            CopyFrom(o);
        }
        return *this;
    }
    CFixedVector &operator=(std::initializer_list<T> list)
    {
        assign(list.begin(), list.end());
        return *this;
    }

    iterator begin() { return data(); }
    iterator end() { return data() + m_n; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_n; }
    const_iterator cbegin() const { return data(); }
    const_iterator cend() const { return data() + m_n; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    size_type size() const { return m_n; }
    bool empty() const { return m_n == 0; }
    static constexpr size_type capacity() { return N; }
    static constexpr size_type max_size() { return N; }
    // The storage is part of the object, so there is nothing to reserve or give back; a request
    // above N is not refused here but when elements are added.
    void reserve(size_type) {}
    void shrink_to_fit() {}

    T *data() { return std::launder(reinterpret_cast<T *>(m_store)); }
    const T *data() const { return std::launder(reinterpret_cast<const T *>(m_store)); }
    // Unchecked, as in std::vector: i must be below size(). at() is the checked form.
    T &operator[](size_type i) { return data()[i]; }
    const T &operator[](size_type i) const { return data()[i]; }
    T &at(size_type i)
    {
        if (i >= m_n)
            zarn::FixedVectorOutOfRange(i, m_n);
        return data()[i];
    }
    const T &at(size_type i) const
    {
        if (i >= m_n)
            zarn::FixedVectorOutOfRange(i, m_n);
        return data()[i];
    }
    // front(), back() and pop_back() need a non-empty vector, as in std::vector.
    T &front() { return data()[0]; }
    const T &front() const { return data()[0]; }
    T &back() { return data()[m_n - 1]; }
    const T &back() const { return data()[m_n - 1]; }

    void clear() { m_n = 0; }
    void push_back(const T &value)
    {
        // Adding at the end never moves the existing elements, so `value` may be one of them, and
        // pointers to them stay valid.
        Room(1);
        new (data() + m_n) T(value);
        ++m_n;
    }
    template <class... Args>
    T &emplace_back(Args &&...args)
    {
        Room(1);
        T *p = new (data() + m_n) T(static_cast<Args &&>(args)...);
        ++m_n;
        return *p;
    }
    void pop_back() { --m_n; }

    // New elements are copies of a value-initialised T: zeros for the integer types.
    void resize(size_type n) { resize(n, T()); }
    void resize(size_type n, const T &value)
    {
        if (n > N)
            zarn::FixedVectorFull(N);
        // Runs only when growing: from 3 to 5 it makes slots 3 and 4. When shrinking, the loop is
        // skipped and the count alone drops.
        for (size_type i = m_n; i < n; ++i)
            new (data() + i) T(value);
        m_n = static_cast<unsigned>(n);
    }
    void assign(size_type n, const T &value)
    {
        // With the count at 0, resize() writes all n slots; otherwise the old elements would keep
        // their values.
        m_n = 0;
        resize(n, value);
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void assign(It first, It last)
    {
        // The source may lie inside this vector: copy forwards over the front.
        size_type i = 0;
        // Each slot is read before or while it is written when the source starts at or after the
        // front: assigning elements 2 to 4 of five puts them in slots 0 to 2 and leaves a size of
        // 3.
        for (; first != last; ++first, ++i) {
            if (i >= N)
                zarn::FixedVectorFull(N);
            new (data() + i) T(*first);
        }
        m_n = static_cast<unsigned>(i);
    }

    iterator insert(const_iterator pos, const T &value) { return insert(pos, size_type(1), value); }
    iterator insert(const_iterator pos, size_type n, const T &value)
    {
        const size_type at = static_cast<size_type>(pos - begin());
        // `value` may refer to an element that OpenGap() is about to move, so it is copied first.
        const T copy = value;
        Room(n);
        OpenGap(at, n);
        for (size_type i = 0; i < n; ++i)
            new (data() + at + i) T(copy);
        return begin() + at;
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    iterator insert(const_iterator pos, It first, It last)
    {
        const size_type at = static_cast<size_type>(pos - begin());
        // The range is walked once to count and again to copy, so the iterators must allow a
        // second pass; a single-pass input iterator would be used up here.
        const size_type n = static_cast<size_type>(std::distance(first, last));
        Room(n);
        // A source inside this vector is copied out first.
        if (n > 0 && IsInside(&*first)) {
            // Opening the gap would shift or overwrite part of such a source. N slots are enough,
            // as Room() has already held n to the free space; T needs a default constructor for
            // this.
            T tmp[N];
            std::copy(first, last, tmp);
            OpenGap(at, n);
            for (size_type i = 0; i < n; ++i)
                new (data() + at + i) T(tmp[i]);
        } else {
            OpenGap(at, n);
            for (size_type i = 0; i < n; ++i, ++first)
                new (data() + at + i) T(*first);
        }
        return begin() + at;
    }
    iterator insert(const_iterator pos, std::initializer_list<T> list) { return insert(pos, list.begin(), list.end()); }

    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        const size_type at = static_cast<size_type>(first - begin());
        const size_type n = static_cast<size_type>(last - first);
        // Closes the hole by moving the tail down: erasing [1, 3) of five elements moves 3 and 4
        // to slots 1 and 2 and leaves a size of 3. An empty range changes nothing.
        std::move(begin() + at + n, end(), begin() + at);
        m_n -= static_cast<unsigned>(n);
        return begin() + at;
    }

    // Swaps through three copies, since there is no heap block to exchange; the cost grows with
    // the elements held.
    void swap(CFixedVector &o)
    {
        CFixedVector tmp(o);
        o = *this;
        *this = tmp;
    }

    friend bool operator==(const CFixedVector &a, const CFixedVector &b)
    {
        // Equal sizes are needed first: both comparisons below read as many elements from b as a
        // holds.
        if (a.m_n != b.m_n)
            return false;
        // Elements whose bytes are their value compare as bytes.
        if (SBytewiseEqual<T>::value)
            return std::memcmp(a.m_store, b.m_store, a.m_n * sizeof(T)) == 0;
        return std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const CFixedVector &a, const CFixedVector &b) { return !(a == b); }
    friend bool operator<(const CFixedVector &a, const CFixedVector &b)
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }
    // These three are built on operator<, so T needs no other ordering operator.
    friend bool operator>(const CFixedVector &a, const CFixedVector &b) { return b < a; }
    friend bool operator<=(const CFixedVector &a, const CFixedVector &b) { return !(b < a); }
    friend bool operator>=(const CFixedVector &a, const CFixedVector &b) { return !(a < b); }

private:
    void Room(size_type n) const
    {
        // Subtracting cannot wrap, as m_n never exceeds N, while m_n + n could for a huge n. With
        // N = 20 and 18 elements, n = 3 exceeds the 2 free slots and stops the program.
        if (n > N - m_n)
            zarn::FixedVectorFull(N);
    }
    // Moves [at, size) up by n and grows the size by n; the gap is left for the caller to fill.
    void OpenGap(size_type at, size_type n)
    {
        // Works from the last element down, so that none is overwritten before it is moved: with
        // size 5, at = 2 and n = 2, elements 4, 3, 2 go to slots 6, 5, 4. Room(n) must have passed
        // before.
        T *d = data();
        for (size_type i = m_n; i > at; --i)
            new (d + i - 1 + n) T(d[i - 1]);
        m_n += static_cast<unsigned>(n);
    }
    bool IsInside(const T *p) const
    {
        // Tests against the whole storage, not just the part in use. std::less gives a total order
        // even for pointers into unrelated objects, where the plain < does not.
        return !std::less<const T *>()(p, data()) && std::less<const T *>()(p, data() + N);
    }
    void CopyFrom(const CFixedVector &o)
    {
        // The last test keeps the 64 bytes inside both stores. With 4-byte elements, N = 20 (80
        // bytes) takes this path for up to 16 elements, while N = 13 (52 bytes) goes one by one.
        if (std::is_trivially_copyable<T>::value && o.m_n * sizeof(T) <= kShortBytes && kShortBytes <= sizeof m_store) {
            // A short vector is copied as one fixed block (the unused part of it too): a few moves.
            std::memcpy(m_store, o.m_store, kShortBytes);
            m_n = o.m_n;
            return;
        }
        const T *s = o.data();
        T *d = data();
        for (size_type i = 0; i < o.m_n; ++i)
            new (d + i) T(s[i]);
        m_n = o.m_n;
    }

    static constexpr std::size_t kShortBytes = 64;

    unsigned m_n = 0;
    // Raw bytes, so that no T is constructed before it is added; alignas makes them fit for T.
    alignas(T) unsigned char m_store[N * sizeof(T)];
};

template <class T, std::size_t N>
void swap(CFixedVector<T, N> &a, CFixedVector<T, N> &b)
{
    a.swap(b);
}

#endif
