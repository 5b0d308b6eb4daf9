// Bearing cages: the shell cage's unrolled shape, its placement round the bearing and its faces,
// and the disc cage of the full-complement roller bearing.
#include "engine3d/BearingCages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

constexpr TColor MarkerGrey = 0x808080;

// [SECTION] Shell cage

// A shape point unrolled: X the arc length along the sheet, Z the axial position from the lower side
// of the bearing (0) to its middle plane (W/2), N its normal for the radial ball cage's side faces.
struct TCagePoint {
  double X = 0.0;
  double Z = 0.0;
  Vec3D N{0.0, 0.0, -1.0};
};

enum class TCageFace { Sheet, Side, Rim };

struct TShellCage {
  std::uint8_t Kind = 0;
  int N = 0;              // elements and pockets
  int K = 0;              // last point pair of the bar between pockets
  int M = 0;              // pairs K+1 .. M+1 run round half a pocket
  double Rm = 0.0;
  double r = 0.0;
  double W = 0.0;
  std::array<double, 2> Y{};                       // radial offset of the inner [0] and outer [1] sheet
  std::array<std::vector<TCagePoint>, 2> Points;   // per sheet, [0 .. 2M + 3]: lower edge 2i, upper 2i + 1
};

bool IsRoller(std::uint8_t Kind) { return Kind >= BearingRollerNU && Kind <= BearingRollerLooseRib; }

// K and M from the inner sheet, used by both. A roller pocket needs M > K, or its spacing r/(M − K)
// divides by zero.
void CountShapePoints(TShellCage& Cage, int Facets) {
  const double f = 2.0 * Pi * Cage.Rm / Facets;
  const double h = Pi * (Cage.Rm + Cage.Y[0]) / Cage.N;
  const double g = h - Cage.r;
  if (IsRoller(Cage.Kind)) {
    Cage.K = std::max(RoundInt(2.0 * g / f), 1);
    Cage.M = std::max({RoundInt(2.0 * h / f), 2, Cage.K + 1});
  } else {
    Cage.K = std::max(RoundInt(2.0 * g / f), 2);
    Cage.M = Cage.K + 9;
  }
}

void BuildShapePoints(TShellCage& Cage, double Chamfer, double RibWidth) {
  const int K = Cage.K;
  const int M = Cage.M;
  const double r = Cage.r;
  const double W = Cage.W;
  const bool ballRing = Cage.Kind == BearingRadialBall;
  for (int sheet = 0; sheet < 2; ++sheet) {
    const double h = Pi * (Cage.Rm + Cage.Y[sheet]) / Cage.N;
    const double g = h - r;
    std::vector<TCagePoint>& p = Cage.Points[sheet];
    p.assign(2 * M + 4, TCagePoint{});
    for (int i = 0; i <= K; ++i) {
      p[2 * i].X = p[2 * i + 1].X = i * g / K;
      p[2 * i].Z = ballRing ? W / 2.0 - 0.1 * r : Chamfer;
      p[2 * i + 1].Z = W / 2.0;
    }
    for (int i = K + 1; i <= M + 1; ++i) {
      const double beta = (M + 1 - i) * (Pi / 2.0) / (M - K);
      const double straight = g + (i - K - 1) * r / (M - K);
      TCagePoint& lower = p[2 * i];
      TCagePoint& upper = p[2 * i + 1];
      if (ballRing) {
        lower = {h - 1.1 * r * std::sin(beta), W / 2.0 - 1.1 * r * std::cos(beta), {-std::sin(beta), 0.0, -std::cos(beta)}};
        upper.X = h - r * std::sin(beta);
        upper.Z = W / 2.0 - r * std::cos(beta);
      } else if (Cage.Kind == BearingAxialBall) {
        lower.X = straight;
        lower.Z = Chamfer;
        upper.X = h - r * std::sin(beta);
        upper.Z = W / 2.0 - r * std::cos(beta);
      } else {
        lower.X = upper.X = straight;
        lower.Z = Chamfer;
        upper.Z = RibWidth;
      }
    }
  }
}

Vec3D Minus(const Vec3D& A, const Vec3D& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }

