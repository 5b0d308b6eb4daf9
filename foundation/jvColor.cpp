// Colour arithmetic: grey conversion, blending and colours from fractions.
#include "foundation/jvColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavrix {

namespace {

// ColorToGray must truncate exactly as 64-bit-mantissa (x87 extended) arithmetic does: plain
// doubles turn 67 greys darker instead of 48 and keep $070707. `long double` is that format only on
// x86, so the three products and two sums are rounded here in integers, the same on every machine.
using U128 = unsigned __int128;

// Mant · 2^Exp, Mant with bit 63 set; only positive values are needed.
struct Extended {
  std::uint64_t Mant;
  int Exp;
};

constexpr int BitLength(U128 v) {
  int n = 0;
  for (; v != 0; v >>= 1) ++n;
  return n;
}

// v · 2^exp rounded to a 64-bit mantissa, ties to even; v > 0.
constexpr Extended RoundToExtended(U128 v, int exp) {
  const int excess = BitLength(v) - 64;
  if (excess <= 0) return {static_cast<std::uint64_t>(v << -excess), exp + excess};
  U128 kept = v >> excess;
  const U128 rest = v - (kept << excess);
  const U128 half = U128{1} << (excess - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  if (BitLength(kept) > 64) return {static_cast<std::uint64_t>(kept >> 1), exp + excess + 1};
  return {static_cast<std::uint64_t>(kept), exp + excess};
}

// The extended constant nearest to p/q, as the compiler of a decimal literal makes it.
constexpr Extended Ratio(std::uint64_t p, std::uint64_t q) {
  int k = 0;
  while ((U128{p} << k) / q < (U128{1} << 63)) ++k;
  const U128 scaled = U128{p} << k;
  U128 quot = scaled / q;
  const U128 twiceRest = 2 * (scaled % q);
  if (twiceRest > q || (twiceRest == q && (quot & 1) != 0)) ++quot;
  return RoundToExtended(quot, -k);
}

Extended Times(Extended c, std::uint32_t n) { return RoundToExtended(U128{c.Mant} * n, c.Exp); }

// The terms of a grey sum lie within a factor 2^12 of each other, so the aligned sum fits 128 bits.
Extended Plus(Extended a, Extended b) {
  if (a.Mant == 0) return b;
  if (b.Mant == 0) return a;
  const int exp = std::min(a.Exp, b.Exp);
  return RoundToExtended((U128{a.Mant} << (a.Exp - exp)) + (U128{b.Mant} << (b.Exp - exp)), exp);
}

// Towards zero; grey sums are below 256, so Exp is far below 0.
std::uint32_t TruncExtended(Extended x) {
  if (x.Mant == 0 || x.Exp <= -64) return 0;
  return static_cast<std::uint32_t>(x.Mant >> -x.Exp);
}

constexpr Extended kRedWeight = Ratio(30, 100);
constexpr Extended kGreenWeight = Ratio(59, 100);
constexpr Extended kBlueWeight = Ratio(11, 100);

constexpr std::uint32_t Channel(TColor c, int shift) { return (c >> shift) & 0xFF; }

std::int64_t BlendChannel(int Num, int Den, std::uint32_t c1, std::uint32_t c2) {
  const std::int64_t diff = std::int64_t{c2} - std::int64_t{c1};
  return (std::int64_t{c1} + std::int64_t{Num} * diff / Den) & 0xFF;
}

// Out-of-range products keep the low byte of the indefinite integer, which is 0.
std::uint32_t FracChannel(double f) {
  const long double rounded = std::nearbyint(static_cast<long double>(f) * 255);  // exact product
  constexpr long double limit = 9223372036854775808.0L;  // 2^63
  if (!(rounded >= -limit && rounded < limit)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded) & 0xFF);
}

}  // namespace

TColor ColorToGray(TColor Color) {
  const Extended red = Times(kRedWeight, Channel(Color, 0));
  const Extended green = Times(kGreenWeight, Channel(Color, 8));
  const Extended blue = Times(kBlueWeight, Channel(Color, 16));
  const std::uint32_t g = TruncExtended(Plus(Plus(red, green), blue));
  return g | (g << 8) | (g << 16);
}

TColor BlendColor(int Num, int Den, TColor C1, TColor C2) {
  // A zero Den would divide by zero; no movement is the harmless reading.
  if (Den == 0) return C1 & 0x00FFFFFF;
  TColor result = 0;
  for (int shift : {0, 8, 16}) {
    const std::int64_t c = BlendChannel(Num, Den, Channel(C1, shift), Channel(C2, shift));
    result |= static_cast<TColor>(c) << shift;
  }
  return result;
}

TColor MidColor(TColor C1, TColor C2) { return BlendColor(1, 2, C1, C2); }

TColor RGBFrac(double R, double G, double B) {
  return FracChannel(R) | (FracChannel(G) << 8) | (FracChannel(B) << 16);
}

}  // namespace tavrix
