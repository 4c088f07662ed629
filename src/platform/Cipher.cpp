/*
 * Turns text into encrypted Base64 and back. Encrypt pads and codes the bytes with RunAes, then
 * spells them as letters; Decrypt takes the same steps in reverse and returns nothing when either
 * refuses the input. The key and the vector are plain strings, either freshly drawn or read from
 * the environment, and RunAes checks their lengths on each run before using them.
 */
#include "platform/Cipher.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "platform/Aes.h"
#include "platform/Secrets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace
{
const unsigned char* In(std::string_view bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// CBC: each block is added to the last one written before it is coded, the first to the vector. The message is padded
// to whole blocks with as many bytes as it lacks, each holding that count, a whole block of them when none is lacking.
std::optional<std::string> RunAes(const Cipher& cipher, std::string_view input, bool encrypt)
{
    if (cipher.key.size() != Cipher::KeySize || cipher.vector.size() != Cipher::VectorSize)
        return std::nullopt;
    constexpr size_t Size = Aes256::BlockSize;
    // Padding makes even an empty message one block long, so coded input is never empty and always
    // whole blocks.
    if (!encrypt && (input.empty() || input.size() % Size != 0))
        return std::nullopt;
    const Aes256 aes(In(cipher.key));
    Aes256::Block chain;
    std::copy_n(In(cipher.vector), Size, chain.begin());
    // Coding rounds up to the next whole block and always adds at least one byte: 0 bytes become
    // 16, 15 become 16, and 16 become 32. Decoding starts at full size and is cut at the end.
    std::string output(encrypt ? (input.size() / Size + 1) * Size : input.size(), '\0');
    unsigned char* out = Out(output);
    for (size_t at = 0; at < output.size(); at += Size)
    {
        Aes256::Block block;
        if (encrypt)
        {
            // The inner minimum keeps the subtraction from wrapping below zero. For 20 bytes, the
            // second block takes the 4 that are left and 12 bytes of value 12; for 16 bytes, it
            // takes none and is all padding.
            const size_t left = std::min(input.size() - std::min(at, input.size()), Size);
            std::copy_n(In(input) + at, left, block.begin());
            std::fill(block.begin() + left, block.end(), uint8_t(Size - left));
            for (size_t i = 0; i < Size; ++i)
                block[i] ^= chain[i];
            chain = aes.Encrypt(block);
            std::copy(chain.begin(), chain.end(), out + at);
        }
        else
        {
            std::copy_n(In(input) + at, Size, block.begin());
            const Aes256::Block plain = aes.Decrypt(block);
            for (size_t i = 0; i < Size; ++i)
                out[at + i] = plain[i] ^ chain[i];
            // The next block was chained to this coded block, not to its plain text, so the coded
            // one is kept.
            chain = block;
        }
    }
    if (!encrypt)
    {
        // Only what this wrote reads back: a count from 1 to a whole block, held by every byte of the padding.
        const uint8_t padding = uint8_t(output.back());
        // The range is checked before the iterator arithmetic, so the scan stays within the last
        // block. The output has at least one block here because empty input was refused above.
        if (padding == 0 || padding > Size ||
            !std::all_of(output.end() - padding, output.end(), [&](char byte) { return uint8_t(byte) == padding; }))
            return std::nullopt;
        output.resize(output.size() - padding);
    }
    return output;
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Real values stop at 63, so a marker with its top two bits set can be told apart by those bits
// alone.
constexpr unsigned char NotBase64 = 0xFF;
// The value of each letter, and NotBase64 for anything else.
constexpr auto Values = [] {
    std::array<unsigned char, 256> values{};
    values.fill(NotBase64);
    for (unsigned char value = 0; value < 64; ++value)
        values[static_cast<unsigned char>(Alphabet[value])] = value;
    return values;
}();

// Reads a required environment variable, counted in bytes and taken as it stands, without
// trimming. Both failures throw with the variable's name and the expected size, never its value.
std::string Setting(const char* name, size_t size)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(
            Format("{0} is not set: it must hold the {1} bytes that the server and its players share", name, size));
    const std::string text = value;
    if (text.size() != size)
        throw std::runtime_error(Format("{0} must be {1} bytes long, not {2}", name, size, text.size()));
    return text;
}
}

std::string Base64::Encode(std::string_view bytes)
{
    // Four letters for every three bytes begun: 3 bytes give 4 letters, 4 bytes give 8.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    const unsigned char* in = In(bytes);
    char* out = text.data();
    size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3, out += 4)
    {
        const uint32_t three = uint32_t(in[at]) << 16 | uint32_t(in[at + 1]) << 8 | in[at + 2];
        out[0] = Alphabet[three >> 18];
        out[1] = Alphabet[three >> 12 & 63];
        out[2] = Alphabet[three >> 6 & 63];
        out[3] = Alphabet[three & 63];
    }
    // One byte left gives two letters and "==", two give three letters and "=". The byte 0x41
    // becomes 0x410000, whose top two groups of six bits are both 16, so it is written "QQ==".
    if (const size_t left = bytes.size() - at; left > 0)
    {
        const uint32_t three = uint32_t(in[at]) << 16 | (left == 2 ? uint32_t(in[at + 1]) << 8 : 0);
        out[0] = Alphabet[three >> 18];
        out[1] = Alphabet[three >> 12 & 63];
        out[2] = left == 2 ? Alphabet[three >> 6 & 63] : '=';
        out[3] = '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    text = Trim(text);
    // Empty text is a valid encoding of no bytes; returning here also protects the code below,
    // which takes the last four letters.
    if (text.empty())
        return "";
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const unsigned char* in = In(text);
    unsigned char* out = Out(bytes);
    const auto quad = [&](const unsigned char* letters) {
        const unsigned char a = Values[letters[0]], b = Values[letters[1]], c = Values[letters[2]],
                            d = Values[letters[3]];
        // ORing the four values tests them at once: valid ones leave the top two bits clear, while
        // a single NotBase64 sets them.
        if (((a | b | c | d) & 0xC0) != 0)
            return false;
        const uint32_t three = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | d;
        out[0] = static_cast<unsigned char>(three >> 16);
        out[1] = static_cast<unsigned char>(three >> 8);
        out[2] = static_cast<unsigned char>(three);
        out += 3;
        return true;
    };
    // Stops before the last group, which may hold padding and is handled on its own.
    for (size_t at = 0; at + 4 < text.size(); at += 4)
    {
        if (!quad(in + at))
            return std::nullopt;
    }
    // The padding reads as the letter of 0, and only there: anywhere else, "=" is no letter.
    unsigned char last[4];
    std::copy_n(in + text.size() - 4, 4, last);
    std::fill(last + 4 - padding, last + 4, 'A');
    if (!quad(last))
        return std::nullopt;
    // The replaced letters produced filler bytes: "QQ==" is decoded as three bytes and only the
    // first is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

Cipher Cipher::Fresh()
{
    Secrets secrets;
    // Braces evaluate from left to right, so the key is drawn before the vector.
    return {secrets.Bytes(KeySize), secrets.Bytes(VectorSize)};
}

Cipher Cipher::FromEnvironment()
{
    Cipher cipher;
    cipher.key = Setting("TESSBROOK_KEY", KeySize);
    cipher.vector = Setting("TESSBROOK_IV", VectorSize);
    return cipher;
}

std::string Cipher::Encrypt(std::string_view plain) const
{
    // When coding, RunAes returns nothing only for a wrong key or vector length, so the message
    // names the one possible cause.
    const auto bytes = RunAes(*this, plain, true);
    if (!bytes)
        throw std::runtime_error("the cipher needs a key of 32 bytes and a vector of 16");
    return Base64::Encode(*bytes);
}

// Empty text decodes to no bytes, which RunAes refuses, so it gives nothing rather than an empty
// string.
std::optional<std::string> Cipher::Decrypt(std::string_view text) const
{
    const auto bytes = Base64::Decode(text);
    return bytes ? RunAes(*this, *bytes, false) : std::nullopt;
}