// Shape point Index of a sheet, placed for element k: S1 = +1 the left half of its pitch, −1 the
// mirrored right half; S2 = +1 the lower axial half, −1 the mirrored upper half.
void CageVertex(const TShellCage& Cage, int Sheet, int Index, int Element, double S1, double S2, TCageFace Face) {
  const TCagePoint& p = Cage.Points[Sheet][Index];
  const double y = Cage.Y[Sheet];
  const double rho = Cage.Rm + y;
  const double pitch = 2.0 * Pi * rho / Cage.N;
  const double x = S1 * p.X + (Element - 0.5 * S1) * pitch;
  const double z = -Cage.W / 2.0 + S2 * p.Z + (S2 > 0 ? 0.0 : Cage.W);
  const double psi = x / rho;
  Vec3D v{rho * std::cos(psi), rho * std::sin(psi), z};
  Vec3D n;
  switch (Face) {
    case TCageFace::Sheet:
      n = {std::cos(psi), std::sin(psi), 0.0};
      if (y < 0.0) VecScale(n, n, -1.0);
      break;
    case TCageFace::Side:
      if (Cage.Kind == BearingRadialBall) {
        const double t = 1.0 - std::fabs(p.N.Z);
        const double turn = SafeArcSin(S1 * p.N.X);
        n = {t * std::cos(psi + turn), t * std::sin(psi + turn), S2 * p.N.Z};
      } else {
        n = {0.0, 0.0, -S2};
      }
      break;
    case TCageFace::Rim: {
      const double centre = 2.0 * Pi * Element / Cage.N;
      n = Minus({Cage.Rm * std::cos(centre), Cage.Rm * std::sin(centre), 0.0}, v);
      break;
    }
  }
  if (Cage.Kind == BearingAxialBall) {
    Vec3D ahead;
    VecAddScaled(v, n, ahead, 0.001);
    const Vec3D flat = CageToAxial(v, Cage.Rm);
    n = Minus(CageToAxial(ahead, Cage.Rm), flat);
    v = flat;
  }
  RecNormalV(n);
  RecVertexV(v);
}

// Runs once round the cage: for each element the left half of its pitch outwards and the right
// half back; the last element comes back to pair 0, where the first began, and closes the ring.
template <typename EmitPair>
void AroundTheCage(const TShellCage& Cage, EmitPair Emit) {
  for (int k = 0; k < Cage.N; ++k) {
    for (int i = 0; i <= Cage.M + 1; ++i) Emit(k, i, 1.0);
    const int last = k == Cage.N - 1 ? 0 : 1;
    for (int i = Cage.M; i >= last; --i) Emit(k, i, -1.0);
  }
}

void BuildCageSurfaces(const TShellCage& Cage) {
  for (int sheet = 0; sheet < 2; ++sheet)
    for (const double S2 : {1.0, -1.0}) {
      RecBegin(GL_QUAD_STRIP);
      AroundTheCage(Cage, [&](int k, int i, double S1) {
        CageVertex(Cage, sheet, 2 * i, k, S1, S2, TCageFace::Sheet);
        CageVertex(Cage, sheet, 2 * i + 1, k, S1, S2, TCageFace::Sheet);
      });
      RecEnd();
    }
  for (const double S2 : {1.0, -1.0}) {
    RecBegin(GL_QUAD_STRIP);
    AroundTheCage(Cage, [&](int k, int i, double S1) {
      CageVertex(Cage, 0, 2 * i, k, S1, S2, TCageFace::Side);
      CageVertex(Cage, 1, 2 * i, k, S1, S2, TCageFace::Side);
    });
    RecEnd();
  }
  const auto rim = [&Cage](int k, int i, double S1, double S2) {
    CageVertex(Cage, 0, 2 * i + 1, k, S1, S2, TCageFace::Rim);
    CageVertex(Cage, 1, 2 * i + 1, k, S1, S2, TCageFace::Rim);
  };
  for (int k = 0; k < Cage.N; ++k) {
    RecBegin(GL_QUAD_STRIP);
    for (int i = Cage.K; i <= Cage.M + 1; ++i) rim(k, i, 1.0, 1.0);
    for (int i = Cage.M; i >= Cage.K; --i) rim(k, i, -1.0, 1.0);
    for (int i = Cage.K + 1; i <= Cage.M + 1; ++i) rim(k, i, -1.0, -1.0);
    for (int i = Cage.M; i >= Cage.K; --i) rim(k, i, 1.0, -1.0);
    RecEnd();
  }
}

