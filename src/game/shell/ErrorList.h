#pragma once

#include <string>
#include <string_view>

// The translation of the Korean texts that are written in the code.
class ErrorList
{
public:
    // The text in the selected language, or unchanged when PTXT has no row for it.
    static std::string GetErrorText(std::string_view text);
};
