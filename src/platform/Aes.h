#pragma once

#include <array>
#include <cstdint>

// AES with a 256-bit key, one block of 16 bytes at a time. Where the processor has AES instructions they do the
// rounds, which take the same time whatever the bytes; elsewhere the rounds are computed byte by byte.
class Aes256
{
public:
    static constexpr int KeySize = 32, BlockSize = 16;
    using Block = std::array<uint8_t, BlockSize>;

    // The processor's instructions are used where it has them, unless `hardware` is false.
    explicit Aes256(const uint8_t* key, bool hardware = true);

    Block Encrypt(const Block& plain) const;
    Block Decrypt(const Block& coded) const;

private:
    static constexpr int Rounds = 14;

    // The round keys, each as the 16 bytes that are added to the state.
    std::array<Block, Rounds + 1> m_keys;
    bool m_hardware;
};
