// render3d: draws one 3D model with the 3D window's renderer on an offscreen surface and writes
// the frame as a PNG; with --window, opens the 3D window itself and writes the whole dialog.
//
//   render3d MODELID OUT.png [--variant V] [--mode M] [--ticks N] [--swing S] [--size PX]
//            [--view PRESET] [--lang de|en] [--hidden-line] [--axes] [--box] [--window]
//
// --window also writes the window's popup menu beside OUT (OUT_menu.png).
// MODELID 9001 is the test scene. --variant picks the row of the dispatch table that has the same
// entry as MODELID and that variant. --size is the width of the view; its height keeps the 3D
// window's proportions. --view names a preset button (SBtnBackLeftBottomXYZ) or its number 1..24,
// applied after the build. Run it with a display (xvfb-run -a on a machine without one).
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QSurfaceFormat>
#include <QToolButton>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "window3d/FormOpenGL.h"
#include "engine3d/GLFont.h"
#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/RealGl.h"
#include "engine3d/TestScene.h"
#include "engine3d/ViewControl.h"
#include "models3d/ModelDispatch.h"
#include "engine3d/drawOpenGL.h"
#include "engine3d/jvOpenGL.h"

namespace {

using namespace tavrix;

constexpr int UsageExit = 2;
constexpr int FailedExit = 1;
constexpr int WindowWidth = 745;
constexpr int ViewHeight = 540;  // the window's height less its 41-pixel button bar

struct Options {
  int Model = 0;
  std::string Out;
  std::optional<int> Variant;
  int Mode = 0;
  int Ticks = 0;
  std::optional<double> Swing;
  int Size = WindowWidth;
  std::string View;
  std::string Lang = "de";
  bool HiddenLine = false;
  bool Axes = false;
  bool Box = false;
  bool Window = false;
};

int Usage() {
  std::cerr << "usage: render3d MODELID OUT.png [--variant V] [--mode M] [--ticks N] [--swing S] [--size PX]\n"
               "                [--view PRESET] [--lang de|en] [--hidden-line] [--axes] [--box] [--window]\n";
  return UsageExit;
}

bool ParseInt(const char* Text, int& Value) {
  char* end = nullptr;
  const long v = std::strtol(Text, &end, 10);
  if (end == Text || *end != '\0' || v < -1000000 || v > 1000000) return false;
  Value = static_cast<int>(v);
  return true;
}

bool Parse(int argc, char** argv, Options& O) {
  if (argc < 3 || !ParseInt(argv[1], O.Model)) return false;
  O.Out = argv[2];
  for (int k = 3; k < argc; ++k) {
    const std::string a = argv[k];
    const bool hasValue = k + 1 < argc;
    int n = 0;
    if (a == "--hidden-line") O.HiddenLine = true;
    else if (a == "--axes") O.Axes = true;
    else if (a == "--box") O.Box = true;
    else if (a == "--window") O.Window = true;
    else if (!hasValue) return false;
    else if (a == "--variant" && ParseInt(argv[++k], n)) O.Variant = n;
    else if (a == "--mode" && ParseInt(argv[++k], n)) O.Mode = n;
    else if (a == "--ticks" && ParseInt(argv[++k], n) && n >= 0) O.Ticks = n;
    else if (a == "--size" && ParseInt(argv[++k], n) && n >= 16 && n <= 4000) O.Size = n;
    else if (a == "--swing") O.Swing = std::strtod(argv[++k], nullptr);
    else if (a == "--view") O.View = argv[++k];
    else if (a == "--lang" && (std::string(argv[k + 1]) == "de" || std::string(argv[k + 1]) == "en")) O.Lang = argv[++k];
    else return false;
  }
  return true;
}

// The model id with the same entry as Model and the given variant; Model when there is none.
int ModelForVariant(int Model, int Variant) {
  const GearboxModelDat* model = nullptr;
  for (const GearboxModelDat& row : GearboxModels())
    if (row.ModelId == Model) model = &row;
  if (model == nullptr) return Model;
  for (const GearboxModelDat& row : GearboxModels())
    if (row.Standard == model->Standard && row.VariantEntry == model->VariantEntry && row.Variant == Variant)
      return row.ModelId;
  return Model;
}

const PresetViewDat* Preset(const std::string& Name) {
  int n = 0;
  if (ParseInt(Name.c_str(), n) && n >= 1 && n <= PresetViewCount) return &PresetViews[n - 1];
  return FindPresetView(Name);
}

void StartState(const Options& O, TFrame3D& Frame) {
  GLLanguage = O.Lang;
  HiddenLineMode = O.HiddenLine;
  Frame.Tag = O.Model;
  ResetView(Frame);
  ShowResetView();
  Frame.ModeTag = O.Mode;
  if (O.Swing) AnimationSwing = *O.Swing;
  Frame.CoordSystem = O.Axes;
  Frame.BoundingBox = O.Box;
  Frame.MarkCoord0 = O.Box;
}

// The frame as the screen shows it. GL leaves the models' alpha in the frame (the bearing model
// draws at half alpha throughout), which a premultiplied image would divide out again.
QImage Opaque(QImage Image) {
  Image = Image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  Image.reinterpretAsFormat(QImage::Format_RGBX8888);
  for (int y = 0; y < Image.height(); ++y) {
    uchar* row = Image.scanLine(y);
    for (int x = 0; x < Image.width(); ++x) row[4 * x + 3] = 255;
  }
  return Image;
}

int RenderOffscreen(const Options& O) {
  const int width = O.Size, height = O.Size * ViewHeight / WindowWidth;
  OffscreenGl context(width, height);
  if (!context.Ready()) {
    std::cerr << "render3d: " << context.Error() << "\n";
    return FailedExit;
  }
  const ScopedGl scope(RealGlApi());
  InitGLState();
  CreateGLFont(1.0);
  TFrame3D frame;
  frame.Width = width;
  frame.Height = height;
  StartState(O, frame);
  PaintFrame(frame);  // the build
  if (const PresetViewDat* view = Preset(O.View)) SetView(view->AngleX, view->AngleY, view->AngleZ);
  for (int k = 0; k < O.Ticks; ++k) DrawTimerTick();
  PaintFrame(frame);
  Gl().Finish();
  std::cout << frame.Caption << "\n" << frame.ModeCaption << "\n";
  const QImage image = Opaque(context.Grab());
  DeleteModelLists(frame);
  return image.save(QString::fromStdString(O.Out), "PNG") ? EXIT_SUCCESS : FailedExit;
}

int RenderWindow(const Options& O) {
  ClearModelSequence();
  AddModelToSequence(1, O.Model, 0, O.Mode, 0);
  TFormOpenGL window;
  window.SetDrawTimerEnabled(false);
  StartState(O, window.Frame);
  window.resize(O.Size, O.Size * (ViewHeight + 41) / WindowWidth);
  window.MenuItemCoordSystem->setChecked(O.Axes);
  window.MenuItemCoordSystemClick();
  window.show();
  QApplication::processEvents();
  window.PaintBoxOpenGL->grabFramebuffer();  // the build
  if (const PresetViewDat* view = Preset(O.View)) SetView(view->AngleX, view->AngleY, view->AngleZ);
  for (int k = 0; k < O.Ticks; ++k) window.DrawTimerTimer();
  window.PaintBoxOpenGL->grabFramebuffer();
  QApplication::processEvents();
  const QPixmap picture = window.grab();
  std::cout << window.windowTitle().toStdString() << "\n";
  // The popup menu beside it, to see its captions in the language.
  window.PopupMenuGraph->popup(window.mapToGlobal(QPoint(40, 40)));
  QApplication::processEvents();
  QString menuFile = QString::fromStdString(O.Out);
  menuFile.insert(menuFile.lastIndexOf('.') < 0 ? menuFile.size() : menuFile.lastIndexOf('.'), "_menu");
  window.PopupMenuGraph->grab().save(menuFile, "PNG");
  window.PopupMenuGraph->hide();
  window.done(QDialog::Accepted);
  return picture.save(QString::fromStdString(O.Out), "PNG") ? EXIT_SUCCESS : FailedExit;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return Usage();
  QSurfaceFormat::setDefaultFormat(Window3DSurfaceFormat());
  QApplication app(argc, argv);
  std::vector<GearboxModelDat> models(GearboxModels().begin(), GearboxModels().end());
  models.push_back(TestSceneModel());
  SetGearboxModels(models);
  if (options.Variant) options.Model = ModelForVariant(options.Model, *options.Variant);
  return options.Window ? RenderWindow(options) : RenderOffscreen(options);
}
