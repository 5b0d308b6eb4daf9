// SHA-256 as FIPS 180-4 defines it.
#include "foundation/Sha256.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tavrix {

namespace {

// Round i of Compress takes entry i, so the order counts as much as the values.
constexpr std::array<std::uint32_t, 64> kRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> kStart = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

using State = std::array<std::uint32_t, 8>;

// Mixes one block of 64 bytes into Hash.
void Compress(State& Hash, const unsigned char* Block) {
  std::array<std::uint32_t, 64> w{};
  // The first byte of each four lands in the top bits, whatever the machine's byte order: 61 62 63
  // 80 (hex) becomes 0x61626380.
  for (int i = 0; i < 16; ++i)
    w[i] = std::uint32_t{Block[4 * i]} << 24 | std::uint32_t{Block[4 * i + 1]} << 16 |
           std::uint32_t{Block[4 * i + 2]} << 8 | std::uint32_t{Block[4 * i + 3]};
  // Each word draws on words up to 16 places back, so the schedule must be filled in ascending
  // order.
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  // The rounds work on a copy because the state from before the block is added back at the end.
  State v = Hash;
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
    const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
    const std::uint32_t t1 = v[7] + s1 + choice + kRounds[i] + w[i];
    const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
    const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
    // The braces read all of the old v before the assignment, so every value moves one place along
    // without being overwritten first.
    v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
  }
  for (int i = 0; i < 8; ++i) Hash[i] += v[i];
}

}  // namespace

std::string Sha256Hex(std::string_view Bytes) {
  State hash = kStart;
  const auto* data = reinterpret_cast<const unsigned char*>(Bytes.data());
  // Rounded down to full blocks: 150 bytes give 128 here and leave a rest of 22.
  std::size_t whole = Bytes.size() / 64 * 64;
  for (std::size_t at = 0; at < whole; at += 64) Compress(hash, data + at);
  // The rest, a one bit, zeros, and the length in bits: one block or two.
  std::array<unsigned char, 128> tail{};
  const std::size_t rest = Bytes.size() - whole;
  for (std::size_t i = 0; i < rest; ++i) tail[i] = data[whole + i];
  // The rest is at most 63 bytes, so this index always fits; for empty input the marker is the
  // first byte.
  tail[rest] = 0x80;
  // The marker and the 8 length bytes need 9 bytes: a rest of 55 just fills one block, 56 takes a
  // second.
  const std::size_t blocks = rest < 56 ? 1 : 2;
  const std::uint64_t bits = std::uint64_t{Bytes.size()} * 8;
  // Lowest byte last: 3 bytes of input are 24 bits, so the block ends in 0x18 after seven zeros.
  for (int i = 0; i < 8; ++i) tail[blocks * 64 - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
  for (std::size_t b = 0; b < blocks; ++b) Compress(hash, tail.data() + 64 * b);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Going from the top four bits down keeps leading zeros, so each word gives exactly 8 digits.
  for (const std::uint32_t word : hash)
    for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(word >> shift) & 0xF];
  return hex;
}

}  // namespace tavrix
