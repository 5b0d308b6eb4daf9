// Rolling bearings: a bearing of one of seven kinds is compiled once into four display lists (inner
// ring, outer ring, one rolling element, cage) and drawn every frame with its rings turned by the
// owner's angles and the cage and the elements moved as rolling without sliding moves them. A mask
// hides parts or shows them stippled or translucent.
//
// Frame: the bearing axis is z, the bearing is centred on the origin and spans z = ±Width/2; radii
// are from the axis, angles in radians (degrees only where they reach glRotatef).
//
// Call flow: the owner's build → BuildBearingLists → sizes and counts (BearingSizes) → the four
// lists; every frame the owner writes InnerAngle and OuterAngle → DrawBearing → BearingMotion →
// list calls; leaving the model → DeleteBearingLists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine3d/GlApi.h"
#include "foundation/Types.h"

namespace tavrix {

// Kinds of bearing (the Kind argument).
enum TBearingKind : std::uint8_t {
  BearingRadialBall = 0,    // balls, ribbon cage
  BearingAxialBall = 1,     // balls between two washers, flat cage
  BearingRollerNU = 2,      // rollers; inner ring one rib, outer ring two
  BearingRollerInnerRibs = 3,
  BearingRollerOuterRibs = 4,
  BearingRollerLooseRib = 5,  // inner ring with a loose rib ring
  BearingFullRollers = 6,   // as many rollers as fit, disc cage
};

// Elements a bearing draws at most, whatever its sizes give; a count from a degenerate size is 0.
inline constexpr int MaxBearingElements = 1000;

struct TBearingData {
  GLint ListBase = 0;          // first of the bearing's lists; 0: none
  int ListCount = 0;           // 4 once built
  int ElementCount = 0;        // rolling elements, after the limit rule
  double OuterRadius = 0.0;    // as passed to the build
  double InnerRadius = 0.0;    // bore, as passed
  double Width = 0.0;          // axial, as passed
  double PitchRadius = 0.0;    // circle through the element centres
  double ElementRadius = 0.0;  // ball or roller
  double InnerAngle = 0.0;     // turn of the inner ring, radians; written by the owner
  double OuterAngle = 0.0;     // turn of the outer ring, radians; written by the owner
  std::uint8_t Kind = 0;       // kind of the last build
  std::string Options;         // as passed to the last build; not read
};

// The sizes a build derives from its arguments. For the axial bearing the rings are washers: Width
// becomes the radial section and the radii span the pitch circle ± the old width / 2.
struct TBearingSizes {
  double OuterRadius = 0.0;    // Ro, after the axial exchange
  double InnerRadius = 0.0;    // Ri
  double Width = 0.0;          // W
  double PitchRadius = 0.0;    // Rm = (Ro + Ri)/2 of the radii passed
  double ElementRadius = 0.0;  // r = (Ro − Ri)/3 for radial balls, /4 for the rest
  double CountLimit = 0.0;     // L = 2π / arccos(1 − 2(r/Rm)²): elements that fit touching
  int ElementCount = 0;        // N, 0..MaxBearingElements
  double Step = 0.0;           // s = (Ro − Ri)/12, height of ribs and steps
  double Chamfer = 0.0;        // c = 0.02·W
  double RibWidth = 0.0;       // e = 0.125·W
  double RingDepth = 0.0;      // a = Rm − r − Ri, depth of a ring at its raceway
};

// Elements asked (0: as many as suit the kind) corrected by the limit L: above 1.01·L gives
// Trunc(1.01·L); kind 6 always takes Trunc(L); below 3 gives Trunc(L) − 4 for radial balls and
// Trunc(L) − 2 for the rest. Never below 0 or above MaxBearingElements; a non-finite L gives 0.
int BearingElementCount(int Elements, double CountLimit, std::uint8_t Kind);
TBearingSizes BearingSizes(int Elements, double OuterRadius, double InnerRadius, double Width, std::uint8_t Kind);

// Compiles the bearing into four new lists (inner ring, outer ring, one element, cage), drawing
// each once while it is compiled. Elements: 0 for as many as suit the kind; Facets round the axis
// for rings and cage (at most MaxCageFacets). MarkColor is the rings' and rollers' second colour,
// NoPartColor ($010203) for none. FirstPass 0 compiles the outline pass in faded colours and the
// filled pass, 1 the filled pass only, above 1 nothing. Colours carry GLAlpha as it stands.
// Lists the record still holds are deleted first; when GL gives no lists the record holds none and
// the bearing draws nothing. Sets ChamferSizes[1..2] for the rollers.
void BuildBearingLists(TBearingData& Data, int Elements, int Facets, double OuterRadius, double InnerRadius,
                       double Width, TColor OuterRingColor, TColor InnerRingColor, TColor ElementColor,
                       TColor CageColor, TColor MarkColor, std::uint8_t Kind, std::uint8_t FirstPass,
                       std::string_view Options);
// Deletes the record's lists and forgets them, so a later build cannot delete list names GL has
// handed out again meanwhile.
void DeleteBearingLists(TBearingData& Data);

// Where rolling without sliding puts the cage and the elements for the record's ring angles.
struct TBearingMotion {
  double CageAngle = 0.0;    // γ, also the orbit angle of every element centre
  double ElementSpin = 0.0;  // σ, each element's turn relative to the cage
};
// γ = ((Rm + r)·θo + (Rm − r)·θi) / (2·Rm), the mean of the raceway angles weighted by their radii
// (the plain mean for the axial bearing, whose races share the pitch radius); σ = ((Rm + r)/r)·(θo − γ).
TBearingMotion BearingMotion(const TBearingData& Data);

// Draws the built bearing in the current modelview. Mask: one letter per part (inner ring, outer
// ring, elements, cage), padded with blanks: "I" hides, "S" stipples, "T" draws the part only in a
// second, blended pass, which runs when the mask holds a "T" anywhere; plain and stippled parts
// are drawn in both passes. A record without its four lists draws nothing.
void DrawBearing(const TBearingData& Data, std::string_view Mask);

}  // namespace tavrix
