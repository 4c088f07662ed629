#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

// A growable array in 16 bytes rather than 24: a pointer and two 32-bit counts. Every node of the scene holds two of
// these, for its children and its components, and most hold a handful of entries, so the saving adds up across a
// scene while the contiguous storage keeps the walks as they were. Growth doubles, as a vector's does.
//
// A single entry no larger than a pointer is held in the pointer's place, with no block of its own: most nodes have
// one component, and many one child, and a walk that meets such a node then finds the entry on the node's own lines
// rather than waiting for another line from memory. As with a vector, every growth moves the entries.
template <class T>
class SlimVector
{
    static constexpr bool InPlace = sizeof(T) <= sizeof(T*) && alignof(T) <= alignof(T*);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SlimVector() = default;
    SlimVector(const SlimVector&) = delete;
    SlimVector& operator=(const SlimVector&) = delete;
    ~SlimVector()
    {
        clear();
        if (Apart())
            ::operator delete(m_data);
    }

    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T* data() { return Apart() ? m_data : reinterpret_cast<T*>(m_one); }
    const T* data() const { return Apart() ? m_data : reinterpret_cast<const T*>(m_one); }
    // Whether the entries lie in a block of their own, rather than within the list itself.
    bool Apart() const { return !InPlace || m_capacity > 1; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    const T& at(size_t i) const
    {
        if (i >= m_size)
            throw std::out_of_range("SlimVector::at");
        return data()[i];
    }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[m_size - 1]; }
    const T& back() const { return data()[m_size - 1]; }

    template <class... A>
    T& emplace_back(A&&... args)
    {
        if (m_size == m_capacity)
            Grow(m_capacity ? m_capacity * 2 : 1);
        T* made = new (data() + m_size) T(std::forward<A>(args)...);
        ++m_size;
        return *made;
    }
    void push_back(T value) { emplace_back(std::move(value)); }

    // Keeps the order of what stays.
    iterator erase(const_iterator first, const_iterator last)
    {
        T* from = data() + (first - data());
        T* to = data() + (last - data());
        T* newEnd = std::move(to, end(), from);
        std::destroy(newEnd, end());
        m_size -= static_cast<uint32_t>(to - from);
        return from;
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    void clear()
    {
        std::destroy(begin(), end());
        m_size = 0;
    }

    // Equal to any range that holds the same entries in the same order.
    template <class Range>
    requires requires(const Range& other) { std::begin(other), std::end(other); }
    friend bool operator==(const SlimVector& list, const Range& other)
    {
        return std::equal(list.begin(), list.end(), std::begin(other), std::end(other));
    }

private:
    void Grow(uint32_t capacity)
    {
        if (InPlace && capacity <= 1)
        {
            m_capacity = capacity;
            return;
        }
        T* grown = static_cast<T*>(::operator new(sizeof(T) * capacity));
        std::uninitialized_move(begin(), end(), grown);
        std::destroy(begin(), end());
        if (Apart())
            ::operator delete(m_data);
        m_data = grown;
        m_capacity = capacity;
    }

    // The block of the entries when they lie apart, or else room for the one entry.
    union {
        T* m_data = nullptr;
        unsigned char m_one[sizeof(T*)];
    };
    uint32_t m_size = 0, m_capacity = 0;
};