// [SECTION] Disc cage

constexpr int DiscSteps = 12;  // S: steps of a quarter of a roller's outline and of half a hole

struct TDiscBar {
  std::array<Vec3D, 2 * DiscSteps + 1> Q;  // roller k's outline, from facing its neighbour to its top
  std::array<Vec3D, 2 * DiscSteps + 1> C;  // the centre line: C_0, the hole's half, the outer edge
  Vec3D Roller;                            // roller k's axis
  Vec3D Hole;                              // the hole's axis
};

// Bar k's points on element k's side, in the bar's frame (its centre line along +x).
TDiscBar DiscBarPoints(const TBearingSizes& Sizes, int N) {
  const double delta = Pi / N;
  const double Rm = Sizes.PitchRadius;
  const double r = Sizes.ElementRadius;
  const double holeRadius = Rm + 0.667 * r;
  const double outer = Rm + r + Sizes.Step;
  constexpr int S = DiscSteps;
  TDiscBar bar;
  bar.Roller = {Rm * std::cos(delta), -Rm * std::sin(delta), 0.0};
  bar.Hole = {holeRadius, 0.0, 0.0};
  for (int J = 0; J <= 2 * S; ++J) {
    const double beta = J <= S ? delta + 0.4 * Pi * J / S : delta + 0.4 * Pi + 0.1 * Pi * (J - S) / S;
    bar.Q[J] = {bar.Roller.X + r * std::sin(beta), bar.Roller.Y + r * std::cos(beta), 0.0};
  }
  bar.C[0] = {std::hypot(bar.Q[0].X, bar.Q[0].Y), 0.0, 0.0};
  for (int J = 1; J <= S; ++J) {
    const double beta = (J - 1) * Pi / (S - 1);
    bar.C[J] = {holeRadius - 0.15 * r * std::cos(beta), -0.15 * r * std::sin(beta), 0.0};
  }
  for (int J = S + 1; J <= 2 * S; ++J) {
    const double beta = delta * (J - S - 1) / (S - 1);
    bar.C[J] = {outer * std::cos(beta), -outer * std::sin(beta), 0.0};
  }
  return bar;
}

// A point of bar k at height Z: Side 0 element k's side, 1 the mirror image on element k+1's side.
Vec3D DiscPlace(const Vec3D& P, int Side, int Bar, double Delta, double Z) {
  const double y = Side == 0 ? P.Y : -P.Y;
  const double turn = (2 * Bar + 1) * Delta;
  return {P.X * std::cos(turn) - y * std::sin(turn), P.X * std::sin(turn) + y * std::cos(turn), Z};
}

// The pair of a point at both faces, its normal towards (or from) the axis point Towards.
void DiscEdgePair(const Vec3D& P, const Vec3D& Towards, int Side, int Bar, double Delta, double Half, double Sign) {
  for (const double z : {-Half, Half}) {
    const Vec3D v = DiscPlace(P, Side, Bar, Delta, z);
    const Vec3D axis = DiscPlace(Towards, Side, Bar, Delta, z);
    RecNormalDir(v, axis, Sign);
    RecVertexV(v);
  }
}

