// Sector wheels, spoke bars and rib boxes.
//
// [SECTION] Sector wheels   each sector drawn in its own frame, x along its centre line
// [SECTION] Spoke bars
// [SECTION] Ribs
#include "engine3d/SectorWheels.h"

#include <algorithm>
#include <cmath>

#include "engine3d/GlApi.h"
#include "engine3d/PartGeometry.h"
#include "engine3d/PartParams.h"
#include "engine3d/Spokes.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"

namespace tavrix {

// [SECTION] Sector wheels

namespace {

// Draws sector wheels, spoke bars and rib boxes as strips of quads, setting colour and normal
// ahead of the vertices they apply to. BuildSectorWheel describes one sector in its own frame with
// SectorShape and turns it into place N times. SectorFace fills the end faces from that shape and
// AroundRim walks the same outline for rim and chamfers, so neighbouring surfaces share their
// division. ChamferSizes and RibsData are read while drawing and must be set beforehand.
struct Flat {
  double X = 0.0;
  double Y = 0.0;
};

Flat Plus(Flat A, Flat B) { return {A.X + B.X, A.Y + B.Y}; }
Flat Times(Flat A, double T) { return {A.X * T, A.Y * T}; }
Flat Along(Flat A, Flat B, double T) { return Plus(A, Times({B.X - A.X, B.Y - A.Y}, T)); }

class SectorShape {
 public:
  // s is half a sector's angle and m a quarter of Facets, at least 1: N = 4 and Facets = 16 give
  // 45 degrees and m = 4. N must not be 0. u is computed from s in the initialiser list, so s has
  // to stay declared before u.
  SectorShape(int N, int Facets, double OuterRadius, double BoreRadius, double PinCircleRadius, double HoleRadius,
              double ChMax, bool LightWeight, double Turn)
      : n(N), s(Pi / N), m(std::max(1, RoundInt(Facets / 4.0))), outer(OuterRadius), bore(BoreRadius),
        pcr(PinCircleRadius), hole(HoleRadius), light(LightWeight), turn(Turn), u{std::cos(s), std::sin(s)} {
    // q0 lies on the centre line midway between bore and hole; q1 and q2 lie on the sector's edge
    // at +s. The line from q1 to q0 parts the area round the hole from the area along the bore.
    q0 = {(bore + pcr - hole) / 2, 0};
    if (light) {
      // The light outline meets the sector edge pcr * (1 - cos s) nearer the axis than R, so this
      // is the outline's end point at R = outer - ChMax.
      q2 = Times(u, outer - ChMax - pcr * (1 - std::cos(s)));
      q1 = Times(u, (std::hypot(q2.X, q2.Y) + bore) / 2);
    } else {
      q2 = Times(u, outer - ChMax);
      q1 = Times(u, (bore + pcr) / 2);
    }
  }

  int M() const { return m; }
  int M2() const { return 2 * m; }
  double S() const { return s; }

  Flat Outline(int I, double R) const {
    if (!light) return {R * std::cos(I * s / M2()), R * std::sin(I * s / M2())};
    const Flat hc{pcr, 0};
    if (std::abs(I) < m) return Plus(hc, Times({std::cos(I * s / m), std::sin(I * s / m)}, R - pcr));
    const double t = static_cast<double>(std::abs(I) - m) / m;
    const Flat a = Plus(hc, Times(u, R - pcr));
    const Flat b = Times(u, pcr * std::cos(s) + R - pcr);
    const Flat p = Along(a, b, t);
    return {p.X, I < 0 ? -p.Y : p.Y};
  }
  Flat Hole(double A) const { return {pcr + hole * std::cos(A), hole * std::sin(A)}; }
  Flat Q0() const { return q0; }
  Flat Q1() const { return q1; }
  Flat Q2() const { return q2; }

  // A point of sector Sector's frame (or the wheel's frame turned by Extra) placed at height Z.
  Vec3D Place(int Sector, Flat P, double Z, double Extra = 0.0) const {
    // Centre lines of neighbouring sectors are 2 * s apart. Extra turns about the wheel's axis,
    // not about the hole's.
    const double a = 2 * Sector * s + turn + Extra;
    return {P.X * std::cos(a) - P.Y * std::sin(a), P.X * std::sin(a) + P.Y * std::cos(a), Z};
  }

