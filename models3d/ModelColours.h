// The named colours the gearbox models paint their members in ($00BBGGRR).
#pragma once

#include "foundation/Types.h"
#include "foundation/jvColor.h"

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

// Entries of the named-colour table, by the names the models paint with.
inline constexpr TColor Copper = NamedColors[23];
inline constexpr TColor Lavender = NamedColors[29];  // the grey-blue of shafts and carriers
inline constexpr TColor SkyBlue = NamedColors[54];   // bearing marks
inline constexpr TColor Azure = NamedColors[55];     // bearing rollers
inline constexpr TColor SteelBlue = NamedColors[57];
inline constexpr TColor SlateBlue = NamedColors[66];
inline constexpr TColor OliveGold = NamedColors[67];
inline constexpr TColor RedCopper = NamedColors[68];
inline constexpr TColor Sunflower = NamedColors[72];
inline constexpr TColor Gold = NamedColors[73];
inline constexpr TColor Orange = NamedColors[79];
inline constexpr TColor LightBeige = NamedColors[81];
inline constexpr TColor LightBrown = NamedColors[82];
inline constexpr TColor DarkBrown = NamedColors[83];

}  // namespace tavrix::model_colours
