#include "platform/Cipher.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "platform/Secrets.h"

#include <cstdlib>
#include <memory>
#include <openssl/evp.h>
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

std::optional<std::string> RunAes(const Cipher& cipher, std::string_view input, bool encrypt)
{
    if (cipher.key.size() != Cipher::KeySize || cipher.vector.size() != Cipher::VectorSize)
        return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0, tail = 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(cipher.key), In(cipher.vector), encrypt) != 1 ||
        EVP_CipherUpdate(context.get(), Out(output), &body, In(input), int(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail) != 1)
        return std::nullopt;
    output.resize(size_t(body + tail));
    return output;
}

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
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(size_t(EVP_EncodeBlock(Out(text), In(bytes), int(bytes.size()))));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
        return "";
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    if (text.size() % 4 != 0 || text.find('=') < text.size() - padding)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(text), int(text.size())) != int(bytes.size()))
        return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

Cipher Cipher::Fresh()
{
    Secrets secrets;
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
    const auto bytes = RunAes(*this, plain, true);
    if (!bytes)
        throw std::runtime_error("the cipher needs a key of 32 bytes and a vector of 16");
    return Base64::Encode(*bytes);
}

std::optional<std::string> Cipher::Decrypt(std::string_view text) const
{
    const auto bytes = Base64::Decode(text);
    return bytes ? RunAes(*this, *bytes, false) : std::nullopt;
}