void BuildDiscFaces(const TDiscBar& Bar, int N, double Delta, double Half) {
  constexpr int S = DiscSteps;
  for (const double z : {-Half, Half}) {
    for (int k = 0; k < N; ++k)
      for (int side = 0; side < 2; ++side) {
        RecNormalV({0.0, 0.0, z < 0.0 ? -1.0 : 1.0});
        RecBegin(GL_QUAD_STRIP);
        for (int J = 0; J <= 2 * S; ++J) {
          RecVertexV(DiscPlace(Bar.C[J], side, k, Delta, z));
          RecVertexV(DiscPlace(Bar.Q[J], side, k, Delta, z));
        }
        RecEnd();
      }
  }
  // Outer edge, normals away from the axis.
  RecBegin(GL_QUAD_STRIP);
  for (int k = 0; k < N; ++k) {
    for (int J = 2 * S; J >= S + 1; --J) DiscEdgePair(Bar.C[J], ZeroVec, 0, k, Delta, Half, -1.0);
    for (int J = S + 1; J <= 2 * S; ++J) DiscEdgePair(Bar.C[J], ZeroVec, 1, k, Delta, Half, -1.0);
  }
  RecEnd();
  // Inner edge: over roller k, across the centre line, over roller k+1; normals into the rollers.
  RecBegin(GL_QUAD_STRIP);
  for (int k = 0; k < N; ++k) {
    for (int J = 2 * S; J >= 0; --J) DiscEdgePair(Bar.Q[J], Bar.Roller, 0, k, Delta, Half, 1.0);
    for (int copy = 0; copy < 2; ++copy) DiscEdgePair(Bar.C[0], ZeroVec, 0, k, Delta, Half, 1.0);
    for (int J = 0; J <= 2 * S; ++J) DiscEdgePair(Bar.Q[J], Bar.Roller, 1, k, Delta, Half, 1.0);
  }
  RecEnd();
  // Hole walls, normals towards the hole's axis.
  for (int k = 0; k < N; ++k) {
    RecBegin(GL_QUAD_STRIP);
    for (int J = S; J >= 1; --J) DiscEdgePair(Bar.C[J], Bar.Hole, 1, k, Delta, Half, 1.0);
    for (int J = 2; J <= S; ++J) DiscEdgePair(Bar.C[J], Bar.Hole, 0, k, Delta, Half, 1.0);
    RecEnd();
  }
}

// Grey dots on each bar's centre line, at the outer edge and at the hole, drawn over the filled disc.
void BuildDiscMarkers(const TBearingSizes& Sizes, int N, double Delta) {
  const double r = Sizes.ElementRadius;
  const double marks[2] = {Sizes.PitchRadius + r + Sizes.Step, Sizes.PitchRadius + 0.667 * r + 0.15 * r};
  Gl().PolygonOffset(1.0f, 1.0f);
  RecColor(MarkerGrey);
  Gl().PointSize(3.0f);
  RecBegin(GL_POINTS);
  for (int k = 0; k < N; ++k)
    for (const double x : marks) {
      const Vec3D p = DiscPlace({x, 0.0, 0.0}, 0, k, Delta, 0.0);
      RecNormalV({p.X, p.Y, 0.0});
      RecVertexV(p);
    }
  RecEnd();
  Gl().PolygonOffset(0.0f, 0.0f);
}

}  // namespace

Vec3D CageToAxial(const Vec3D& V, double PitchRadius) {
  const double rho = std::hypot(V.X, V.Y);
  const double theta = VectorAngle(V.Y, V.X);
  const double radius = PitchRadius - V.Z;
  return {radius * std::cos(theta), radius * std::sin(theta), rho - PitchRadius};
}

void BuildShellCage(const TBearingSizes& Sizes, std::uint8_t Kind, int Facets, TColor CageColor, int Pass) {
  TShellCage cage;
  cage.Kind = Kind;
  cage.N = Sizes.ElementCount;
  cage.Rm = Sizes.PitchRadius;
  cage.r = Sizes.ElementRadius;
  cage.W = Sizes.Width;
  cage.Y = {-0.35 * cage.r, 0.35 * cage.r};
  RecColor(FadedColor(CageColor, Pass));
  if (cage.N <= 0) return;
  if (2.0 * cage.r * cage.N >= 2.0 * Pi * (cage.Rm - 0.35 * cage.r) - 0.01 * cage.r) return;
  CountShapePoints(cage, std::clamp(Facets, 1, MaxCageFacets));
  BuildShapePoints(cage, Sizes.Chamfer, Sizes.RibWidth);
  BuildCageSurfaces(cage);
}

void BuildDiscCage(const TBearingSizes& Sizes, TColor CageColor, int Pass) {
  const int N = Sizes.ElementCount;
  if (N <= 0) return;
  RecColor(FadedColor(CageColor, Pass));
  const double delta = Pi / N;
  BuildDiscFaces(DiscBarPoints(Sizes, N), N, delta, Sizes.RibWidth / 2.0);
  if (Pass != 0) BuildDiscMarkers(Sizes, N, delta);
}

void BuildBearingCage(const TBearingSizes& Sizes, std::uint8_t Kind, int Facets, TColor CageColor, int Pass) {
  if (Kind == BearingFullRollers) {
    BuildDiscCage(Sizes, CageColor, Pass);
  } else {
    BuildShellCage(Sizes, Kind, Facets, CageColor, Pass);
  }
}

}  // namespace tavrix
