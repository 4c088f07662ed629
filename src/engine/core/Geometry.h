#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

// A point or step in the plane. In the scene x runs right and y runs up.
struct Vec2
{
    float x = 0, y = 0;

    Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    Vec2 operator*(float f) const { return {x * f, y * f}; }
    Vec2 operator/(float f) const { return {x / f, y / f}; }
    Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const { return Length() > 1e-5f ? *this / Length() : Vec2{}; }
};

// A position or scale. Nothing is drawn differently for its z.
struct Vec3
{
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vec3 operator*(float f) const { return {x * f, y * f, z * f}; }
    Vec3 operator/(float f) const { return {x / f, y / f, z / f}; }
    Vec3& operator+=(Vec3 v) { return *this = *this + v; }
    Vec3& operator-=(Vec3 v) { return *this = *this - v; }
    bool operator==(const Vec3&) const = default;
    Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const { return Length() > 1e-5f ? *this / Length() : Vec3{}; }
};

// The distance in x and y only.
inline float Distance(Vec3 a, Vec3 b)
{
    return (a.XY() - b.XY()).Length();
}

template <class T>
T Lerp(T from, T to, float t)
{
    return from + (to - from) * t;
}

// An upright rectangle from its least corner.
struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;

    static Rect Centred(Vec2 size) { return {-size.x / 2, -size.y / 2, size.x, size.y}; }
    bool operator==(const Rect&) const = default;
    Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
    bool Empty() const { return !(w > 0 && h > 0); }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Rect Grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    Rect Intersection(const Rect& other) const
    {
        const float left = std::max(x, other.x), low = std::max(y, other.y);
        return {left, low, std::max(0.f, std::min(x + w, other.x + other.w) - left),
                std::max(0.f, std::min(y + h, other.y + other.h) - low)};
    }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales, then turns anticlockwise, then moves.
    static Affine From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1})
    {
        if (degrees == 0)
            return {scale.x, 0, 0, scale.y, position.x, position.y};
        return Turned(position, degrees, scale);
    }
    // As From, for an angle other than 0.
    static Affine Turned(Vec2 position, float degrees, Vec2 scale);
    bool operator==(const Affine&) const = default;
    Vec2 operator*(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The right side applies first.
    Affine operator*(const Affine& m) const
    {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    // A flat transform gives one that maps everything to the origin.
    Affine Inverse() const;
    Rect Bounds(const Rect& rect) const
    {
        const Vec2 centre = *this * rect.Centre();
        const float w = std::abs(a * rect.w) + std::abs(c * rect.h), h = std::abs(b * rect.w) + std::abs(d * rect.h);
        return {centre.x - w / 2, centre.y - h / 2, w, h};
    }
};

// Red, green, blue and opacity, each from 0 to 1.
struct Color
{
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color Hex(uint32_t rgb, float alpha = 1)
    {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    // "RRGGBB" or "RRGGBBAA", with or without "#".
    static std::optional<Color> FromText(std::string_view text);
    bool operator==(const Color&) const = default;
    Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    Color Mixed(Color c, float t) const { return {Lerp(r, c.r, t), Lerp(g, c.g, t), Lerp(b, c.b, t), Lerp(a, c.a, t)}; }
};
