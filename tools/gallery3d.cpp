// Draws every 3D part generator in its main options on an offscreen GL context and writes one PNG
// per part, plus gallery.png with all of them in a grid, into the folder given (default "."). Lit
// from the viewer with one-sided lighting and no culling, so a face whose normals point the wrong
// way shows dark. Usage: gallery3d [folder] (needs a display: xvfb-run -a gallery3d out).
#include <GL/gl.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine3d/BevelWheels.h"
#include "engine3d/CommandRecorder.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/LoftBlocks.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/PartParams.h"
#include "engine3d/Prisms.h"
#include "engine3d/RealGl.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/Shafts.h"
#include "engine3d/Spokes.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/Angles.h"

namespace {

using namespace tavrix;

// Side of one square picture in pixels. The GL context, the viewport and the grid step of the
// sheet all use it, so they stay in agreement.
constexpr int kCell = 220;
constexpr int kColumns = 7;
// The low byte is red and the high byte blue: Red, 0x3030D0, has its D0 in the low byte.
constexpr TColor Steel = 0xB0A090;
constexpr TColor Blue = 0xC08040;
constexpr TColor Red = 0x3030D0;
constexpr TColor Green = 0x40A040;

// One picture of the gallery. Name serves as the file name and as the label drawn into the
// picture, so it has to be unique and usable in a path.
struct Part {
  const char* Name;
  std::function<void()> Draw;  // sets the records it needs, then calls the generator
};

// Fills the shared SpokesData from a cleared record, so no field of an earlier part carries over.
// A Chamfer above 0 also changes OuterWidthFactor from 0.15 to -1. Callers that want other radii
// must set them after this call, since it overwrites the whole record.
void Spokes(double Chamfer) {
  SpokesData = {};
  SpokesData.Count = 5;
  SpokesData.Facets = 24;
  SpokesData.HubRadius = 0.6;
  SpokesData.BoreRadius = 0.25;
  SpokesData.HubWidth = 0.8;
  SpokesData.OuterRadius = 2.6;
  SpokesData.InnerWidthFactor = 0.35;
  SpokesData.OuterWidthFactor = Chamfer > 0 ? -1 : 0.15;
  SpokesData.Thickness = 0.4;
  SpokesData.EdgeChamfer = Chamfer;
  SpokesData.Color = Blue;
}

// Stores the points from index 1 on and leaves element 0 at zero. The number of points is not
// kept, so each draw call passes it again: 8 for cup, 4 for collar and bend. Changing a profile
// means changing those counts too.
LatheProfile Profile(std::initializer_list<TLathePoint> Points) {
  LatheProfile p{};
  int k = 0;
  for (const TLathePoint& q : Points) p[++k] = q;
  return p;
}

// Builds the list in the order of the grid. The profiles and radii are static because the lambdas
// use them without capturing and run only after this function has returned.
std::vector<Part> Parts() {
  static const std::array<Vec3D, 8> hexagon = [] {
    std::array<Vec3D, 8> p{};
    // Corners at 60 degree steps on a radius of 1.5, in elements 1 to 6: k = 1 gives (0.75, 1.30)
    // and k = 6 gives (1.5, 0). Elements 0 and 7 stay zero.
    for (int k = 1; k <= 6; ++k) p[k] = {1.5 * std::cos(k * Pi / 3), 1.5 * std::sin(k * Pi / 3), 0};
    return p;
  }();
  static const LatheProfile cup =
      Profile({{-1.5, 0}, {-1.5, 1.8}, {1.2, 1.8}, {1.5, 1.5}, {1.5, 1.2}, {-1.0, 1.2}, {-1.0, 0.5}, {-1.5, 0.5}});
  static const LatheProfile collar = Profile({{-1.5, 0}, {-1.5, 1}, {1.5, 1}, {1.5, 0}});
  static const LatheProfile bend = Profile({{-2, -1}, {0, -1}, {1, 0}, {1, 1.5}});
  // The radii run parallel to the points of bend: element 0 is a filler and 1 to 4 belong to its
  // four points.
  static const LatheRadii outer{0, 0.5, 0.5, 0.5, 0.5};
  static const LatheRadii inner{0, 0.3, 0.3, 0.3, 0.3};
  static const LatheRadii solid{};
  return {
      {"prism", [] { DrawPrism(6, hexagon, Steel, 1.5, ""); }},
      {"prism_chamfer", [] { ChamferSizes = {0, 0.3, 0.3}; DrawPrism(6, hexagon, Steel, 1.5, "Chamfer1, Chamfer2"); }},
      {"prism_mantel", [] { DrawPrism(6, hexagon, Steel, 1.5, "Mantel"); }},
      {"shaft", [] { DrawShaft(36, Steel, "", 1, 4); }},
      {"shaft_stripe", [] { DrawShaft4(36, Green, Blue, 1, 4, Steel, Red, ""); }},
      {"shaft_chamfer", [] { ChamferSizes = {0, 0.2, 0.3}; DrawShaft(36, Steel, "Chamfer1, Chamfer2", 1, 4); }},
      {"shaft_groove", [] { GrooveParams = {1, 0.3, 0.2, 2.6, 0.3, 0.2}; DrawShaft(36, Steel, "Groove", 1, 4); }},
      {"shaft_keyway", [] { NotchParams1 = {1.5, 0.5, Red}; DrawShaft(36, Steel, "WithKeyway", 1, 4); }},
      {"cone", [] { DrawConeShaft(36, Steel, "", 1.5, 0.5, 3); }},
      {"axis_arrows", [] {
         DrawAxisArrow(Red, "", 2);
         Gl().PushMatrix();
         // Turns the z axis onto +y for the second arrow; the push and pop around it keep the turn
         // from affecting anything drawn later.
         Gl().Rotatef(-90, 1, 0, 0);
         DrawAxisArrow2(Green, Blue, "", 2);
         Gl().PopMatrix();
       }},
      {"wheel_body", [] { DrawWheelBody(36, Steel, "", 2, 0.6, 1, 0); }},
      {"wheel_body_stripe", [] { DrawWheelBody5(36, Green, Blue, 2, 0.6, 1, 0, Steel, Red, Red, ""); }},
      {"wheel_body_chamfer", [] { ChamferSizes = {0, 0.2, -0.25}; DrawWheelBody(36, Steel, "Chamfer1, Chamfer2", 2, 0.6, 1, 0); }},
      {"wheel_body_ribs", [] {
         RibsData = {6, 0.5, 0, 0.8, 0.2, 0.2, 0.15, Red};
         DrawWheelBody(36, Steel, "Ribbing0", 1, 0.5, 1.5, 0);
       }},
      {"wheel_body_spokes", [] { Spokes(0); DrawWheelBody(48, Steel, "Spokes", 3, 2.6, 0.6, 0); }},
      {"wheel_body_tapered", [] { DrawTaperedWheelBody(36, Steel, "", 2, 1.2, 0.4, 0.8, 1.5, 0); }},
      {"wheel_body_wobble", [] {
         BuildWheelBody(36, Steel, Steel, 2, 2, 0.5, 0.5, 1, 0, Steel, Red, NoPartColor, 0.6, 0, 0, 0.6, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0.3, 0, 0, 0, 0, 0, 0, "");
       }},
      {"spokes_octagon", [] { Spokes(0.1); DrawSpokes(); }},
      {"ring_body", [] { DrawRingBody(48, Steel, "", 2, 1.5, 1.9 * Pi, 1.9 * Pi, 1, 0); }},
      {"ring_body_chamfer", [] {
         // The leading 0 fills element 0, so the four sizes sit at 1 to 4, one for each chamfer
         // named in the options.
         ChamferSizes = {0, 0.15, 0.15, 0.1, 0.1};
         DrawRingBody6(48, Green, Blue, 2, 1.4, 1.5 * Pi, 1.5 * Pi, 1, 0, Steel, Steel, Red, Red,
                       "Chamfer1, Chamfer2, Chamfer3, Chamfer4");
       }},
      {"ring_body_wedge", [] { DrawRingBody(12, Steel, "", 2, 0.8, 1.274, 0.1396, 1, 0); }},
      {"ring_body_sector", [] { DrawRingBody(24, Steel, "WithoutSurfaceI", 2, 0, Pi, Pi, 1, 0); }},
      {"ring_body_side_holes", [] {
         // Half of the 1.4 * Pi passed to the ring, so a cut face lies at -126 degrees. The hole's
         // centre is at radius 1.5, midway between the ring's radii 2 and 1, which gives about
         // (-0.88, -1.21).
         const double a = 0.7 * Pi;
         SideHolesLeft = {24, {1.5 * std::cos(-a), 1.5 * std::sin(-a), 0}, 0.25, 0.5, Pi / 6, Red};
         SideHolesRight = SideHolesLeft;
         // The right hole is the left one mirrored in the x axis, here at Y of about +1.21.
         SideHolesRight.Centre.Y = -SideHolesRight.Centre.Y;
         Gl().PushMatrix();
         Gl().Rotatef(156, 0, 0, 1);  // the left cut face towards the viewer
         DrawRingBody(48, Steel, "LeftSideHole, RightSideHole", 2, 1, 1.4 * Pi, 1.4 * Pi, 1, 0);
         Gl().PopMatrix();
       }},
      {"sector_wheel", [] { DrawSectorWheel(24, Steel, 4, 3, 0.6, 0.6, 0, 2, 0.4, 0, Red, ""); }},
      {"sector_wheel_light", [] {
         ChamferSizes = {0, 0.1, 0.1};
         DrawSectorWheel(24, Steel, 3, 3, 0.6, 0.6, 0, 2, 0.4, 0, Red, "LightWeight, Chamfer1, Chamfer2");
       }},
      {"sector_wheel_ribs", [] {
         RibsData = {4, 0.4, Pi / 4, 0.6, 0.2, 0.2, 0.1, Green};
         DrawSectorWheel(24, Steel, 5, 2.5, 0.6, 0.6, 0, 1.6, 0.3, 0, Red, "Ribbing1, WithoutSurfaceRi");
       }},
      {"spoke_bar", [] { DrawSpokeBar(Steel, "", 1, 0.5, 0.5, 0.25, 3); }},
      {"rib_box", [] { DrawRibBox(Steel, 1, 2, 0.5, 0.6, 0.3); }},
      {"loft_block", [] { DrawLoftBody(Steel, 9, Red, 3, 2, 2, 2, 3, 0, 0, 0.6, ""); }},
      {"sphere", [] { DrawSphere(24, 16, Steel, 1.5, 0, ""); }},
      {"half_sphere", [] { DrawHalfSphere(24, 16, Steel, 1.5, Pi / 2, ""); }},
      {"half_spheres_open", [] {
         DrawHalfSphere(24, 16, Blue, 1.5, 0, "WithoutCutSurface");
         DrawHalfSphere(24, 16, Red, 1.5, Pi, "WithoutCutSurface");
       }},
      {"lathe_body", [] { DrawLatheBody(cup, 8, 48, 0, Steel, Red, ""); }},
      {"lathe_body_facet", [] { DrawLatheBody(cup, 8, 16, 0, Steel, NoPartColor, "facet"); }},
      {"lathe_body_cutz", [] {
         CutZParams = {1.5, 1, 0.3, 0};
         DrawLatheBody(collar, 4, 48, 0, Steel, NoPartColor, "cutz");
       }},
      {"lathe_body_keyway", [] {
         NotchParams1 = {1.2, 0, Red};
         DrawLatheBody(collar, 4, 48, 0, Steel, NoPartColor, "WithKeyway");
       }},
      {"lathe_body_lines", [] { DrawLatheBody(cup, 8, 24, 0, Blue, NoPartColor, "LineOnly"); }},
      {"hollow_tube", [] { DrawHollowLatheBody(bend, outer, inner, 4, false, 0, 24, Steel, Red, ""); }},
      {"bent_rod", [] { DrawHollowLatheBody(bend, outer, solid, 4, false, 0, 24, Steel, NoPartColor, ""); }},
      {"spur_wheel", [] { DrawGearWheel(1, 1, Steel, 20, 10, 0, 4, 1, 5, 0, Red, "", ""); }},
      {"helical_wheel", [] { DrawGearWheel(12, 12, Steel, 24, 12, 0.35, 5, 1, 8, 0, Red, "", ""); }},
      {"herringbone_wheel", [] { DrawGearWheel(12, 12, Steel, 24, 12, 0.5, 5, 1, 8, 0, Red, "", "Arrow"); }},
      {"internal_wheel", [] { DrawGearWheel(1, 1, Steel, 40, 20, 0, 23, 1, 5, 0, Red, "", ""); }},
      {"globoid_wheel", [] {
         GloboidOffset = 3;
         DrawGearWheel(16, 16, Steel, 30, 15, 0.2, 6, 1, 7, 0, Red, "", "Globoid");
         // The offset is a global set just for this wheel, so the gear parameters are reset before
         // the gear wheels that follow.
         ResetGearParams();
       }},
      {"coupling_wheel", [] { DrawGearWheel(20, 1, Steel, 30, 15, 0, 10, 1, 6, 0, Red, "", "Kupplung"); }},
      {"chamfered_wheel", [] { DrawGearWheel(1, 1, Steel, 20, 10, 0.3, 4, 1, 5, 0, Red, "", "ChamferLeftRight"); }},
      {"spoked_wheel", [] {
         Spokes(0);
         // These two must follow Spokes(0), which would set them back to 2.6 and 0.6.
         SpokesData.OuterRadius = 5.2;
         SpokesData.HubRadius = 1.2;
         DrawGearWheel(1, 1, Steel, 30, 7.5, 0, 5, 0.5, 1.2, 0, Red, "", "Spokes");
       }},
      {"wheel_halves", [] {
         DrawGearWheelHalves(5, 5, Steel, 24, 12, 0.5, 4, 1, 5, 0, Steel, Red, Steel, Steel, Red, "", "", 2, 12, 3,
                             Green);
       }},
      {"bevel_gear", [] {
         double small = 0, large = 0;
         DrawBevelGear(small, large, Steel, 20, 10, Pi / 4, 3, 1, 5, 0, -1, -1, Red, "", "");
       }},
      {"cone_wheel", [] {
         double small = 0, large = 0;
         DrawConeWheel(small, large, Steel, 30, 15, Pi / 3, 4, 1, 5, 0, -1, -1, Red, "", "");
       }},
  };
}

// The recorded part's box, to fit it into the picture.
void RecordedBox(Vec3D& Lo, Vec3D& Hi) {
  // Starts inverted, so the first vertex replaces both corners. If no vertex was recorded, the box
  // is returned inverted.
  Lo = {1e300, 1e300, 1e300};
  Hi = {-1e300, -1e300, -1e300};
  for (int n = 1; n <= RecBuffer.Count; ++n) {
    const GLRecEntry& e = RecBuffer.Entries[n];
    // Entries are numbered from 1, and only those of the vertex kind widen the box.
    if (e.Kind != RecKindVertex) continue;
    Lo = {std::min(Lo.X, e.X), std::min(Lo.Y, e.Y), std::min(Lo.Z, e.Z)};
    Hi = {std::max(Hi.X, e.X), std::max(Hi.Y, e.Y), std::max(Hi.Z, e.Z)};
  }
}

// Draws a part in two passes: it is recorded first, to learn its size, and then replayed under a
// transform that fits this size into the picture. The caller must have a working context.
QImage Render(OffscreenGl& Context, const Part& P) {
  // Has to come before P.Draw, which sets the parameters its generator needs.
  ResetPartParams();
  ScopedGl seam(RealGlApi());
  glMatrixMode(GL_MODELVIEW);
  // The previous picture leaves its fitting transform in this matrix; recording starts from the
  // identity instead.
  glLoadIdentity();
  ClearRecording();
  StartRecording();
  P.Draw();
  StopRecording();
  Vec3D lo, hi;
  RecordedBox(lo, hi);
  const Vec3D centre{(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2, (lo.Z + hi.Z) / 2};
  // Half the box's diagonal: a 3 x 4 x 12 box has a diagonal of 13 and gives 6.5. No corner is
  // farther than this from the centre, so the part fits however it is turned. The lower bound
  // prevents a division by zero when the box is a single point.
  const double size = std::max(1e-6, std::hypot(hi.X - lo.X, hi.Y - lo.Y, hi.Z - lo.Z) / 2);

  glViewport(0, 0, kCell, kCell);
  glClearColor(0.93f, 0.93f, 0.93f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The scaled part lies within a sphere of radius 1, so 1.05 leaves a narrow margin and the depth
  // range of -2 to 2 clips nothing.
  glOrtho(-1.05, 1.05, -1.05, 1.05, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // With lighting on, colours set per vertex are ignored unless they feed the material.
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_NORMALIZE);  // the fitting scale would otherwise brighten large parts
  // These calls act on a vertex in reverse order: centre to the origin, scale, turn by 30 degrees
  // about z, then tilt by 60 degrees about x. The tilt makes the part's z axis point up in the
  // picture and partly towards the viewer.
  glRotatef(-60, 1, 0, 0);
  glRotatef(-30, 0, 0, 1);
  glScaled(1 / size, 1 / size, 1 / size);
  glTranslated(-centre.X, -centre.Y, -centre.Z);
  GLAlpha = 1.0;
  RecFillMode(1);
  ReplayRecording(RecBuffer, 1, RecBuffer.Count);
  // Waits until all drawing is done before the picture is read back.
  glFinish();
  QImage image = Context.Grab().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  // The 14 is the text's baseline, which puts the label in the top left corner.
  painter.drawText(4, 14, QString::fromUtf8(P.Name));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is created, which picks the platform then. A
  // platform the user has chosen is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  OffscreenGl context(kCell, kCell);
  if (!context.Ready()) {
    std::fprintf(stderr, "No GL context: %s\n", context.Error().c_str());
    return 1;
  }
  const std::vector<Part> parts = Parts();
  Render(context, parts.front());  // the very first frame of a fresh context comes out unlit here
  // Rounds up, so a partly filled last row is counted: 50 parts in 7 columns give (50 + 6) / 7 = 8
  // rows.
  const int rows = (static_cast<int>(parts.size()) + kColumns - 1) / kColumns;
  QImage sheet(kColumns * kCell, rows * kCell, QImage::Format_RGB32);
  // A new QImage has undefined pixels; the fill also leaves the unused cells of the last row
  // white.
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const QImage picture = Render(context, parts[k]);
    const QString file = folder + "/" + parts[k].Name + ".png";
    // The first picture that cannot be written ends the run with 1. Pictures saved before it
    // remain, but gallery.png is not written.
    if (!picture.save(file)) {
      std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
      return 1;
    }
    // Fills the grid row by row: k = 10 goes to column 3 of row 1, at pixel (660, 220).
    painter.drawImage(static_cast<int>(k % kColumns) * kCell, static_cast<int>(k / kColumns) * kCell, picture);
  }
  // Finishes painting on the sheet before it is saved.
  painter.end();
  const QString file = folder + "/gallery.png";
  if (!sheet.save(file)) {
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
    return 1;
  }
  std::printf("%zu parts drawn into %s\n", parts.size(), qPrintable(folder));
  return 0;
}
