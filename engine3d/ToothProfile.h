// The tooth form of the cylindrical toothed wheels, in two steps: the flat outline of one pitch in
// polar form (radius, angle), built once per wheel, and GearPoint, which carries a profile point to
// its 3D place at an axial fraction of the face width and does all the shaping along the axis:
// helical and herringbone twist, crowned coupling teeth, the throated globoid rim, chamfered ends.
//
// The tooth is a trapezoid with straight flanks (addendum 1 module, dedendum 1.25 module), not an
// involute. Angle 0 of a pitch is the middle of its tooth, ±p/2 the middle of the gaps beside it.
#pragma once

#include <array>

#include "engine3d/jvOpenGL.h"

namespace tavrix {

// The arguments of one wheel that the profile and the mapping read, with its option flags.
struct TGearWheel {
  double ToothCount = 0.0;   // z; Round(z) teeth at the pitch 2π/z
  double PitchRadius = 0.0;  // Rp
  double HelixAngle = 0.0;   // β at the pitch cylinder, radians
  double RimRadius = 0.0;    // bore, or the outer shell when above Rp (internal teeth)
  double Module = 0.0;       // m, independent of Rp
  double FaceWidth = 0.0;    // b, from z = −b/2 (F = 0) to +b/2 (F = 1)
  double Phase = 0.0;        // turn of the whole wheel, radians
  bool Arrow = false;        // herringbone: the twist folded at the mid-plane
  bool DblArrow = false;     // double herringbone; the option reader clears Arrow with it
  bool Coupling = false;     // crowned teeth on a sphere round the wheel's centre
  bool Globoid = false;      // rim bent round a worm axis GloboidOffset outside the pitch circle
  bool ChamferLeftRight = false;  // both tooth ends chamfered at ToothChamferAngle
};

struct TPolarPoint {
  double R = 0.0;  // radius
  double A = 0.0;  // angle relative to the pitch's base angle, radians
  friend bool operator==(const TPolarPoint&, const TPolarPoint&) = default;
};

inline constexpr int MaxToothHalf = 4;                      // K: points of a half outline
inline constexpr int MaxPitchPoints = 2 * MaxToothHalf + 1;  // N = 2K + 1

// One pitch of the wheel. Arrays are 1-based; slot 0 is unused.
struct TToothProfile {
  int K = 3;                     // 3, or 4 with Globoid or ChamferLeftRight
  int N = 7;                     // outline points of one pitch, 2K + 1
  int KT = 3;                    // the tip corners are KT and N + 1 − KT
  double S = 1.0;                // −1 for internal teeth (rim above the pitch circle)
  double RootRadius = 0.0;       // Rp − 1.25·S·m
  double TipRadius = 0.0;        // Rp + S·m
  double Q = 0.0;                // p/8
  // Left half [0] and mirrored right half [1]: outline points 1..K then the tooth centre K + 1,
  // and the spine 1..K the end faces are spanned to.
  std::array<std::array<TPolarPoint, MaxToothHalf + 2>, 2> HalfOutline{};
  std::array<std::array<TPolarPoint, MaxToothHalf + 1>, 2> HalfSpine{};
  std::array<TPolarPoint, MaxPitchPoints + 1> Outline{};  // [1..N]: left 1..K+1, right K..1
  std::array<int, MaxPitchPoints + 1> CornerCount{};      // [1..N]: 2 at the tip corners, else 1
  std::array<TPolarPoint, 3> RimSample{};                 // [1..2]: (Rr, −4q), (Rr, 0)
  double NormalOffset = 0.0;     // π/360
  double LabelOffset = 0.0;      // max(2m, 2Rp/z)
};

TToothProfile BuildToothProfile(const TGearWheel& Wheel);

// The open band Rp − 1.26·m < R < Rp + 1.01·m; only points inside it are crowned, bent or chamfered.
bool InToothZone(const TGearWheel& Wheel, double R);

// The 3D point of the profile point (R, A) at axial fraction F (0: z = −b/2, 1: z = +b/2); A
// already holds the pitch's base angle. Reads GloboidOffset and ToothChamferAngle.
Vec3D GearPoint(const TGearWheel& Wheel, double F, double R, double A);
// The rim of a globoid wheel bent round the worm axis, the circle of radius Rp + GloboidOffset in
// the mid-plane; s is the distance from end 0, A the twisted angle without the phase.
Vec3D GloboidPoint(const TGearWheel& Wheel, double R, double A, double s);
// Both tooth ends chamfered inwards at ToothChamferAngle; points off the two end faces stay plain.
Vec3D ChamferPoint(const TGearWheel& Wheel, double R, double A, double s);

}  // namespace tavrix
