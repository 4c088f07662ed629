#include "platform/Secrets.h"

#include <cstring>
#include <openssl/rand.h>
#include <stdexcept>

Secrets::Secrets(std::optional<int64_t> seed)
{
    if (seed)
        m_seeded.emplace(*seed);
}

std::string Secrets::Bytes(size_t count)
{
    std::string bytes(count, '\0');
    if (m_seeded)
    {
        for (char& byte : bytes)
            byte = char(m_seeded->Range(0, 256));
    }
    else if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
        throw std::runtime_error("the system gives no random bytes");
    return bytes;
}

std::string Secrets::Hex(size_t digits)
{
    std::string text = Bytes(digits);
    for (char& digit : text)
        digit = "0123456789abcdef"[digit & 15];
    return text;
}

int Secrets::Number(int min, int max)
{
    uint64_t bits;
    std::memcpy(&bits, Bytes(sizeof bits).data(), sizeof bits);
    return int(min + int64_t(bits % uint64_t(int64_t(max) - min)));
}
