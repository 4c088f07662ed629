/*
 * Codes and decodes single 16-byte blocks with AES-256. The constructor expands the key into 15
 * round keys and decides once whether the processor's instructions are used; Encrypt and Decrypt
 * then follow that choice. Both paths share the same round keys and give the same bytes, so a
 * block coded by one can be decoded by the other. The substitution boxes are computed at compile
 * time from the field arithmetic at the top.
 */
#include "platform/Aes.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
// Doubling in the field of 256 elements: a bit shifted out at the top is folded back as 0x1B, so
// 0x80 becomes 0x1B while 0x40 simply becomes 0x80.
constexpr uint8_t Times2(uint8_t byte)
{
    return uint8_t(byte << 1 ^ (byte & 0x80 ? 0x1B : 0));
}

constexpr uint8_t RotateLeft(uint8_t byte, int by)
{
    return uint8_t(byte << by | byte >> (8 - by));
}

// The substitution box, from its definition: each byte's inverse in the field, then the affine map. The walk takes p
// through every non-zero byte as the powers of 3, and q through their inverses.
constexpr std::array<uint8_t, 256> Substitution = [] {
    std::array<uint8_t, 256> box{};
    uint8_t p = 1, q = 1;
    do
    {
        // p ^ 2p is 3p. As 3 generates all 255 non-zero elements, p returns to 1 only after
        // visiting each of them once.
        p = uint8_t(p ^ Times2(p));
        // These steps divide q by 3, which keeps p times q equal to 1. On the first pass q goes 1,
        // 3, 0x0F, 0xFF, and the correction by 0x09 makes it 0xF6, the inverse of 3.
        q = uint8_t(q ^ q << 1);
        q = uint8_t(q ^ q << 2);
        q = uint8_t(q ^ q << 4);
        if (q & 0x80)
            q ^= 0x09;
        // For p = 3 and q = 0xF6 the rotations are 0xED, 0xDB, 0xB7 and 0x6F; together with q and
        // 0x63 they give 0x7B.
        box[p] = uint8_t(q ^ RotateLeft(q, 1) ^ RotateLeft(q, 2) ^ RotateLeft(q, 3) ^ RotateLeft(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the walk never reaches it, so its entry is the affine map of 0,
    // which is the constant alone.
    box[0] = 0x63;
    return box;
}();

// Substitution is a permutation, so this loop writes each entry exactly once: Substitution[3] is
// 0x7B, hence Inverse[0x7B] is 3.
constexpr std::array<uint8_t, 256> Inverse = [] {
    std::array<uint8_t, 256> box{};
    for (int byte = 0; byte < 256; ++byte)
        box[Substitution[byte]] = uint8_t(byte);
    return box;
}();

// The product of a byte by a small constant of the field, as a sum of doublings.
constexpr uint8_t Times(uint8_t byte, int factor)
{
    // Walks the bits of the factor from the lowest: 14 is 1110 in binary, so the product is 2, 4
    // and 8 times the byte, added by XOR.
    uint8_t product = 0;
    for (; factor; factor >>= 1, byte = Times2(byte))
        if (factor & 1)
            product ^= byte;
    return product;
}

using Block = Aes256::Block;

// XOR undoes itself, so the same function serves both directions.
void AddKey(Block& state, const Block& key)
{
    for (int i = 0; i < Aes256::BlockSize; ++i)
        state[i] ^= key[i];
}

// The state holds its bytes column by column; row r of it turns left by r columns as it is substituted.
void SubstituteAndShift(Block& state)
{
    // The copy is needed because bytes move between columns; working in place would read bytes
    // already replaced.
    const Block old = state;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            state[row + 4 * column] = Substitution[old[row + 4 * ((column + row) % 4)]];
}

// The exact reverse of SubstituteAndShift: the same index now picks the target instead of the
// source, and the inverse box is applied.
void UnshiftAndUnsubstitute(Block& state)
{
    const Block old = state;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            state[row + 4 * ((column + row) % 4)] = Inverse[old[row + 4 * column]];
}

void MixColumns(Block& state)
{
    for (int column = 0; column < 16; column += 4)
    {
        const uint8_t a = state[column], b = state[column + 1], c = state[column + 2], d = state[column + 3];
        // With the sum of all four, one doubling per byte is enough: a ^ all ^ 2(a ^ b) equals 2a
        // ^ 3b ^ c ^ d, the first row of the mixing matrix.
        const uint8_t all = a ^ b ^ c ^ d;
        state[column] = uint8_t(a ^ all ^ Times2(a ^ b));
        state[column + 1] = uint8_t(b ^ all ^ Times2(b ^ c));
        state[column + 2] = uint8_t(c ^ all ^ Times2(c ^ d));
        state[column + 3] = uint8_t(d ^ all ^ Times2(d ^ a));
    }
}

// Multiplies each column by the inverse matrix, whose rows are 14, 11, 13, 9 turned one place
// further each time. The column is read out first since each result needs all four old bytes.
void UnmixColumns(Block& state)
{
    for (int column = 0; column < 16; column += 4)
    {
        const uint8_t a = state[column], b = state[column + 1], c = state[column + 2], d = state[column + 3];
        state[column] = uint8_t(Times(a, 14) ^ Times(b, 11) ^ Times(c, 13) ^ Times(d, 9));
        state[column + 1] = uint8_t(Times(a, 9) ^ Times(b, 14) ^ Times(c, 11) ^ Times(d, 13));
        state[column + 2] = uint8_t(Times(a, 13) ^ Times(b, 9) ^ Times(c, 14) ^ Times(d, 11));
        state[column + 3] = uint8_t(Times(a, 11) ^ Times(b, 13) ^ Times(c, 9) ^ Times(d, 14));
    }
}

#if defined(__x86_64__)
#pragma GCC push_options
#pragma GCC target("aes,sse2")
// Must run only where HasAesInstructions is true, which m_hardware ensures. The loads are the
// unaligned kind because a Block is a byte array with no 16-byte alignment.
Block HardwareEncrypt(const std::array<Block, 15>& keys, const Block& plain)
{
    __m128i state = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(plain.data())),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys[0].data())));
    // Rounds 1 to 13 mix the columns; the last instruction leaves the mixing out, as the
    // byte-by-byte path does.
    for (size_t round = 1; round < keys.size() - 1; ++round)
        state = _mm_aesenc_si128(state, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys[round].data())));
    state = _mm_aesenclast_si128(state, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys.back().data())));
    Block coded;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(coded.data()), state);
    return coded;
}

