/*
 * Writes a secret as one line: a fresh vector in hex, then the encrypted mark and secret.
 * Unprotect cuts the line at the same place and checks the mark. Both need the DeviceKey file;
 * once it is lost, earlier lines cannot be read.
 */
#include "platform/KeyStore.h"

#include "platform/Cipher.h"
#include "platform/Files.h"
#include "platform/Secrets.h"

namespace
{
// Padding alone would take one foreign line in 256 for ours.
constexpr std::string_view Mark = "tessbrook:";

Cipher DeviceCipher(std::string_view vector)
{
    std::string key = Files::ReadOrCreate("DeviceKey", Secrets().Bytes(Cipher::KeySize));
    key.resize(Cipher::KeySize);
    return {key, std::string(vector)};
}
}

std::string KeyStore::Protect(std::string_view secret)
{
    const std::string vector = Secrets().Hex(Cipher::VectorSize);
    return vector + DeviceCipher(vector).Encrypt(std::string(Mark).append(secret));
}

std::optional<std::string> KeyStore::Unprotect(std::string_view line)
{
    // A vector alone holds no secret, and on a shorter line the second substr would throw.
    if (line.size() <= Cipher::VectorSize)
        return std::nullopt;
    const auto plain = DeviceCipher(line.substr(0, Cipher::VectorSize)).Decrypt(line.substr(Cipher::VectorSize));
    if (!plain || !plain->starts_with(Mark))
        return std::nullopt;
    return plain->substr(Mark.size());
}
