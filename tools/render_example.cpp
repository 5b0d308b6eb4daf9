// render_example: builds one example, runs the animation for a number of timer ticks and writes
// the 2D picture as a PNG, to look at every example while it is built.
//
//   render_example ID VARIANT OUT.png [--slider P] [--ticks N] [--size PX] [--lang de|en]
//                  [--no-captions] [--numbers] [--names] [--section]
//   render_example --grid KEY OUT.png [--size PX] [--lang de|en] [--section]
//
// The program starts as the main window does: start-up defaults, carriers shown, a window-less
// main form. The example is built with Reset on and the slider at P (a slider beyond the 0..20
// that a fresh build starts from is moved and the example rebuilt in place, as a user would). Each
// tick draws the picture and then advances the angles, as the main window's timer does, so traced
// curves grow and couplings run. The picture is PX × PX pixels (700 by default) with the captions;
// its catalogue position is that of the collection "Standard", or of "Summary" for examples that
// "Standard" does not show.
//
// With --grid the picture is the summary grid of the collection KEY, as the main window draws it.
#include <QApplication>
#include <QImage>
#include <QString>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/plv_main.h"
#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "catalogue/CatalogueStartup.h"
#include "foundation/QImageCanvas.h"
#include "model/MainFormPort.h"
#include "model/plv_gph.h"
#include "model/plv_var.h"
#include "tools/ToolSupport.h"

namespace {

using namespace tavrix;

constexpr int UsageExit = 2;
constexpr int WriteFailedExit = 1;
constexpr int MaxPictureSize = 10000;  // pixels

struct Options {
  int Id = 0;
  int Variant = 1;
  std::string Out;
  std::optional<int> Slider;
  int Ticks = 0;
  int Size = 700;
  std::string Lang = "de";
  bool Captions = true;
  bool Numbers = false;  // tooth numbers switched on
  bool Names = false;    // gear names switched on
  bool Section = false;  // the user's section view switched on (Ctrl+Shift+T)
  std::string Grid;      // collection key of a summary grid; '' = one example
};

bool ParseOption(std::string_view Arg, int& i, int argc, char** argv, Options& options) {
  if (Arg == "--no-captions") return options.Captions = false, true;
  if (Arg == "--numbers") return options.Numbers = true, true;
  if (Arg == "--names") return options.Names = true, true;
  if (Arg == "--section") return options.Section = true, true;
  if (i + 1 >= argc) return false;
  const std::string_view value = argv[++i];
  if (Arg == "--grid") {
    options.Grid = value;
    return !options.Grid.empty();
  }
  if (Arg == "--lang") {
    options.Lang = value;
    return options.Lang == "de" || options.Lang == "en";
  }
  const auto number = ParseInt(value);
  if (!number) return false;
  if (Arg == "--slider")
    options.Slider = *number;
  else if (Arg == "--ticks" && *number >= 0)
    options.Ticks = *number;
  else if (Arg == "--size" && *number >= 1 && *number <= MaxPictureSize)
    options.Size = *number;
  else
    return false;
  return true;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  // A grid has no example id or variant: its only positional argument is the picture file.
  int positional = 0;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--grid") positional = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--")) {
      if (!ParseOption(arg, i, argc, argv, options)) return std::nullopt;
    } else if (positional < 2) {
      const auto number = ParseInt(arg);
      if (!number) return std::nullopt;
      (positional++ == 0 ? options.Id : options.Variant) = *number;
    } else if (positional == 2 && options.Out.empty()) {
      options.Out = arg;
      ++positional;
    } else {
      return std::nullopt;
    }
  }
  if (positional != 3) return std::nullopt;
  return options;
}

// Chooses the collection that shows the example and points the menu tags at its entry.
void PlaceInCatalogue(const Options& options, PlainMainForm& form) {
  for (const char* key : {"Standard", "Summary"}) {
    CurrentMode.Key = key;
    BuildCatalogue();
    for (int k = 1; k <= CatalogueCount; ++k) {
      const CatalogueEntry& entry = Catalogue[k];
      if (entry.ExampleId == options.Id && entry.FirstVariant <= options.Variant &&
          options.Variant <= entry.LastVariant) {
        form.SetItemTag(MenuItem::TypeItem, k);
        form.SetItemTag(MenuItem::VariantItem, options.Variant);
        return;
      }
    }
  }
}

void Build(const Options& options, PlainMainForm& form) {
  BuildAtSlider(options.Id, options.Variant, options.Slider, form);
}

void SetUpProgram(const Options& options, PlainMainForm& form) {
  MainForm = &form;
  SetStartupDefaults();
  Language = options.Lang;
  form.SetItemTag(MenuItem::CarrierItem, 1);
  form.SetItemTag(MenuItem::NumberItem, options.Numbers && !options.Names ? 1 : 0);
  form.SetItemTag(MenuItem::GearNamesItem, options.Names ? 1 : 0);
  SectionView = options.Section;
  PlaceInCatalogue(options, form);
}

QImage Render(const Options& options) {
  QImage image(options.Size, options.Size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // One canvas for the whole run: like the window's, it keeps its pen, brush and font.
    QImageCanvas canvas(image);
    for (int tick = 0; tick < options.Ticks; ++tick) {
      DrawGearTrain(canvas, 0, 0, options.Size, options.Size, options.Captions, false);
      AdvanceAnimation(AnimationStep());
    }
    DrawGearTrain(canvas, 0, 0, options.Size, options.Size, options.Captions, false);
  }
  return image;
}

// The summary grid of a collection in a main window off the screen.
int WriteGrid(const Options& options) {
  TMainForm window({{}, "", {}, {}});
  Language = options.Lang;
  window.SetClientSize(options.Size, options.Size);
  SectionView = options.Section;
  CurrentMode.Key = options.Grid;
  BuildCatalogue();
  if (CatalogueCount < 1) {
    std::cerr << "render_example: no collection " << options.Grid << "\n";
    return UsageExit;
  }
  window.SummaryItemClick();
  if (!window.MainImage->Picture().save(QString::fromStdString(options.Out), "PNG")) {
    std::cerr << "render_example: cannot write " << options.Out << "\n";
    return WriteFailedExit;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << "usage: render_example ID VARIANT OUT.png [--slider P] [--ticks N] [--size PX]"
                 " [--lang de|en] [--no-captions] [--numbers] [--names] [--section]\n"
                 "       render_example --grid KEY OUT.png [--size PX] [--lang de|en] [--section]\n";
    return UsageExit;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!options->Grid.empty()) return WriteGrid(*options);
  PlainMainForm form;
  SetUpProgram(*options, form);
  if (FindGearboxEntry(options->Id) == nullptr)
    std::cerr << "render_example: example " << options->Id << " has no definition\n";
  Build(*options, form);
  const QImage image = Render(*options);
  MainForm = nullptr;
  if (!image.save(QString::fromStdString(options->Out), "PNG")) {
    std::cerr << "render_example: cannot write " << options->Out << "\n";
    return WriteFailedExit;
  }
  return 0;
}
