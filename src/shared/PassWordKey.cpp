/*
 * Derives a key from a password with PBKDF2 over HMAC-SHA-256. The HMAC key is padded to one
 * 64-byte block and masked into inner and outer pads, and each pad is compressed once up front.
 * Every later round then hashes only one more block per half, starting from those saved states
 * (FinishDigest), instead of hashing the pads again. The first round of each output block goes
 * through QCryptographicHash because the salt can be any length. Output blocks of 32 bytes are
 * appended until keySize is reached, and the result is then truncated to that size.
 */
#include "shared/PassWordKey.h"

#include <QCryptographicHash>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// One constant is added in each of Compress's 64 rounds.
constexpr std::array<std::uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

using TState = std::array<std::uint32_t, 8>;
using TBlock = std::array<std::uint8_t, 64>;

// The state before any block is compressed.
constexpr TState InitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must be in 1..31, since a shift by 32 is undefined; the calls here use 2 to 25.
constexpr std::uint32_t Rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

void Compress(TState& state, const TBlock& block)
{
    std::uint32_t w[64];
    // The first 16 words are read big-endian from the block.
    for (int i = 0; i < 16; ++i) {
        w[i] = (std::uint32_t(block[4 * i]) << 24) | (std::uint32_t(block[4 * i + 1]) << 16) |
               (std::uint32_t(block[4 * i + 2]) << 8) | std::uint32_t(block[4 * i + 3]);
    }
    // The remaining 48 words are each built from four earlier ones.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 =
            h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The working values are added into the incoming state, so the result depends on both.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

// The state after one 64-byte block: the HMAC key padded and masked.
TState StateAfter(const TBlock& block)
{
    TState state = InitialState;
    Compress(state, block);
    return state;
}

// Hashes 32 bytes (a previous digest) after one block already compressed in
// Start, and writes the 32-byte digest to Out.
void FinishDigest(const TState& start, const std::uint8_t* digest32, std::uint8_t* out)
{
    // The block starts zeroed, so every padding byte between the 0x80 and the length is 0.
    TBlock block{};
    std::memcpy(block.data(), digest32, 32);
    // The 0x80 byte marks the end of the data, as SHA-256 padding requires.
    block[32] = 0x80;
    // Length of what was hashed: one block (64 bytes) plus 32, in bits.
    constexpr std::uint64_t bits = (64 + 32) * 8;
    // The length is written big-endian in the last 8 bytes: 768 bits is 0x300, so block[62] = 0x03
    // and block[63] = 0x00.
    for (int i = 0; i < 8; ++i)
        block[63 - i] = std::uint8_t(bits >> (8 * i));
    TState state = start;
    Compress(state, block);
    // The digest is written out big-endian, word by word.
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = std::uint8_t(state[i] >> 24);
        out[4 * i + 1] = std::uint8_t(state[i] >> 16);
        out[4 * i + 2] = std::uint8_t(state[i] >> 8);
        out[4 * i + 3] = std::uint8_t(state[i]);
    }
}

} // namespace

QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int rounds, int keySize)
{
    constexpr int digestSize = 32;
    QByteArray key = password;
    // A key longer than one block is first hashed down to 32 bytes; a key of exactly 64 bytes is
    // used as it is.
    if (key.size() > 64) key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    TBlock inner{};
    TBlock outer{};
    for (int i = 0; i < 64; ++i) {
        // A shorter key is padded with zeros to 64 bytes before masking.
        const std::uint8_t k = i < key.size() ? std::uint8_t(key[i]) : 0;
        inner[i] = k ^ 0x36;
        outer[i] = k ^ 0x5c;
    }
    const TState innerStart = StateAfter(inner);
    const TState outerStart = StateAfter(outer);

    QByteArray result;
    // Block numbers start at 1. For example, keySize 40 takes two blocks (64 bytes), then
    // truncates them to 40. A keySize of 0 or less runs no block and returns an empty result.
    for (quint32 blockIndex = 1; result.size() < keySize; ++blockIndex) {
        // U1 = HMAC(P, S || INT(i)): the salt may be of any length, so the
        // first round goes through the general hash.
        QCryptographicHash first(QCryptographicHash::Sha256);
        first.addData(QByteArrayView(reinterpret_cast<const char*>(inner.data()), 64));
        first.addData(salt);
        // The block number is appended to the salt as 4 big-endian bytes.
        const char index[4] = {char(blockIndex >> 24), char(blockIndex >> 16), char(blockIndex >> 8),
                               char(blockIndex)};
        first.addData(QByteArrayView(index, 4));
        std::uint8_t u[digestSize];
        std::uint8_t innerDigest[digestSize];
        std::memcpy(innerDigest, first.result().constData(), digestSize);
        // The outer hash of the inner digest gives U1.
        FinishDigest(outerStart, innerDigest, u);

        std::uint8_t t[digestSize];
        std::memcpy(t, u, digestSize);
        // With rounds at 1 or less, the output block is just U1.
        for (int round = 1; round < rounds; ++round) {
            // Each U costs two compressions, one from each saved pad state.
            FinishDigest(innerStart, u, innerDigest);
            FinishDigest(outerStart, innerDigest, u);
            for (int i = 0; i < digestSize; ++i)
                t[i] ^= u[i];
        }
        result.append(reinterpret_cast<const char*>(t), digestSize);
    }
    result.truncate(keySize);
    return result;
}
