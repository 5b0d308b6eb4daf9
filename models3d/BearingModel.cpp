// The bearing model: kind 6 at the window's scale, compiled at half alpha so that only the blended
// pass of a translucent mode shows through, and drawn with the driven ring at the animation time.
#include "models3d/BearingModel.h"

#include <array>

#include "engine3d/GlApi.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"
#include "models3d/ModelUnit.h"

namespace tavrix {

namespace {

constexpr TColor OuterRingColor = model_colours::Navy;
constexpr TColor InnerRingColor = model_colours::Teal;
constexpr TColor RollerColor = model_colours::Blue;
constexpr TColor CageColor = model_colours::Yellow;

constexpr std::array<std::string_view, BearingModelModeCount> Masks = {"", "T   ", " S  ", "  S ", "III "};
static_assert(Masks.size() == BearingModelModeCount);

TBearingData Record;

void Build(double S, std::uint8_t FirstPass) {
  const double W = 0.45 * S;
  GlApi& gl = Gl();
  gl.PushMatrix();
  GLAlpha = 0.5;
  BuildBearingLists(Record, 0, 120, S, 0.505 * S, W, OuterRingColor, InnerRingColor, RollerColor, CageColor,
                    model_colours::SkyBlue, BearingFullRollers, FirstPass, "");
  GLAlpha = 1.0;
  gl.PopMatrix();
  SetModelBox({S, S, W / 2.0}, {-S, -S, -W / 2.0});
}

}  // namespace

std::string_view BearingModelMask(int Mode) {
  const int m = Mode % BearingModelModeCount;
  return m < 0 ? std::string_view() : Masks[m];
}

void DrawBearingModel(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time, double Swing,
                      std::string& Caption) {
  GearboxModeCount = BearingModelModeCount;
  GlApi& gl = Gl();
  StartModelBuild();
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(0.85 * Scale, firstPass);
  }
  gl.PushMatrix();
  if (Variant == 1) {
    Record.InnerAngle = Time;
  } else {
    Record.OuterAngle = Time;
  }
  DrawBearing(Record, BearingModelMask(Mode));
  gl.PopMatrix();
  // After the drawing, so the last frame still shows the bearing.
  if (BuildState == BuildStateDelete) DeleteBearingLists(Record);
  Caption = " " + LangText("LSL-Zylinderrollenlager", "Cylindrical roller bearing - Type LSL");
}

const TBearingData& BearingModelRecord() { return Record; }

}  // namespace tavrix
