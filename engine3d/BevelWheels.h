// Straight bevel gears and conical toothed wheels. The tooth form of the cylindrical wheels (root
// 1.25 module below the pitch line, tip 1 module above it, straight flanks) is laid out on the back
// cone and slid along the rays from the pitch-cone apex, so every tooth narrows towards the apex.
//
// Frame: the gear's axis is z and the apex of the pitch cone is the origin; with a cone angle below
// π/2 the gear lies on the +z side. Tooth t is centred at t·2π/z + Phase. The small ends of the
// teeth face the apex, the large ends face away. Both routines draw at once through the drawing
// layer and leave the modelview as they found it.
#pragma once

#include <string_view>

#include "engine3d/jvOpenGL.h"
#include "foundation/Types.h"

namespace tavrix {

// A point of a tooth section on the back cone (the cone through the pitch circle perpendicular to
// the pitch cone), before it is slid along its ray.
struct TConePoint {
  double R = 0.0;  // radius
  double Z = 0.0;  // height above the apex
  double A = 0.0;  // angle relative to the pitch's base angle, radians
};

// The pitch cone of one gear.
struct TBevelCone {
  double PitchRadius = 0.0;  // Rp, in the middle of the face width; negative for a turned cone wheel
  double ConeAngle = 0.0;    // δ, the pitch cone's half angle
  double Height = 0.0;       // H = Rp / tan δ, height of the pitch circle
  double Distance = 0.0;     // L = √(Rp² + H²), apex to pitch circle
  double Phase = 0.0;
};

TBevelCone MakeBevelCone(double PitchRadius, double ConeAngle, double Phase);
// The point at the depth D below the pitch circle, measured along the back cone (negative above it).
TConePoint BackConePoint(const TBevelCone& Cone, double Depth, double A);
// The back-cone point slid along its ray from the apex by s (−b/2 small end .. +b/2 large end),
// turned by A + Phase.
Vec3D BevelPoint(const TBevelCone& Cone, double s, double Z, double R, double A);
// P moved onto the radius X about the axis, at its own height and polar angle.
Vec3D BevelRadialProject(const Vec3D& P, double X);

// SmallEndZ and LargeEndZ receive the heights of the body's two end faces. RimRadius is the bore;
// above PitchRadius the teeth are internal. FirstDepth and BodyDepth are body depths below the pitch
// circle along the back cone (−1: default). Label is written in white beside tooth 0 at both ends,
// "Rem0only" keeps only the small end's, "Rem1only" only the large end's. A cone angle of 0.001 or
// less draws nothing and leaves both heights as they were.
void DrawBevelGear(double& SmallEndZ, double& LargeEndZ, TColor Color, double ToothCount, double PitchRadius,
                   double ConeAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                   double FirstDepth, double BodyDepth, TColor Color2, std::string_view Label,
                   std::string_view Options);
// The same layout with a body depth at each end (FirstDepth at the small end when it lies between
// −1.25·m and BodyDepth; each at least 1.75·m) and no internal teeth. A cone angle above π/2 turns
// the wheel over: the shape of π − δ turned by half a turn, with the depths exchanged.
void DrawConeWheel(double& SmallEndZ, double& LargeEndZ, TColor Color, double ToothCount, double PitchRadius,
                   double ConeAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                   double FirstDepth, double BodyDepth, TColor Color2, std::string_view Label,
                   std::string_view Options);

}  // namespace tavrix
