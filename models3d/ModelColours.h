// The named colours the gearbox models paint their members in ($00BBGGRR).
#pragma once

#include "foundation/Types.h"

namespace tavrix::model_colours {

inline constexpr TColor Red = 0x000000FF;
inline constexpr TColor Maroon = 0x00000080;
inline constexpr TColor Yellow = 0x0000FFFF;
inline constexpr TColor Blue = 0x00FF0000;
inline constexpr TColor Navy = 0x00800000;
inline constexpr TColor Cyan = 0x00FFFF00;
inline constexpr TColor Teal = 0x00808000;
inline constexpr TColor Purple = 0x00800080;
inline constexpr TColor Silver = 0x00C0C0C0;
inline constexpr TColor Grey = 0x00808080;

}  // namespace tavrix::model_colours
