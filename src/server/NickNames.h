#pragma once

#include <string>
#include <string_view>

// Names travel unescaped inside records and lists and are drawn by other players, so they are kept plain.
namespace NickNames
{
constexpr size_t MaxLength = 12;

// The name without separators, markup, control characters and outer blanks, cut to the length.
std::string Clean(std::string_view name, size_t length = MaxLength);
bool IsValid(std::string_view name);
}
