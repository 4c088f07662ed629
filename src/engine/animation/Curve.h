#pragma once

#include <string_view>
#include <utility>
#include <vector>

// A value over a time from 0 to 1, eased between its keys.
class Curve
{
public:
    // Reads "time:value time:value …" in rising order, or one constant. Throws on anything else.
    static Curve Parse(std::string_view text);

    // A curve without keys gives the fallback. Most of a rig's curves have none, and a pose asks for each.
    float At(float time, float fallback) const { return m_keys.empty() ? fallback : Keyed(time); }
    bool HasKeys() const { return !m_keys.empty(); }

private:
    float Keyed(float time) const;

    std::vector<std::pair<float, float>> m_keys;
};

void ReadValue(std::string_view text, Curve& value);
