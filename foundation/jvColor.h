// Colour arithmetic on $00BBGGRR values and the fixed table of named colours the models pick by
// index.
#pragma once

#include <array>

#include "foundation/Types.h"

namespace tavrix {

// The grey of equal brightness: Trunc(0.3·R + 0.59·G + 0.11·B) in all three channels, as the
// 64-bit-mantissa arithmetic computes it (so $070707 gives $060606).
TColor ColorToGray(TColor Color);
// Num/Den of the way from C1 to C2, per channel c1 + (Num·(c2 − c1)) div Den kept to 8 bits.
// Only the three low bytes of C1 and C2 are read; the result's top byte is 0.
TColor BlendColor(int Num, int Den, TColor C1, TColor C2);
// BlendColor(1, 2, C1, C2); not symmetric: (black, white) gives $7F7F7F, (white, black) $808080.
TColor MidColor(TColor C1, TColor C2);
// The colour of three fractions 0..1: each channel Round(f·255), halves to even, low 8 bits.
TColor RGBFrac(double R, double G, double B);

// Taken by index, duplicates included; the values are what RGBFrac makes of the original
// fractions.
inline constexpr auto NamedColors = std::to_array<TColor>({
    0x00545454, 0x00545454, 0x00C0C0C0, 0x00C0C0C0, 0x00A8A8A8, 0x00A8A8A8,  // 0..5
    0x00CCCCCC, 0x00CCCCCC, 0x0093DB70, 0x009F5F9F, 0x002A2AA5, 0x009F9F5F,  // 6..11
    0x00007FFF, 0x006F4242, 0x002F4F2F, 0x002F4F4F, 0x00CC3299, 0x008E231F,  // 12..17
    0x004F4F2F, 0x004F4F2F, 0x00DB9370, 0x0023238E, 0x00238E23, 0x00327FCC,  // 18..23
    0x0070DBDB, 0x0070DB93, 0x002F2F4F, 0x005F9F9F, 0x00D8D8BF, 0x00BC8F8F,  // 24..29
    0x0032CC32, 0x006B238E, 0x0099CC32, 0x00CC3232, 0x00238E6B, 0x00ADEAEA,  // 30..35
    0x00DB7093, 0x00426F42, 0x00FF7F00, 0x00FF7F00, 0x00DBDB70, 0x009370DB,  // 36..41
    0x004F2F2F, 0x008E2323, 0x008E2323, 0x000080FF, 0x000040FF, 0x00DB70DB,  // 42..47
    0x008FBC8F, 0x008F8FBC, 0x00EAADEA, 0x0042426F, 0x006B8E23, 0x00236B8E,  // 48..53
    0x00CC9932, 0x00FF7F00, 0x007FFF00, 0x008E6B23, 0x007093DB, 0x00D8BFD8,  // 54..59
    0x00EAEAAD, 0x004F2F4F, 0x009932CC, 0x00BFD8D8, 0x0032CC99, 0x00DEB038,  // 60..65
    0x00AB5959, 0x0042A6B5, 0x003373B8, 0x0024788C, 0x003D7DA6, 0x00FAE8E6,  // 66..71
    0x001AD9D9, 0x003BB5CF, 0x007591D1, 0x00F2D9D9, 0x00C76EFF, 0x00781F87,  // 72..77
    0x00FF4C4C, 0x001A87D9, 0x003378E3, 0x00A6C2E8, 0x006380A6, 0x00425E85,  // 78..83
    0x00AD1CFF, 0x0026426B, 0x0017335C, 0x00B0CCF5, 0x009EC7EB, 0x009C0000,  // 84..89
    0x00242959, 0x0033405C, 0x004F6996, 0x00757D52, 0x006E754A, 0x00636385,  // 90..95
    0x004F5E21, 0x0017178C, 0x004A4ABF, 0x00F529BA, 0x00FA94DE, 0x00FCCFF0,  // 96..101
});
static_assert(NamedColors.size() == 102);

}  // namespace tavrix