 private:
  int n;
  double s;
  int m;
  double outer, bore, pcr, hole;
  bool light;
  double turn;
  Flat u, q0, q1, q2;
};

// Each sector is two mirrored halves, each with a strip round the hole and a strip along the bore.
// Mirroring reverses the winding, so the caller's normal, set beforehand, is what tells which way
// the face points.
void SectorFace(const SectorShape& W, int N, double Rf, double Z, double BoreRadius) {
  const int m = W.M();
  const int m2 = W.M2();
  for (int sector = 0; sector < N; ++sector)
    for (double mirror : {1.0, -1.0}) {
      auto pair = [&](Flat a, Flat b) {
        RecVertexV(W.Place(sector, {a.X, mirror * a.Y}, Z));
        RecVertexV(W.Place(sector, {b.X, mirror * b.Y}, Z));
      };
      RecBegin(GL_QUAD_STRIP);
      // While the outer point follows the outline, then the sector edge to q1, then the line to
      // q0, the hole angle goes from 0 to 90, 135 and 180 degrees. The later loops start at j = 1
      // because the pair before them already stands at their first hole angle.
      for (int i = 0; i <= m2; ++i) pair(W.Outline(i, Rf), W.Hole(i * (Pi / 2) / m2));
      for (int j = 1; j <= m; ++j) pair(Along(W.Q2(), W.Q1(), double(j) / m), W.Hole(Pi / 2 + j * (Pi / 4) / m));
      for (int j = 1; j <= m; ++j) pair(Along(W.Q1(), W.Q0(), double(j) / m), W.Hole(3 * Pi / 4 + j * (Pi / 4) / m));
      RecEnd();
      RecBegin(GL_QUAD_STRIP);
      for (int j = 0; j <= m; ++j) {
        const double a = W.S() - j * W.S() / m;
        pair(Along(W.Q1(), W.Q0(), double(j) / m), {BoreRadius * std::cos(a), BoreRadius * std::sin(a)});
      }
      RecEnd();
    }
}

// The sectors clockwise from sector 0, each from its +S edge to its −S edge.
template <class PointFn>
void AroundRim(const SectorShape& W, int N, PointFn Point) {
  // For N = 3 the sectors come as 0, 2, 1. Each one starts where the one before ended, and the
  // last ends at sector 0's first point, so a single strip closes round the rim.
  for (int k = 0; k < N; ++k) {
    const int sector = (N - k) % N;
    for (int i = W.M2(); i >= -W.M2(); --i) Point(sector, i);
  }
}

}  // namespace

void BuildSectorWheel(int Facets, TColor BottomColor, TColor TopColor, int N, double OuterRadius, double BoreRadius,
                      double Width, double Angle, double PinCircleRadius, double HoleRadius, double AngleOffset,
                      TColor RimColor, TColor BoreColor, TColor HoleColor, std::string_view Options) {
  // N = 0 would divide by zero in SectorShape, and N = 1 would put both sector edges on one ray.
  // Returning here also leaves out the spokes.
  if (N < 2) return;
  const double ch1 = HasOption("Chamfer1", Options) ? ChamferSizes[1] : 0.0;
  const double ch2 = HasOption("Chamfer2", Options) ? ChamferSizes[2] : 0.0;
  if (HasOption("Spokes", Options) || HasOption("Speiche", Options)) DrawSpokes();
  const double w = Width / 2;
  const double turn = Angle + AngleOffset;
  // Both faces use the same q1 and q2, so the larger chamfer decides them; the face with the
  // smaller one ends further out on the same edge.
  const SectorShape wheel(N, Facets, OuterRadius, BoreRadius, PinCircleRadius, HoleRadius, std::max(ch1, ch2),
                          HasOption("LightWeight", Options), turn);
  const int m2 = wheel.M2();

  RecColor(BottomColor);
  RecNormal(0, 0, -1);
  SectorFace(wheel, N, OuterRadius - ch1, -w, BoreRadius);
  RecColor(TopColor);
  RecNormal(0, 0, 1);
  SectorFace(wheel, N, OuterRadius - ch2, w, BoreRadius);

  if (!HasOption("WithoutSurfaceRa", Options)) {
    // Only the height takes the absolute size: a chamfer of -2 still shortens the wall by 2, but
    // widens the face to OuterRadius + 2.
    const double z1 = std::abs(ch1) - w;
    const double z2 = w - std::abs(ch2);
    RecColor(RimColor);
    RecBegin(GL_QUAD_STRIP);
    AroundRim(wheel, N, [&](int sector, int i) {
      const Flat p = wheel.Outline(i, OuterRadius);
      // The two upper points lie 0.01 rad to either side about the wheel's axis, which gives each
      // rim position its own radial normal instead of one flat normal per quad.
      RecFaceNormalScaled(wheel.Place(sector, p, z1), wheel.Place(sector, p, z2, 0.01),
                          wheel.Place(sector, p, z2, -0.01), ZeroVec, 1.0);
      RecVertexV(wheel.Place(sector, p, z1));
      RecVertexV(wheel.Place(sector, p, z2));
    });
    RecEnd();
    // A chamfer at the face at Z (sign ±1) of size Ch.
    auto chamfer = [&](double ch, double sign) {
      if (std::abs(ch) <= 1e-6) return;
      const double zFace = sign * w;
      const double zRim = sign * (w - std::abs(ch));
      RecColor(RimColor);
      RecBegin(GL_QUAD_STRIP);
      AroundRim(wheel, N, [&](int sector, int i) {
        const Vec3D face = wheel.Place(sector, wheel.Outline(i, OuterRadius - ch), zFace);
        // Clamping keeps both neighbours inside this sector, so a point on the sector edge takes
        // its slope from one side only.
        const Vec3D prev = wheel.Place(sector, wheel.Outline(std::max(i - 1, -m2), OuterRadius), zRim);
        const Vec3D next = wheel.Place(sector, wheel.Outline(std::min(i + 1, m2), OuterRadius), zRim);
        RecFaceNormal(face, prev, next, ZeroVec);
        RecVertexV(face);
        RecVertexV(wheel.Place(sector, wheel.Outline(i, OuterRadius), zRim));
      });
      RecEnd();
    };
    chamfer(ch1, -1);
    chamfer(ch2, 1);
  }

  if (!HasOption("WithoutSurfaceRi", Options)) {
    RecColor(BoreColor);
    RecBegin(GL_QUAD_STRIP);
    // As many steps as the faces have along the bore, starting at the same turn: N = 4 and m = 4
    // give 32 steps of 11.25 degrees, and the edges meet without gaps.
    const int steps = N * m2;
    for (int k = 0; k <= steps; ++k) {
      const double a = -k * TwoPi / steps + turn;
      auto at = [&](double da, double z) { return Vec3D{BoreRadius * std::cos(a + da), BoreRadius * std::sin(a + da), z}; };
      // The scale of -1 turns the normal towards the axis, since the bore's wall is seen from
      // inside.
      RecFaceNormalScaled(at(0, -w), at(0.01, w), at(-0.01, w), ZeroVec, -1.0);
      RecVertexV(at(0, -w));
      RecVertexV(at(0, w));
    }
    RecEnd();
  }

  RecColor(HoleColor);
  for (int sector = 0; sector < N; ++sector) {
    const Vec3D centre = wheel.Place(sector, {PinCircleRadius, 0}, -w);
    RecBegin(GL_QUAD_STRIP);
    // The step equals the one SectorFace uses round the hole, 11.25 degrees for m = 4.
    for (int k = 0; k <= 4 * m2; ++k) {
      const double a = -k * TwoPi / (4 * m2);
      // Here 0.01 is added to the hole's own angle, so the normal follows the hole's wall; the
      // reference is the hole's axis.
      RecFaceNormalScaled(wheel.Place(sector, wheel.Hole(a), -w), wheel.Place(sector, wheel.Hole(a + 0.01), w),
                          wheel.Place(sector, wheel.Hole(a - 0.01), w), centre, -1.0);
      RecVertexV(wheel.Place(sector, wheel.Hole(a), -w));
      RecVertexV(wheel.Place(sector, wheel.Hole(a), w));
    }
    RecEnd();
  }

  const double ribWidth = std::max(RibsData.InnerWidth, RibsData.OuterWidth);
  // Puts the corners of the rib's widest section on the rim circle, so no gap opens beside a flat
  // rib end: radius 50 and width 28 give sqrt(2500 - 196) = 48. A rib too wide for the wheel
  // starts at the axis, which also avoids the root of a negative number.
  const double r0 = ribWidth / 2 < OuterRadius ? std::sqrt(OuterRadius * OuterRadius - ribWidth * ribWidth / 4) : 0.0;
  if (HasOption("Ribbing0", Options)) DrawRibs(r0, -w);
  // The upper ribs end flush with the top face.
  if (HasOption("Ribbing1", Options)) DrawRibs(r0, w - RibsData.Height);
}

void DrawSectorWheel(int Facets, TColor Color, int N, double OuterRadius, double BoreRadius, double Width,
                     double Angle, double PinCircleRadius, double HoleRadius, double AngleOffset, TColor Color2,
                     std::string_view Options) {
  BuildSectorWheel(Facets, Color, Color, N, OuterRadius, BoreRadius, Width, Angle, PinCircleRadius, HoleRadius,
                   AngleOffset, Color, Color, Color2, Options);
}

// [SECTION] Spoke bars

void BuildSpokeBar(int Segments, const TBarColors& Colors, std::string_view Options, double SizeX0, double SizeY0,
                   double SizeX1, double SizeY1, double Length) {
  // A bar of no length has no direction to interpolate its section along.
  if (!(std::abs(Length) > 1e-12) || Segments < 1) return;
  const part::Bar bar{SizeX0, SizeY0, SizeX1, SizeY1, Length};
  const bool ends = !HasOption("Mantel", Options);
  auto endFace = [&](TColor color, double x, double nz) {
    RecColor(color);
    RecNormal(0, 0, nz);
    RecBegin(GL_QUAD_STRIP);
    // Corners 1 to 4 go in strip order, not round the edge: 1-2 and 3-4 are opposite edges of the
    // section.
    for (int k = 1; k <= 4; ++k) RecVertexV(bar.Corner(k, x));
    RecEnd();
  };
  if (ends) endFace(Colors.Start, 0, -1);
  part::BarSides(bar, Segments, Colors.Sides);
  if (ends) endFace(Colors.End, Length, 1);
}

void DrawSpokeBar(TColor Color, std::string_view Options, double SizeX0, double SizeY0, double SizeX1, double SizeY1,
                  double Length) {
  BuildSpokeBar(1, {Color, Color, {Color, Color, Color, Color}}, Options, SizeX0, SizeY0, SizeX1, SizeY1, Length);
}

// [SECTION] Ribs

void DrawRibs(double Radius, double Z) {
  // A Count of 0 skips the loop and with it the division.
  for (int c = 0; c < RibsData.Count; ++c) {
    Gl().PushMatrix();
    // Turning before shifting moves the rib outwards along its own direction; Count = 3 with
    // StartAngle 0 gives 0, 120 and 240 degrees. The push and pop keep the turns from adding up.
    Gl().Rotatef(static_cast<float>(c * 360.0 / RibsData.Count + RadToDeg(RibsData.StartAngle)), 0, 0, 1);
    Gl().Translatef(static_cast<float>(Radius), 0, static_cast<float>(Z));
    DrawRibBox(RibsData.Color, RibsData.Height, RibsData.LowerLength, RibsData.UpperLength, RibsData.InnerWidth,
               RibsData.OuterWidth);
    Gl().PopMatrix();
  }
}

void DrawRibBox(TColor Color, double Height, double LowerLength, double UpperLength, double InnerWidth,
                double OuterWidth) {
  const Vec3D ap{0, InnerWidth / 2, 0}, am{0, -InnerWidth / 2, 0};
  const Vec3D bp{0, InnerWidth / 2, Height}, bm{0, -InnerWidth / 2, Height};
  const Vec3D cp{LowerLength, OuterWidth / 2, 0}, cm{LowerLength, -OuterWidth / 2, 0};
  const Vec3D dp{UpperLength, OuterWidth / 2, Height}, dm{UpperLength, -OuterWidth / 2, Height};
  // Half the longer length is still inside the rib at mid-height if both lengths are positive: 10
  // and 4 give x = 5 where the rib is 7 long. Normals are turned away from this point.
  const Vec3D centre{std::max(LowerLength, UpperLength) / 2, 0, Height / 2};
  // Each row lists its corners in strip order, the first two and last two being opposite edges;
  // the first three fix the normal of the whole face.
  const Vec3D* faces[6][4] = {{&ap, &bp, &cp, &dp}, {&ap, &bp, &am, &bm}, {&cp, &dp, &cm, &dm},
                              {&ap, &cp, &am, &cm}, {&bp, &dp, &bm, &dm}, {&am, &bm, &cm, &dm}};
  RecColor(Color);
  for (const auto& face : faces) {
    RecBegin(GL_QUAD_STRIP);
    RecFaceNormal(*face[0], *face[1], *face[2], centre);
    for (const Vec3D* p : face) RecVertexV(*p);
    RecEnd();
  }
}

}  // namespace tavrix
