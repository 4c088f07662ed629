/*
 * Builds turned transforms, inverts transforms and reads colours from hexadecimal text.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <charconv>
#include <numbers>

Affine Affine::Turned(Vec2 position, float degrees, Vec2 scale)
{
    const float angle = degrees * std::numbers::pi_v<float> / 180, sin = std::sin(angle), cos = std::cos(angle);
    return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
}

Affine Affine::Inverse() const
{
    const float det = a * d - b * c;
    // The determinant is the factor by which areas grow, and dividing by one near 0 would blow up.
    // A very small scale counts as flat too: 1e-7 both ways gives 1e-14.
    if (std::abs(det) < 1e-12f)
        return {0, 0, 0, 0, 0, 0};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

std::optional<Color> Color::FromText(std::string_view text)
{
    text.remove_prefix(text.starts_with('#'));
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 6 && text.size() != 8) || std::from_chars(text.data(), end, value, 16).ptr != end)
        return std::nullopt;
    // With eight digits the opacity is the low byte: ff000080 gives 128/255.
    return text.size() == 6 ? Hex(value) : Hex(value >> 8, float(value & 255) / 255);
}
