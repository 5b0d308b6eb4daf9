// The background behind every 3D frame: one colour, or a blend of two in one of 32 layouts over a
// ten-vertex fan on the far plane, optionally shaded by tilting its normals with the blend weight
// so that the scene's light darkens it the same way.
#pragma once

#include <array>
#include <string_view>

#include "engine3d/jvOpenGL.h"
#include "foundation/Types.h"

namespace tavrix {

struct TBackgroundDat {
  TColor BackColor1 = 0x999999;  // clear colour, weight 0; $00BBGGRR
  TColor BackColor2 = 0x990000;  // colour at full weight
  int GradientLayout = 1;        // 1..32; another value leaves every weight 0
  double GradientSteps = 60.0;   // full weight; the blend divides by 60 whatever it is
  bool Monochrome = true;        // one colour, no blend
  bool Shaded = true;            // normals tilt by the weight, read as degrees
};

inline constexpr int BackgroundVertexCount = 10;
// The fan in normalised device coordinates: the centre, then round the border clockwise from the
// upper left corner back to it.
inline constexpr std::array<std::array<double, 2>, BackgroundVertexCount> BackgroundGrid{{
    {0, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

// One item of the layout submenu, in menu order.
struct GradientLayoutItemDat {
  std::string_view Item;     // menu item
  std::string_view Caption;
  int Layout;                // the layout it selects
};

inline constexpr int GradientLayoutCount = 32;
inline constexpr std::array<GradientLayoutItemDat, GradientLayoutCount> GradientLayoutItems{{
    {"MenuItemDrawBackgroundModeV1", "V 1", 1},   {"MenuItemDrawBackgroundModeV2", "V 2", 2},
    {"MenuItemDrawBackgroundModeV3", "V 3", 3},   {"MenuItemDrawBackgroundModeV4", "V 4", 4},
    {"MenuItemDrawBackgroundModeH1", "H 1", 5},   {"MenuItemDrawBackgroundModeH2", "H 2", 6},
    {"MenuItemDrawBackgroundModeH3", "H 3", 7},   {"MenuItemDrawBackgroundModeH4", "H 4", 8},
    {"MenuItemDrawBackgroundModeD1", "D 1", 9},   {"MenuItemDrawBackgroundModeD2", "D 2", 10},
    {"MenuItemDrawBackgroundModeD3", "D 3", 11},  {"MenuItemDrawBackgroundModeD4", "D 4", 12},
    {"MenuItemDrawBackgroundModeM1", "M 1", 15},  {"MenuItemDrawBackgroundModeM2", "M 2", 16},
    {"MenuItemDrawBackgroundModeM3", "M 3", 13},  {"MenuItemDrawBackgroundModeM4", "M 4", 14},
    {"MenuItemDrawBackgroundModeR1a", "P 1+", 17}, {"MenuItemDrawBackgroundModeR1b", "P 1-", 18},
    {"MenuItemDrawBackgroundModeR2a", "P 2+", 19}, {"MenuItemDrawBackgroundModeR2b", "P 2-", 20},
    {"MenuItemDrawBackgroundModeR3a", "P 3+", 21}, {"MenuItemDrawBackgroundModeR3b", "P 3-", 22},
    {"MenuItemDrawBackgroundModeR4a", "P 4+", 23}, {"MenuItemDrawBackgroundModeR4b", "P 4-", 24},
    {"MenuItemDrawBackgroundModeR5a", "P 5+", 25}, {"MenuItemDrawBackgroundModeR5b", "P 5-", 26},
    {"MenuItemDrawBackgroundModeR6a", "P 6+", 27}, {"MenuItemDrawBackgroundModeR6b", "P 6-", 28},
    {"MenuItemDrawBackgroundModeR7a", "P 7+", 29}, {"MenuItemDrawBackgroundModeR7b", "P 7-", 30},
    {"MenuItemDrawBackgroundModeR8a", "P 8+", 31}, {"MenuItemDrawBackgroundModeR8b", "P 8-", 32},
}};

// S × (1 − Coord) / 2.
double EdgeWeight(double Coord, double S);
// The weight of a point (X, Y) of the view under Layout; Centre marks the fan's centre vertex,
// which layouts 11 and 12 treat apart. 0 for a layout outside 1..32.
double LayoutWeight(int Layout, double Steps, double X, double Y, bool Centre);
// The weights of the ten fan vertices.
std::array<double, BackgroundVertexCount> BackgroundWeights(int Layout, double Steps);
// The colour a vertex of weight W gets.
TColor BackgroundVertexColor(const TBackgroundDat& Background, double W);

// Menu items the background switches leave enabled.
bool BackgroundColor2Enabled(const TBackgroundDat& Background);
bool BackgroundModeEnabled(const TBackgroundDat& Background);

// Clears colour and depth with BackColor1 and draws the fan under identity matrices; leaves the
// modelview matrix current.
void DrawBackground(const TBackgroundDat& Background);
void DrawBackgroundGradient(const TBackgroundDat& Background);

}  // namespace tavrix
