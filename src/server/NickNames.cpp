#include "server/NickNames.h"

#include "engine/core/Strings.h"

namespace
{
bool IsForbidden(char32_t c)
{
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool invisible = (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069);
    return control || invisible || std::u32string_view(U"&`,|[\uFFFD").find(c) != std::u32string_view::npos;
}
}

std::string NickNames::Clean(std::string_view name, size_t length)
{
    std::u32string letters = DecodeUtf8(Trim(name));
    std::erase_if(letters, IsForbidden);
    return std::string(Trim(EncodeUtf8(letters.substr(0, length))));
}

bool NickNames::IsValid(std::string_view name)
{
    return !name.empty() && Clean(name) == name;
}
