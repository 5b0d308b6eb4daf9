// Plain value types shared by the whole program: colours and integer points and rectangles.
#pragma once

#include <cstdint>

namespace tavrix {

using TColor = std::uint32_t;  // $00BBGGRR: red in the low byte, top byte 0

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace tavrix
