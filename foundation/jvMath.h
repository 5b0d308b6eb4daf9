// Angle of a vector and the arcsine and tangent guarded at their poles; angles in radians.
#pragma once

namespace tavrix {

// The angle θ in [0, 2π) of the offset (A, B) = d·(sin θ, cos θ): A is the sine side, B the cosine
// side. Not atan2: whenever |B| ≤ 1e-8 the base angle is π/2, so (0, 0) gives π/2; −0.0 counts as
// positive.
double VectorAngle(double A, double B);
// VectorAngle brought into (−π, π].
double VectorAngleSigned(double A, double B);
// arcsin X; 0 beyond ±1, ±π/2 within 1e-6 of ±1.
double SafeArcSin(double X);
// tan X; where |cos X| ≤ 1e-6 it is ±1000001 with the sign of X.
double SafeTan(double X);

}  // namespace tavrix
