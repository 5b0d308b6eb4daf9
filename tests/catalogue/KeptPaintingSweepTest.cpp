// Every defined example and variant of the collection "Summary", at the ends of its slider, drawn
// for a number of timer ticks on the screen canvas and on one that cannot keep painting (so that
// the drawing pass draws the top belts again after every gear, as its rule reads): the pictures
// are the same, pixel for pixel, at every tick. An example joins when the collection lists it.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BuildGearbox.h"
#include "catalogue/CatalogueStartup.h"
#include "foundation/QImageCanvas.h"
#include "model/Animation.h"
#include "model/MainFormPort.h"
#include "model/plv_gph.h"
#include "model/plv_var.h"
#include "tests/ModelTestBase.h"

namespace tavrix::test::KeptPaintingSweepTestFile {
namespace {

// The screen canvas without kept painting.
class RepaintingCanvas final : public QImageCanvas {
 public:
  using QImageCanvas::QImageCanvas;
  std::unique_ptr<KeptPainting> KeepPainting(const std::function<void()>& Draw) override {
    return Canvas::KeepPainting(Draw);
  }
};

struct PictureCase {
  int Id;
  int Variant;
};

void PrintTo(const PictureCase& Case, std::ostream* Out) { *Out << Case.Id << ":" << Case.Variant; }

std::vector<PictureCase> DefinedCases() {
  std::vector<PictureCase> cases;
  for (const CatalogueEntry& e : CatalogueOf("Summary"))
    if (FindGearboxEntry(e.ExampleId) != nullptr)
      for (int v = e.FirstVariant; v <= e.LastVariant; ++v) cases.push_back({e.ExampleId, v});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<PictureCase>& Info) {
  return "Id" + std::to_string(Info.param.Id) + "_V" + std::to_string(Info.param.Variant);
}

// How a run is drawn: picture size, the user's section view and the label switches.
struct Setting {
  int Size;      // pixels, square
  bool Section;  // the user's section view
  bool Names;    // gear names instead of tooth numbers
  int Ticks;     // timer ticks after the first picture
};

constexpr Setting kSettings[] = {
    {700, false, false, 12},
    {700, true, true, 12},
    {250, true, false, 4},
};

// Starts where every model test starts; the settings it changes go back afterwards.
class KeptPaintingSweep : public ModelTestBase, public ::testing::WithParamInterface<PictureCase> {
 protected:
  // Builds the example with the slider at Position and draws it Ticks + 1 times on one canvas,
  // advancing the animation after each picture; the fingerprint of each picture.
  template <typename CanvasType>
  std::vector<std::size_t> Run(const PictureCase& c, int Position, const Setting& s) {
    SetStartupDefaults();
    SectionView = s.Section;
    Form.SetItemTag(MenuItem::CarrierItem, 1);
    Form.SetItemTag(MenuItem::NumberItem, s.Names ? 0 : 1);
    Form.SetItemTag(MenuItem::GearNamesItem, s.Names ? 1 : 0);
    Form.TrackBar = {0, 20, 0, 0};
    Form.SetTrackBarPosition(Position);
    BuildGearbox(c.Id, c.Variant, true);
    QImage image(s.Size, s.Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<std::size_t> pictures;
    CanvasType canvas(image);
    for (int tick = 0; tick <= s.Ticks; ++tick) {
      DrawGearTrain(canvas, 0, 0, s.Size, s.Size, true, false);
      const std::string_view bytes(reinterpret_cast<const char*>(image.constBits()),
                                   static_cast<std::size_t>(image.sizeInBytes()));
      pictures.push_back(std::hash<std::string_view>{}(bytes));
      AdvanceAnimation(AnimationStep());
    }
    return pictures;
  }
};

TEST_P(KeptPaintingSweep, PicturesAreThoseOfDrawingTheTopBeltsAfterEveryGear) {
  const PictureCase c = GetParam();
  SetStartupDefaults();
  Form.TrackBar = {0, 20, 0, 0};
  BuildGearbox(c.Id, c.Variant, true);
  std::set<int> positions{0};
  if (TrackBarUsed) positions.insert({Form.TrackBar.Min, Form.TrackBar.Max});
  for (const int position : positions)
    for (const Setting& s : kSettings) {
      const auto kept = Run<QImageCanvas>(c, position, s);
      const auto repainted = Run<RepaintingCanvas>(c, position, s);
      for (std::size_t tick = 0; tick < kept.size(); ++tick)
        EXPECT_EQ(kept[tick], repainted[tick])
            << "slider " << position << ", " << s.Size << " px" << (s.Section ? ", section" : "")
            << ", tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Summary, KeptPaintingSweep, ::testing::ValuesIn(DefinedCases()),
                         CaseName);

}  // namespace
}  // namespace tavrix::test::KeptPaintingSweepTestFile
