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
template <class T>
class SlimVector
{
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
        ::operator delete(m_data);
    }

    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    const T& at(size_t i) const
    {
        if (i >= m_size)
            throw std::out_of_range("SlimVector::at");
        return m_data[i];
    }
    T& front() { return m_data[0]; }
    const T& front() const { return m_data[0]; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }

    template <class... A>
    T& emplace_back(A&&... args)
    {
        if (m_size == m_capacity)
            Grow(m_capacity ? m_capacity * 2 : 1);
        T* made = new (m_data + m_size) T(std::forward<A>(args)...);
        ++m_size;
        return *made;
    }
    void push_back(T value) { emplace_back(std::move(value)); }

    // Keeps the order of what stays.
    iterator erase(const_iterator first, const_iterator last)
    {
        T* from = m_data + (first - m_data);
        T* to = m_data + (last - m_data);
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
        T* grown = static_cast<T*>(::operator new(sizeof(T) * capacity));
        std::uninitialized_move(begin(), end(), grown);
        std::destroy(begin(), end());
        ::operator delete(m_data);
        m_data = grown;
        m_capacity = capacity;
    }

    T* m_data = nullptr;
    uint32_t m_size = 0, m_capacity = 0;
};
