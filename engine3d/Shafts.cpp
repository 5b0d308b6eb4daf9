// Shafts, cones and arrows: the core builds everything from four end rings and the groove rings,
// each vertex with the normal of a plane through its ring neighbours.
#include "engine3d/Shafts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine3d/GlApi.h"
#include "engine3d/PartGeometry.h"
#include "engine3d/PartParams.h"
#include "engine3d/Spokes.h"

namespace tavrix {

namespace {

using part::BandNormal;
using part::Facets;
using part::Lerp;
using part::NormalStep;
using part::Ring;
using part::RingBand;
using part::Stripe;

// Records the geometry of one solid of revolution, and joins two of them into an arrow. The
// wrappers only fill in arguments. BuildShaft derives face and rim rings, then draws the mantle,
// the chamfers and the two end faces, setting a colour first where it changes. PresentGrooves
// picks the grooves that fit, and a keyway is possible only when there are none. ChamferSizes and
// GrooveParams are shared state read during the call, so they must be set beforehand.
struct Groove {
  double Lo = 0.0;  // edges measured from the bottom end face
  double Hi = 0.0;
  double Depth = 0.0;
};

struct ShaftRings {
  Ring EndB, RimB, EndT, RimT;  // end rings outline the faces, rim rings end the mantle
  Vec3D Mid;                    // reference of the mantle and face normals
  double Length = 0.0;

