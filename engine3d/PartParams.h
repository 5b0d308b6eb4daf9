// Option strings and the shared part-parameter records of the 3D part generators. A generator takes
// its main sizes as arguments; optional features are switched on by keywords in its option string
// and sized by these records, which a model fills right before the call. A record stays in force
// until it is overwritten or the next model build resets it.
//
// Keywords the generators test (HasOption): "Chamfer1".."Chamfer4", "Groove", "WithKeyway",
// "Ribbing0", "Ribbing1", "Spokes", "Spoke", "Speiche", "LightWeight", "WithoutSurfaceA",
// "WithoutSurfaceI", "WithoutSurfaceRa", "WithoutSurfaceRi", "LeftSideHole", "RightSideHole",
// "Mantel", "WithoutCutSurface", "ccw", "cutz", "meridiandef", "facet", "LineOnly", "Arrow", "Pfeil",
// "DblArrow", "DoppelW", "Coupling", "Kupplung", "Globoid", "ChamferLeftRight", "Rem0only",
// "Rem1only", "LeftOnly", "RightOnly". A caller switches one off by breaking the word
// ("With_Keyway").
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine3d/jvOpenGL.h"
#include "foundation/Types.h"

namespace tavrix {

// In an extra colour argument of a generator: no colour given, leave out what it would paint.
inline constexpr TColor NoPartColor = 0x010203;

struct TGrooveParams {
  double Position1 = 0.0;  // lower edge of groove 1 along the shaft from its bottom face
  double Width1 = 0.0;     // extent along the axis
  double Depth1 = 0.0;     // radial depth
  double Position2 = 0.0;  // −1 with Width2 = Depth2 = 0: no second groove
  double Width2 = 0.0;
  double Depth2 = 0.0;
};

struct TRibsDat {
  int Count = 0;             // ribs spread evenly round the axis
  double Height = 0.0;       // extent along the axis
  double StartAngle = 0.0;   // direction of the first rib, radians
  double LowerLength = 0.0;  // radial length at the lower axial end
  double UpperLength = 0.0;  // radial length at the upper axial end
  double InnerWidth = 0.0;   // tangential width at the inner end
  double OuterWidth = 0.0;   // tangential width at the outer end
  TColor Color = 0;          // $00BBGGRR of all ribs
};

struct TSpokesDat {
  int Count = 0;                   // spokes
  int Facets = 0;                  // facets of the hub
  double HubRadius = 0.0;          // outer radius of the hub; the spokes start inside it
  double OuterRadius = 0.0;        // radius at which the spokes end
  double BoreRadius = 0.0;         // bore of the hub
  double InnerWidthFactor = 0.0;   // width at the hub / HubRadius (an angle, radians)
  double OuterWidthFactor = 0.0;   // width at the outer end / OuterRadius; < 0: the hub's width
  double StartAngle = 0.0;         // first spoke and the hub's turn, radians
  double Thickness = 0.0;          // size of a spoke along the axis
  double HubWidth = 0.0;           // width of the hub along the axis
  double EdgeChamfer = 0.0;        // > 1e-6 with equal widths: eight-sided spokes
  TColor Color = 0;                // hub and spokes
  std::string Options;             // the hub's options; never "Spokes" or "Speiche"
};

struct TCutZParams {
  double CutZ = 0.0;          // height of the end face that becomes wavy
  double CutRadius = 0.0;     // reference radius of the amplitude
  double CutAmplitude = 0.0;
  double CutPhase = 0.0;      // radians
};

// A blind hole with a conical bottom in the flat cut face of an open ring body.
struct TSideHoleDat {
  int Segments = 0;       // least number of steps round the face outline
  Vec3D Centre;           // centre of the hole's mouth
  double Radius = 0.0;    // > 0 for a hole
  double Depth = 0.0;     // cylindrical part; |Depth| > 1e-8 for a hole
  double TipAngle = 0.0;  // bottom cone to floor plane, radians, within (−π/2, π/2)
  TColor Color = 0;       // wall and bottom; 0 keeps the current colour
};

// A keyway notch.
struct TNotchDat {
  double Width = 0.0;     // slot length along the axis; ≤ 1e-8: no slot
  double Position = 0.0;  // z of the slot's centre in the body's frame
  TColor Color = 0;       // walls and floor; 0 keeps the current colour
};

extern std::array<double, 5> ChamferSizes;  // [1..4]: sizes for "Chamfer1".."Chamfer4"
extern TGrooveParams GrooveParams;
extern TRibsDat RibsData;
extern TSpokesDat SpokesData;
extern TCutZParams CutZParams;
extern std::string MeridianFlags;  // one flag per lathe-profile point; "R"/"r" marked
extern TSideHoleDat SideHolesLeft;
extern TSideHoleDat SideHolesRight;
extern TNotchDat NotchParams1;
extern TNotchDat NotchParams2;
extern double GloboidOffset;       // throat centre outside the pitch circle, model units
extern double ToothChamferAngle;   // degrees

// Keyword occurs in Options, A-Z folded to a-z in both; an empty keyword never does.
bool HasOption(std::string_view Keyword, std::string_view Options);
// Clears every record above except MeridianFlags and the two gear values.
void ResetPartParams();
// GloboidOffset := 0, ToothChamferAngle := 20.
void ResetGearParams();

}  // namespace tavrix
