#pragma once

#include <optional>
#include <string>
#include <string_view>

// The standard alphabet with "=" padding and no line breaks.
namespace Base64
{
std::string Encode(std::string_view bytes);
std::optional<std::string> Decode(std::string_view text);
}

// AES-256 in CBC mode with PKCS7 padding, written as Base64.
struct Cipher
{
    static constexpr size_t KeySize = 32;
    static constexpr size_t VectorSize = 16;

    std::string key;
    std::string vector;

    static Cipher Fresh();
    // From TESSBROOK_KEY and TESSBROOK_IV. Throws, saying what is wrong, when one is missing or of the wrong length.
    static Cipher FromEnvironment();

    // Throws when the key or the vector has the wrong length.
    std::string Encrypt(std::string_view plain) const;
    std::optional<std::string> Decrypt(std::string_view text) const;
};
