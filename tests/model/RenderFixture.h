// Renderer tests start from the reset model with the start-up display settings (see
// ModelTestBase.h) and draw on the recording canvas (fixed text metrics: 6 px a character, 7 bold, 12 px high at size 8).
#pragma once

#include <algorithm>
#include <vector>

#include "ModelFixture.h"
#include "foundation/RecordingCanvas.h"
#include "model/plv_gph.h"

namespace tavrix::test {

inline constexpr TColor kRed = 0x0000FF;
inline constexpr TColor kNavy = 0x000080;
inline constexpr TColor kGreen = 0x00C000;
inline constexpr TColor kBlue = 0xFF0000;
inline constexpr TColor kWhite = 0xFFFFFF;
inline constexpr TColor kBlack = 0x000000;
inline constexpr TColor kGrey = 0x808080;
inline constexpr TColor kSilver = 0xC0C0C0;

class RenderTest : public ModelTest {
 protected:
  RecordingCanvas Canvas;

  // One picture of Size × Size pixels at the canvas origin; the recording starts afresh.
  void Draw(int Size = 700, bool Captions = true) {
    Canvas.Clear();
    DrawGearTrain(Canvas, 0, 0, Size, Size, Captions, false);
  }

  // A gear whose teeth and rim are hidden: drawn as a plain disc of pitch radius Radius.
  static int AddDisc(double Radius, double Distance = 0, double PositionAngle = 0, int Parent = 0) {
    const int k = AddGear(2 * Radius, Distance, PositionAngle, Parent);
    Gears[k].TeethShown = false;
    return k;
  }

  // The ops whose brush (for fills) or pen (for lines) has Color.
  std::vector<RecordedOp> FilledWith(TColor Color) const {
    std::vector<RecordedOp> ops;
    for (const auto& op : Canvas.Ops)
      if (op.Kind == CanvasOp::Polygon && op.Brush.Color == Color) ops.push_back(op);
    return ops;
  }
  // The tooth polygons among them: a disc's body, one polygon of more points than a tooth has,
  // left out.
  std::vector<RecordedOp> TeethIn(TColor Color) const {
    std::vector<RecordedOp> teeth = FilledWith(Color);
    std::erase_if(teeth, [](const RecordedOp& Op) { return Op.Points.size() > 10; });
    return teeth;
  }
  std::vector<RecordedOp> LinesIn(TColor Color) const {
    std::vector<RecordedOp> ops;
    for (const auto& op : Canvas.Ops)
      if (op.Kind == CanvasOp::Line && op.Pen.Color == Color) ops.push_back(op);
    return ops;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& op : Canvas.Only(CanvasOp::Text)) texts.push_back(op.Text);
    return texts;
  }
  // Index of the first op for which Pred holds, or -1.
  template <typename Pred>
  long FirstOp(Pred P) const {
    const auto it = std::find_if(Canvas.Ops.begin(), Canvas.Ops.end(), P);
    return it == Canvas.Ops.end() ? -1 : static_cast<long>(it - Canvas.Ops.begin());
  }
  template <typename Pred>
  long LastOp(Pred P) const {
    for (long i = static_cast<long>(Canvas.Ops.size()) - 1; i >= 0; --i)
      if (P(Canvas.Ops[static_cast<std::size_t>(i)])) return i;
    return -1;
  }
};

}  // namespace tavrix::test
