/*
 * Builds each value from Bytes, which draws on the seeded generator or on the system's. A seeded
 * run repeats as long as its calls do, since they share one sequence.
 */
#include "platform/Secrets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/random.h>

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
    else
    {
        // The system's generator, which blocks only until it has been seeded once after boot.
        for (size_t at = 0; at < count;)
        {
            // May give fewer bytes than asked, or none when interrupted, so the loop goes on from
            // what it has.
            const ssize_t got = getrandom(bytes.data() + at, count - at, 0);
            if (got < 0 && errno != EINTR)
                throw std::runtime_error("the system gives no random bytes");
            at += size_t(std::max<ssize_t>(got, 0));
        }
    }
    return bytes;
}

std::string Secrets::Hex(size_t digits)
{
    std::string text = Bytes(digits);
    // One byte for each digit, of which the low four bits count: 0xA7 gives "7".
    for (char& digit : text)
        digit = "0123456789abcdef"[digit & 15];
    return text;
}

int Secrets::Number(int min, int max)
{
    uint64_t bits;
    std::memcpy(&bits, Bytes(sizeof bits).data(), sizeof bits);
    // Min must be below max. For 5 and 10 the remainder is 0 to 4 and the result 5 to 9. The
    // 64-bit difference cannot overflow, however far apart the limits are.
    return int(min + int64_t(bits % uint64_t(int64_t(max) - min)));
}
