/*
 * Turns a text of timed keys into a curve and reads eased values off it, holding the first and
 * last values outside the keyed span.
 */
#include "engine/animation/Curve.h"

#include "engine/core/Strings.h"
#include "engine/scene/Binding.h"

#include <stdexcept>

Curve Curve::Parse(std::string_view text)
{
    Curve curve;
    for (std::string_view key : Words(text))
    {
        const size_t colon = key.find(':');
        float time = 0, value = 0;
        if (colon != key.npos)
            ReadValue(key.substr(0, colon), time);
        ReadValue(colon == key.npos ? key : key.substr(colon + 1), value);
        // Keyed divides by the span between neighbours, so equal times are refused too. A key
        // without a colon takes time 0, so "3 4" throws at the second.
        if (!curve.m_keys.empty() && time <= curve.m_keys.back().first)
            throw std::runtime_error("the keys of \"" + std::string(text) + "\" are out of order");
        curve.m_keys.emplace_back(time, value);
    }
    return curve;
}

float Curve::Keyed(float time) const
{
    if (time <= m_keys.front().first)
        return m_keys.front().second;
    for (size_t i = 1; i < m_keys.size(); ++i)
    {
        const auto [end, to] = m_keys[i];
        if (time >= end)
            continue;
        const auto [start, from] = m_keys[i - 1];
        const float t = (time - start) / (end - start);
        // Flat at both keys: t = 0.25 gives 0.15625 of the way.
        return Lerp(from, to, t * t * (3 - 2 * t));
    }
    return m_keys.back().second;
}

void ReadValue(std::string_view text, Curve& value)
{
    value = Curve::Parse(text);
}