  // A ring at height E above the bottom face, Depth inside the mantle, its shape interpolated
  // between the rims.
  Ring GrooveRing(double E, double Depth) const {
    // Needs a Length other than 0. With Length 100, E 25 gives u 0.25 and z −25; rim radii 10 and
    // 20 with Depth 2 then give 12.5 − 2 = 10.5. The radii come from the rims because the end
    // rings are already narrowed by their chamfers.
    const double u = E / Length;
    auto mix = [u](double a, double b) { return a + u * (b - a); };
    const Vec3D c = Lerp(EndB.Centre, EndT.Centre, u);
    Ring r;
    r.Centre = {c.X, c.Y, E - Length / 2};
    r.Radius = mix(RimB.Radius, RimT.Radius) - Depth;
    r.Eccentricity = mix(EndB.Eccentricity, EndT.Eccentricity);
    r.EccentricAngle = mix(EndB.EccentricAngle, EndT.EccentricAngle);
    r.Tilt = mix(EndB.Tilt, EndT.Tilt);
    r.TiltAngle = mix(EndB.TiltAngle, EndT.TiltAngle);
    return r;
  }
};

// Grooves whose centred extent clears the bottom face and both chamfers, and whose drawn extent
// also stays below the top rim; the lower one first, a second that overlaps the first dropped.
std::vector<Groove> PresentGrooves(double Length, double C1, double C2) {
  std::vector<Groove> grooves;
  auto add = [&](double p, double w, double depth) {
    // A chamfer size may be negative, hence the separate test against 0. With Length 100, no
    // chamfers, Position 40 and Width 10, the values 35, 45 and 50 all lie inside, and the groove
    // is stored as 40 to 50.
    if (p - w / 2 > 0 && p - w / 2 > C1 && p + w / 2 < Length - C2 && p + w < Length - std::abs(C2))
      grooves.push_back({p, p + w, depth});
  };
  add(GrooveParams.Position1, GrooveParams.Width1, GrooveParams.Depth1);
  add(GrooveParams.Position2, GrooveParams.Width2, GrooveParams.Depth2);
  if (grooves.size() == 2) {
    // GroovedMantle climbs from groove to groove, so the pair must be in rising order and apart.
    // Grooves that just touch are both kept.
    if (grooves[1].Lo < grooves[0].Lo) std::swap(grooves[0], grooves[1]);
    if (grooves[1].Lo < grooves[0].Hi) grooves.pop_back();
  }
  return grooves;
}

void GroovedMantle(const Facets& F, const Stripe& S, const ShaftRings& R, const std::vector<Groove>& Grooves) {
  // Holds the top edge of the groove below as the start of the next mantle band, so one groove
  // gives five bands and two give nine. The wall at a groove's lower edge faces up, the one at its
  // upper edge down.
  Ring lower = R.RimB;
  for (const Groove& g : Grooves) {
    const Ring edge0 = R.GrooveRing(g.Lo, 0.0);
    const Ring floor0 = R.GrooveRing(g.Lo, g.Depth);
    const Ring edge1 = R.GrooveRing(g.Hi, 0.0);
    const Ring floor1 = R.GrooveRing(g.Hi, g.Depth);
    RingBand(F, 0, F.N, S, lower, edge0, BandNormal::OwnRing, NormalStep, R.Mid);
    RingBand(F, 0, F.N, S, edge0, floor0, BandNormal::Up, NormalStep, R.Mid);
    RingBand(F, 0, F.N, S, floor0, floor1, BandNormal::OwnRing, NormalStep, R.Mid);
    RingBand(F, 0, F.N, S, edge1, floor1, BandNormal::Down, NormalStep, R.Mid);
    lower = edge1;
  }
  RingBand(F, 0, F.N, S, lower, R.RimT, BandNormal::OwnRing, NormalStep, R.Mid);
}

void EndFace(const Facets& F, const Stripe& S, const Ring& E, const Vec3D& Mid) {
  constexpr double a1 = 2.0954422999443922;  // 0.667π and 1.33π
  constexpr double a2 = 4.178318229274425;
  part::StripedPrimitive(
      0, F.N, S,
      [&] {
        RecBegin(GL_TRIANGLE_FAN);
        // The centre vertex has no ring neighbours; three ring points about a third of a turn
        // apart give its plane, which also follows a tilted ring.
        RecFaceNormal(E.At(0.0), E.At(a1), E.At(a2), Mid);
        RecVertexV(E.Centre);
      },
      [&](int j) {
        const double t = F.T(j);
        RecFaceNormal(E.At(t - NormalStep), E.At(t + NormalStep), E.Centre, Mid);
        RecVertexV(E.At(t));
      });
}

}  // namespace

void BuildShaft(int Facets, TColor BottomColor, TColor TopColor, double BottomRadius, double TopRadius,
                double Length, TColor MantleColor, TColor StripeColor, double BottomShiftX, double BottomShiftY,
                double BottomShiftZ, double TopShiftX, double TopShiftY, double TopShiftZ,
                double BottomEccentricity, double TopEccentricity, double BottomEccentricAngle,
                double TopEccentricAngle, double BottomTilt, double TopTilt, double BottomTiltAngle,
                double TopTiltAngle, std::string_view Options) {
  if (BottomRadius <= 1e-6 && TopRadius <= 1e-6) return;
  if (Facets <= 0) return;  // no facet angle to step by
  const double c1 = HasOption("Chamfer1", Options) ? ChamferSizes[1] : 0.0;
  const double c2 = HasOption("Chamfer2", Options) ? ChamferSizes[2] : 0.0;
  const double l2 = Length / 2;
  const Ring bottom{{-BottomShiftX, -BottomShiftY, -BottomShiftZ - l2}, BottomRadius - c1, BottomEccentricity,
                    2 * BottomEccentricAngle, BottomTilt, 2 * BottomTiltAngle, 0.0};
  const Ring top{{TopShiftX, TopShiftY, TopShiftZ + l2}, TopRadius - c2, TopEccentricity, 2 * TopEccentricAngle,
                 TopTilt, 2 * TopTiltAngle, 0.0};
  ShaftRings r{bottom, bottom, top, top, Lerp(bottom.Centre, top.Centre, 0.5), Length};
  // The rims keep the shape of their end rings but take the full radius and move inwards along z:
  // radius 20 with chamfer 2 gives a face of radius 18 and a rim 2 above it. A negative size
  // widens the face, and std::abs still moves the rim inwards.
  r.RimB.Radius = BottomRadius;
  r.RimB.Dz = std::abs(c1);
  r.RimT.Radius = TopRadius;
  r.RimT.Dz = -std::abs(c2);
  const part::Facets f{Facets, 0.0};
  const Stripe mantle = part::MakeStripe(Facets, StripeColor, MantleColor);

  const std::vector<Groove> grooves =
      HasOption("Groove", Options) ? PresentGrooves(Length, c1, c2) : std::vector<Groove>{};
  RecColor(MantleColor);
  // Also true when "Groove" is set but no record fits, so the keyway option still counts then.
  if (grooves.empty()) {
    int b = 0;
    if (HasOption("WithKeyway", Options)) {
      // The rims are passed, so the slot has to fit between the chamfers. With 24 facets a notch
      // returns 2 and the band below runs from facet 2 to 22, leaving the gap round angle 0; a
      // return of 0 gives the full turn.
      b = DrawNotch(r.RimB.At(0.0), r.RimT.At(0.0), Facets, 0.0);
      RecColor(MantleColor);
    }
    RingBand(f, b, Facets - b, mantle, r.RimB, r.RimT, BandNormal::OwnRing, NormalStep, r.Mid);
  } else {
    GroovedMantle(f, mantle, r, grooves);
  }
  if (std::abs(c1) > 1e-6) RingBand(f, 0, Facets, mantle, r.RimB, r.EndB, BandNormal::OtherRing, NormalStep, r.EndB.Centre);
  if (std::abs(c2) > 1e-6) RingBand(f, 0, Facets, mantle, r.RimT, r.EndT, BandNormal::OtherRing, NormalStep, r.EndT.Centre);
  RecColor(BottomColor);
  EndFace(f, part::MakeStripe(Facets, StripeColor, BottomColor), r.EndB, r.Mid);
  RecColor(TopColor);
  EndFace(f, part::MakeStripe(Facets, StripeColor, TopColor), r.EndT, r.Mid);
}

void DrawConeShaft4(int Facets, TColor BottomColor, TColor TopColor, double BottomRadius, double TopRadius,
                    double Length, TColor MantleColor, TColor StripeColor, std::string_view Options) {
  BuildShaft(Facets, BottomColor, TopColor, BottomRadius, TopRadius, Length, MantleColor, StripeColor, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Options);
}

void DrawShaft4(int Facets, TColor BottomColor, TColor TopColor, double Radius, double Length, TColor MantleColor,
                TColor StripeColor, std::string_view Options) {
  DrawConeShaft4(Facets, BottomColor, TopColor, Radius, Radius, Length, MantleColor, StripeColor, Options);
}

void DrawShaft2(int Facets, TColor Color, TColor StripeColor, double Radius, double Length, std::string_view Options) {
  DrawConeShaft4(Facets, Color, Color, Radius, Radius, Length, Color, StripeColor, Options);
}

void DrawConeShaft(int Facets, TColor Color, std::string_view Options, double BottomRadius, double TopRadius,
                   double Length) {
  DrawConeShaft4(Facets, Color, Color, BottomRadius, TopRadius, Length, Color, NoPartColor, Options);
}

void DrawShaft(int Facets, TColor Color, std::string_view Options, double Radius, double Length) {
  DrawConeShaft(Facets, Color, Options, Radius, Radius, Length);
}

void DrawArrow3D(int Facets, TColor ShaftColor, TColor HeadColor, double Length, double HeadRadius,
                 double HeadLengthRatio, double ShaftRadiusRatio, std::string_view Options) {
  if (std::abs(Length) <= 1e-6) return;
  // The head's length takes the sign of Length, so the same sums serve both directions: with
  // HeadRadius 1 and ratio 4, Length 10 gives h 6 and Length −10 gives h −6.
  if (Length < 0) HeadLengthRatio = -HeadLengthRatio;
  const double h = Length - HeadLengthRatio * HeadRadius;
  Gl().PushMatrix();
  Gl().Translatef(0, 0, static_cast<float>(h / 2));
  DrawShaft(Facets, ShaftColor, Options, ShaftRadiusRatio * HeadRadius, h);
  // Adds to the first translation: h/2 + Length/2 is the middle of the head, 3 + 5 = 8 for a head
  // from 6 to 10.
  Gl().Translatef(0, 0, static_cast<float>(Length / 2));
  DrawConeShaft(Facets, HeadColor, "", HeadRadius, 0, Length - h);
  Gl().PopMatrix();
}

void DrawAxisArrow2(TColor ShaftColor, TColor HeadColor, std::string_view Options, double Length) {
  // std::abs matters for a negative Length: BuildShaft returns at once when both radii are
  // negative, and DrawArrow3D takes the direction from Length itself.
  DrawArrow3D(12, ShaftColor, HeadColor, Length, std::abs(0.1 * Length), 4, 0.4, Options);
}

void DrawAxisArrow(TColor Color, std::string_view Options, double Length) {
  DrawAxisArrow2(Color, Color, Options, Length);
}

}  // namespace tavrix
