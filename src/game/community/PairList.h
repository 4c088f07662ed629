#pragma once

#include "engine/core/Strings.h"

#include <string_view>
#include <utility>
#include <vector>

// The pairs of a saved list written as "a,b|c,d": pieces of fewer than two characters, and pieces that are not two
// parts, are passed over.
inline std::vector<std::pair<std::string_view, std::string_view>> ReadPairList(std::string_view text)
{
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    for (const std::string_view piece : Split(text, '|'))
    {
        if (piece.size() < 2)
            continue;
        const std::vector<std::string_view> parts = Split(piece, ',');
        if (parts.size() == 2)
            pairs.emplace_back(parts[0], parts[1]);
    }
    return pairs;
}