// The instruction's rounds undo the mixing before adding the key, so the middle round keys are unmixed first.
Block HardwareDecrypt(const std::array<Block, 15>& keys, const Block& coded)
{
    __m128i state = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coded.data())),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys.back().data())));
    for (size_t round = keys.size() - 2; round > 0; --round)
        state = _mm_aesdec_si128(
            state, _mm_aesimc_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys[round].data()))));
    state = _mm_aesdeclast_si128(state, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys[0].data())));
    Block plain;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plain.data()), state);
    return plain;
}
#pragma GCC pop_options

// The processor is asked once and the answer kept for later calls.
bool HasAesInstructions()
{
    static const bool has = __builtin_cpu_supports("aes");
    return has;
}
#endif
}

// Reads exactly KeySize bytes from `key`, so the caller must check the length beforehand.
Aes256::Aes256(const uint8_t* key, bool hardware)
{
    // The key schedule, four bytes at a time: the first eight words are the key.
    uint8_t words[4 * (Rounds + 1) * 4];
    std::copy_n(key, KeySize, words);
    uint8_t constant = 1;
    // Fills words 8 to 59, four for each of the 15 round keys. Each is the word eight places back
    // XORed with the previous word, which is transformed first at every fourth position.
    for (int word = KeySize / 4; word < 4 * (Rounds + 1); ++word)
    {
        uint8_t next[4] = {words[4 * word - 4], words[4 * word - 3], words[4 * word - 2], words[4 * word - 1]};
        if (word % 8 == 0)
        {
            // The word is turned left by one byte while being substituted, so its first byte is
            // saved before it is overwritten.
            const uint8_t first = next[0];
            next[0] = uint8_t(Substitution[next[1]] ^ constant);
            next[1] = Substitution[next[2]];
            next[2] = Substitution[next[3]];
            next[3] = Substitution[first];
            // The round constant doubles at each use, from 1 at word 8 up to 64 at word 56.
            constant = Times2(constant);
        }
        else if (word % 8 == 4)
        {
            for (uint8_t& byte : next)
                byte = Substitution[byte];
        }
        for (int i = 0; i < 4; ++i)
            words[4 * word + i] = uint8_t(words[4 * word - KeySize + i] ^ next[i]);
    }
    for (int round = 0; round <= Rounds; ++round)
        std::copy_n(words + BlockSize * round, BlockSize, m_keys[round].begin());
#if defined(__x86_64__)
    m_hardware = hardware && HasAesInstructions();
#else
    m_hardware = false;
    (void)hardware;
#endif
}

Aes256::Block Aes256::Encrypt(const Block& plain) const
{
#if defined(__x86_64__)
    if (m_hardware)
        return HardwareEncrypt(m_keys, plain);
#endif
    Block state = plain;
    AddKey(state, m_keys[0]);
    for (int round = 1; round < Rounds; ++round)
    {
        SubstituteAndShift(state);
        MixColumns(state);
        AddKey(state, m_keys[round]);
    }
    // The final round has no MixColumns, which is why it stands outside the loop.
    SubstituteAndShift(state);
    AddKey(state, m_keys[Rounds]);
    return state;
}

Aes256::Block Aes256::Decrypt(const Block& coded) const
{
#if defined(__x86_64__)
    if (m_hardware)
        return HardwareDecrypt(m_keys, coded);
#endif
    Block state = coded;
    AddKey(state, m_keys[Rounds]);
    for (int round = Rounds - 1; round > 0; --round)
    {
        UnshiftAndUnsubstitute(state);
        // The key comes off before the unmixing because these are the plain encryption keys;
        // swapping the two steps would need unmixed keys, as HardwareDecrypt makes.
        AddKey(state, m_keys[round]);
        UnmixColumns(state);
    }
    UnshiftAndUnsubstitute(state);
    AddKey(state, m_keys[0]);
    return state;
}
