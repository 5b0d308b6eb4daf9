// Small plane helpers shared by the member drawings (belts, hole circles, hubs, cranks, yokes and
// point rows): gear references, centres, offsets in both angle conventions, device points.
#pragma once

#include <cmath>

#include "foundation/Types.h"
#include "foundation/jvCanv.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"
#include "model/plv_var.h"

namespace tavrix::gph {

// A reference that may index Gears; 0 and anything outside the array mean none.
inline bool IsGearSlot(int Index) { return Index >= 1 && Index <= MaxGears; }

inline FloatPoint GearCentre(int Index) {
  FloatPoint p;
  GetGearCentre(Index, p.X, p.Y);
  return p;
}

// The model's convention: direction A gives (sin A, cos A).
inline FloatPoint Along(FloatPoint From, double R, double A) {
  return {From.X + R * std::sin(A), From.Y + R * std::cos(A)};
}

// The mathematical convention of belts, yokes and the crank web: direction A gives (cos A, sin A).
inline FloatPoint Toward(FloatPoint From, double R, double A) {
  return {From.X + R * std::cos(A), From.Y + R * std::sin(A)};
}

inline double Distance(FloatPoint A, FloatPoint B) { return std::hypot(B.X - A.X, B.Y - A.Y); }

inline TPoint Device(FloatPoint P) { return WorldToDevice(P.X, P.Y); }

inline void Line(Canvas& C, TPoint A, TPoint B) { CanvLine(C, A.X, A.Y, B.X, B.Y); }

inline void Circle(Canvas& C, TPoint Centre, std::int32_t Radius) {
  CanvCircle(C, Centre.X, Centre.Y, Radius);
}

}  // namespace tavrix::gph
