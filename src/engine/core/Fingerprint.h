#pragma once

#include "engine/core/Geometry.h"

#include <cstring>
#include <string_view>
#include <type_traits>

// Sums up a state in 64 bits, so that a frame can tell cheaply whether something is as it was in the last one. Values
// count by their bits: 0 and -0 differ, which only costs a redo.
class Fingerprint
{
public:
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> Fingerprint& operator<<(T value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        Mix(bits);
        return *this;
    }
    Fingerprint& operator<<(std::string_view text)
    {
        Mix(text.size());
        for (size_t at = 0; at < text.size(); at += 8)
        {
            uint64_t bits = 0;
            std::memcpy(&bits, text.data() + at, std::min<size_t>(8, text.size() - at));
            Mix(bits);
        }
        return *this;
    }
    // Two numbers of 32 bits go in one step: each step keeps all that it is given, so no two states that differ in one
    // of them sum up alike.
    Fingerprint& operator<<(Vec2 v) { return Pair(v.x, v.y); }
    Fingerprint& operator<<(Vec3 v) { return Pair(v.x, v.y) << v.z; }
    Fingerprint& operator<<(const Rect& r) { return Pair(r.x, r.y).Pair(r.w, r.h); }
    Fingerprint& operator<<(const Color& c) { return Pair(c.r, c.g).Pair(c.b, c.a); }
    Fingerprint& operator<<(const Affine& m) { return Pair(m.a, m.b).Pair(m.c, m.d).Pair(m.tx, m.ty); }
    Fingerprint& Pair(float low, float high)
    {
        uint32_t words[2];
        std::memcpy(&words[0], &low, 4);
        std::memcpy(&words[1], &high, 4);
        Mix(uint64_t(words[1]) << 32 | words[0]);
        return *this;
    }

    uint64_t Value() const
    {
        uint64_t h = m_state;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53;
        return h ^ h >> 33;
    }

private:
    void Mix(uint64_t bits)
    {
        m_state = (m_state ^ bits) * 0xff51afd7ed558ccd;
        m_state ^= m_state >> 32;
        m_state += 0x9e3779b97f4a7c15;
    }

    uint64_t m_state = 0x243f6a8885a308d3;
};
