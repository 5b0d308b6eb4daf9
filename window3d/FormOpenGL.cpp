// The 3D window on Qt: components, captions, handlers and the context's life.
#include "window3d/FormOpenGL.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "dialogs/MessageDialog.h"
#include "engine3d/GLFont.h"
#include "window3d/KeyState.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/PictureExport3D.h"
#include "engine3d/RealGl.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/jvHCopy.h"
#include "help/HelpRouting.h"
#include "model/MainFormPort.h"
#include "model/plv_var.h"
#include "platform/ColumnMenu.h"
#include "platform/OnScreen.h"
#include "platform/WidgetCapture.h"

namespace tavrix {

// Holds no ownership. Only the destructor clears it in this file, and only when it still points to
// the form being destroyed, so a second form's end leaves the pointer to the first one intact.
TFormOpenGL* FormOpenGL = nullptr;

namespace {

// The bar height leaves (41 - 33) / 2 = 4 pixels above each bar button; CreateComponents and the
// label placement both centre within it, so a new height needs no other change there.
constexpr int BottomHeight = 41;
// Room for the 25 pixel preset buttons plus the layout's margin of 1 on either side: 1 + 25 + 1 =
// 27. A wider button needs a wider panel.
constexpr int CoordPanelWidth = 27;
constexpr int ButtonSize = 33;
constexpr int BarMargin = 4;  // pixels left of the bar's first button and right of its last

QString Q(const std::string& Text) { return QString::fromStdString(Text); }
QString L(std::string_view German, std::string_view English) { return Q(LangText(German, English)); }
// Hints break lines at carriage returns.
QString Hint(std::string_view German, std::string_view English) {
  return L(German, English).replace('\r', '\n');
}

// Creates a throwaway context with the same format as the paint box and reports whether it came up
// as desktop GL; OpenGL ES counts as failure. Surface and context are locals, so nothing of the
// trial remains after the return.
bool ProbeDesktopGl() {
  QOffscreenSurface surface;
  surface.setFormat(Window3DSurfaceFormat());
  surface.create();
  QOpenGLContext context;
  context.setFormat(Window3DSurfaceFormat());
  return context.create() && !context.isOpenGLES();
}

// [SECTION] Glyphs, drawn here: the pictures of the form are ours to draw.

QIcon Painted(const std::function<void(QPainter&)>& Draw, int Size = 24) {
  QPixmap pixmap(Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter);
  return QIcon(pixmap);
}

QIcon MoveGlyph() {
  return Painted([](QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(12, 3, 12, 21);
    p.drawLine(3, 12, 21, 12);
    // Each row is an arrow tip and the direction back into the cross. For the tip (12, 3) with dy
    // = 1 the barbs end at (9, 6) and (15, 6); for (21, 12) with dx = -1 they end at (18, 9) and
    // (18, 15). The test x == 12 tells the vertical tips from the horizontal ones.
    for (const auto& [x, y, dx, dy] : {std::array{12, 3, 1, 1}, {12, 21, 1, -1}, {3, 12, 1, 1}, {21, 12, -1, 1}}) {
      if (x == 12) {
        p.drawLine(x, y, x - 3, y + 3 * dy);
        p.drawLine(x, y, x + 3, y + 3 * dy);
      } else {
        p.drawLine(x, y, x + 3 * dx, y - 3);
        p.drawLine(x, y, x + 3 * dx, y + 3);
      }
    }
  });
}

QIcon ResizeGlyph() {
  return Painted([](QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(4, 10, 10, 10);
    p.drawRect(4, 4, 16, 16);
  });
}

QIcon CenterGlyph() {
  return Painted([](QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QPointF(12, 12), 7, 7);
    p.drawLine(12, 2, 12, 22);
    p.drawLine(2, 12, 22, 12);
  });
}

// A preset's picture: the three axes as that view shows them (x red, y blue, z green).
QIcon PresetGlyph(const PresetViewDat& View) {
  // SetView works on the global ViewMatrix, so the user's view and zoom are saved first and put
  // back before any drawing. The zoom is set to 1 for the trial so that the current zoom can't
  // change the length of the glyph's axes.
  const TMatrix4 saved = ViewMatrix;
  const double zoom = ZoomFactor;
  ZoomFactor = 1.0;
  SetView(View.AngleX, View.AngleY, View.AngleZ);
  const TMatrix4 m = ViewMatrix;
  ViewMatrix = saved;
  ZoomFactor = zoom;
  return Painted(
      [&m](QPainter& p) {
        const std::array<QColor, 3> colours{Qt::red, Qt::blue, QColor(0, 160, 0)};
        for (int axis = 0; axis < 3; ++axis) {
          // GL reads the stored rows as columns: the axis goes to row `axis` of the matrix.
          const double x = m[4 * axis + 0], y = m[4 * axis + 1];
          p.setPen(QPen(colours[axis], 2));
          // The origin sits in the middle of the 20 pixel picture and a full-length axis reaches 8
          // pixels. With x = 1, y = 0 the line ends at (18, 10); with x = 0, y = 1 at (10, 2),
          // since pixel rows count downwards. An axis pointing at the viewer shrinks to a point.
          p.drawLine(QPointF(10, 10), QPointF(10 + 8 * x, 10 - 8 * y));
        }
      },
      20);
}

QIcon LayoutGlyph(int Layout) {
  QImage image(16, 16, QImage::Format_RGB32);
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 16; ++px) {
      // Takes the pixel's centre into the range -1 to 1 with y upwards: px = 0 gives 0.5 / 8 - 1 =
      // -0.9375 and px = 15 gives 0.9375, while py = 0 gives y = +0.9375.
      const double x = (px + 0.5) / 8.0 - 1.0, y = 1.0 - (py + 0.5) / 8.0;
      // Scales the weight so that 60, the value handed to LayoutWeight, becomes 255. A weight of
      // 30 gives 127 after truncation and the pixel colour (128, 128, 255); weight 0 stays white
      // and 60 is full blue. The clamp keeps results outside that range from wrapping in qRgb.
      const int w = std::clamp(static_cast<int>(LayoutWeight(Layout, 60.0, x, y, false) * 255 / 60), 0, 255);
      image.setPixel(px, py, qRgb(255 - w, 255 - w, 255));
    }
  return QIcon(QPixmap::fromImage(image));
}

QToolButton* MakeButton(QWidget* Parent, const QIcon& Icon) {
  auto* button = new QToolButton(Parent);
  button->setIcon(Icon);
  button->setIconSize(QSize(20, 20));
  button->setFixedSize(ButtonSize, ButtonSize);
  // A button that took the focus on a click would also take the arrow and page keys, which the
  // form handles itself in keyPressEvent.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

// Shared by ProbeDesktopGl and the paint box, so the probe tries the very format the widget will
// ask for. Change it here only, or the probe's answer no longer speaks for the widget.
QSurfaceFormat Window3DSurfaceFormat() {
  QSurfaceFormat format = CompatibilityFormat();
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

// Replaceable from outside. ProbeGLOnce calls it at most once per form, so a replacement has to be
// in place before the first showing; an empty function counts as no GL.
std::function<bool()> GLContextProbe = ProbeDesktopGl;
std::function<bool()> ShiftOrCapsLockHook;

// A set hook replaces the keyboard entirely. Otherwise the modifiers are queried from the system
// at this moment instead of taken from the last event, so the answer also holds when no key event
// reached this window.
bool IsShiftOrCapsLock() {
  if (ShiftOrCapsLockHook) return ShiftOrCapsLockHook();
  return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0 || CapsLockOn();
}

// [SECTION] The paint box

TGLPaintBox::TGLPaintBox(TFormOpenGL& Owner) : QOpenGLWidget(&Owner), Form(Owner) {
  // The format has to be set before the widget makes its context, which Qt does when the widget is
  // first shown or grabbed; later calls would have no effect on that context.
  setFormat(Window3DSurfaceFormat());
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(false);
}

void TGLPaintBox::initializeGL() { Form.InitOpenGL(); }
void TGLPaintBox::paintGL() { Form.PaintBoxOpenGLPaint(); }
void TGLPaintBox::resizeGL(int, int) { Form.FormResize(); }

void TGLPaintBox::mousePressEvent(QMouseEvent* Event) {
  const QPoint p = Event->position().toPoint();
  Form.PaintBoxOpenGLMouseDown(Event->button(), p.x(), p.y());
}
void TGLPaintBox::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint p = Event->position().toPoint();
  Form.PaintBoxOpenGLMouseMove(Event->buttons(), p.x(), p.y());
}
void TGLPaintBox::mouseReleaseEvent(QMouseEvent*) { Form.PaintBoxOpenGLMouseUp(); }
void TGLPaintBox::contextMenuEvent(QContextMenuEvent* Event) { Form.PopupMenuGraph->popup(Event->globalPos()); }

// [SECTION] Creation, context, captions

TFormOpenGL::TFormOpenGL(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("3D");
  resize(745, 581);
  CreateComponents();
  CreateMenu();
  // The interval is set here, but the timer starts only at the constructor's end through
  // SetDrawTimerEnabled, when the buttons, menu and frame data that a tick or repaint uses exist.
  DrawTimer.setInterval(DrawTimerInterval3D);
  connect(&DrawTimer, &QTimer::timeout, this, [this] { DrawTimerTimer(); });
  // The window's start state.
  SetButtonHints(false);
  GLReady = false;
  OrthographicProjection = false;
  HelpFollow = false;
  GearboxSupportsHiddenLine = false;
  HiddenLineMode = false;
  Frame.Background = TBackgroundDat{};
  // Any other value at creation falls back to German, whereas SetLanguage turns an unknown
  // language into English.
  if (GLLanguage != "de" && GLLanguage != "en") GLLanguage = "de";
  // The context is asked for at the first showing (ProbeGLOnce): the GL drivers stay unloaded
  // while the 3D window is never opened.
  if (Tag <= 0) Tag = 1;
  ResetView();
  // Must follow both CreateMenu, which ticks the two background items, and the reset of
  // Frame.Background above: it copies the ticks into the fresh data, so the window starts with
  // both flags on, whatever the defaults of TBackgroundDat are.
  MenuItemDrawBackgroundMonochromeClick();
  UpdateCaptions3D();
  SetDrawTimerEnabled(true);
}

TFormOpenGL::~TFormOpenGL() {
  DrawTimer.stop();
  if (FormOpenGL == this) FormOpenGL = nullptr;
}

void TFormOpenGL::CreateComponents() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  PaintBoxOpenGL = new TGLPaintBox(*this);
  middle->addWidget(PaintBoxOpenGL, 1);
  PanelCoordSystem = new QWidget(this);
  PanelCoordSystem->setFixedWidth(CoordPanelWidth);
  auto* presets = new QVBoxLayout(PanelCoordSystem);
  presets->setContentsMargins(1, 1, 1, 1);
  presets->setSpacing(0);
  for (int k = 0; k < PresetViewCount; ++k) {
    auto* button = new QToolButton(PanelCoordSystem);
    button->setObjectName(QString::fromUtf8(PresetViews[k].Button.data(), PresetViews[k].Button.size()));
    button->setIcon(PresetGlyph(PresetViews[k]));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(25, 22);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    // The index is captured by value, because the loop variable is gone by the time the button is
    // clicked; it is the row of PresetViews that SBtnRotateDefClick applies.
    connect(button, &QToolButton::clicked, this, [this, k] { SBtnRotateDefClick(k); });
    presets->addWidget(button);
    PresetButtons[k] = button;
  }
  presets->addStretch(1);
  PanelCoordSystem->hide();
  middle->addWidget(PanelCoordSystem);
  outer->addLayout(middle, 1);

  PanelBottom = new QWidget(this);
  PanelBottom->setFixedHeight(BottomHeight);
  PanelBottom->setAutoFillBackground(true);
  QPalette palette = PanelBottom->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  PanelBottom->setPalette(palette);
  outer->addWidget(PanelBottom);
  // The style's icons come with the first show (FormShow): looking them up in the icon theme
  // is a noticeable part of a start that may never open this window.
  SBtnRotate = MakeButton(PanelBottom, QIcon());
  SBtnMove = MakeButton(PanelBottom, MoveGlyph());
  SBtnResize = MakeButton(PanelBottom, ResizeGlyph());
  for (QToolButton* b : {SBtnRotate, SBtnMove, SBtnResize}) b->setCheckable(true);
  auto* group = new QButtonGroup(this);
  // Exclusive checking keeps one of the three drag buttons pressed at a time. DragMode reads the
  // mode back from these buttons, so no separate field has to be kept in step.
  group->setExclusive(true);
  group->addButton(SBtnRotate);
  group->addButton(SBtnMove);
  group->addButton(SBtnResize);
  SBtnRotate->setChecked(true);
  SBtnCenter = MakeButton(PanelBottom, CenterGlyph());
  SBtnAnimationStartStop = MakeButton(PanelBottom, QIcon());
  SBtnMode = MakeButton(PanelBottom, QIcon());
  SBtnMode->setFixedWidth(80);
  SBtnMode->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SBtnNextPrev = MakeButton(PanelBottom, QIcon());
  SBtnHelp = MakeButton(PanelBottom, QIcon());
  SBtnClose = MakeButton(PanelBottom, QIcon());
  // The buttons are placed by hand, with 10 pixels after a group's last button and 2 between the
  // others. Rotate starts at 4, Move at 4 + 33 + 2 = 39, Resize at 74 and Center at 74 + 33 + 10 =
  // 117. The mode button must have its width of 80 before this loop, as the next position is
  // computed from it.
  int x = BarMargin;
  for (QToolButton* b : {SBtnRotate, SBtnMove, SBtnResize, SBtnCenter, SBtnAnimationStartStop, SBtnMode, SBtnNextPrev,
                         SBtnHelp, SBtnClose}) {
    b->move(x, (BottomHeight - ButtonSize) / 2);
    x += b->width() + (b == SBtnResize || b == SBtnCenter || b == SBtnMode ? 10 : 2);
  }
  // The window's layout keeps it at least this wide, so no button is ever cut off; the sequence
  // label gives way first (FormResize).
  PanelBottom->setMinimumWidth(SBtnClose->geometry().right() + 1 + BarMargin);
  LabelSequence = new QLabel(PanelBottom);
  LabelSequence->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont font = LabelSequence->font();
  font.setBold(true);
  LabelSequence->setFont(font);

  connect(SBtnRotate, &QToolButton::clicked, this, [this] { SetDragMode(TDragMode::Rotate); });
  connect(SBtnMove, &QToolButton::clicked, this, [this] { SetDragMode(TDragMode::Move); });
  connect(SBtnResize, &QToolButton::clicked, this, [this] { SetDragMode(TDragMode::Resize); });
  connect(SBtnCenter, &QToolButton::clicked, this, [this] { SBtnCenterClick(); });
  connect(SBtnAnimationStartStop, &QToolButton::clicked, this, [this] { SBtnAnimationStartStopClick(); });
  connect(SBtnMode, &QToolButton::clicked, this, [this] { SBtnModeClick(false); });
  connect(SBtnNextPrev, &QToolButton::clicked, this, [this] { SBtnNextPrevClick(); });
  connect(SBtnHelp, &QToolButton::clicked, this,
          [this] { SBtnHelpClick(QGuiApplication::keyboardModifiers()); });
  connect(SBtnClose, &QToolButton::clicked, this, [this] { SBtnCloseClick(); });
}

void TFormOpenGL::CreateMenu() {
  PopupMenuGraph = new QMenu(this);
  PopupMenuGraph->setToolTipsVisible(false);
  // Items are made without text; UpdateCaptions3D fills in captions and hints later, so an item
  // added here needs a row there. The handlers hang on triggered, which only an activation sends:
  // setChecked from SetDragMode or ProjectionItemClick doesn't call them again.
  const auto item = [this](QMenu* Menu, auto Handler) {
    QAction* action = Menu->addAction(QString());
    connect(action, &QAction::triggered, this, Handler);
    return action;
  };
  MenuItemRotate = item(PopupMenuGraph, [this] { SetDragMode(TDragMode::Rotate); });
  MenuItemMove = item(PopupMenuGraph, [this] { SetDragMode(TDragMode::Move); });
  MenuItemResize = item(PopupMenuGraph, [this] { SetDragMode(TDragMode::Resize); });
  auto* modes = new QActionGroup(this);
  for (QAction* a : {MenuItemRotate, MenuItemMove, MenuItemResize}) {
    a->setCheckable(true);
    modes->addAction(a);
  }
  MenuItemRotate->setChecked(true);
  PopupMenuGraph->addSeparator();
  MenuItemCenter = item(PopupMenuGraph, [this] { SBtnCenterClick(); });
  MenuItemSaveGraphic = PopupMenuGraph->addMenu(QString());
  MenuItemSaveClipBoard = item(MenuItemSaveGraphic, [this] { MenuItemSaveClipBoardClick(); });
  MenuItemBitmap = item(MenuItemSaveGraphic, [this] { MenuItemBitmapClick(); });
  MenuItemJPG = item(MenuItemSaveGraphic, [this] { MenuItemJPGClick(); });
  MenuItemDrawBackground = PopupMenuGraph->addMenu(QString());
  MenuItemDrawBackgroundColor1 = item(MenuItemDrawBackground, [this] { MenuItemDrawBackgroundColorClick(false); });
  MenuItemDrawBackgroundColor2 = item(MenuItemDrawBackground, [this] { MenuItemDrawBackgroundColorClick(true); });
  MenuItemDrawBackgroundMonochrome = item(MenuItemDrawBackground, [this] {
    Frame.Background.Monochrome = MenuItemDrawBackgroundMonochrome->isChecked();
    MenuItemDrawBackgroundMonochromeClick();
  });
  MenuItemDrawBackgroundGradient = item(MenuItemDrawBackground, [this] {
    Frame.Background.Shaded = MenuItemDrawBackgroundGradient->isChecked();
    MenuItemDrawBackgroundMonochromeClick();
  });
  for (QAction* a : {MenuItemDrawBackgroundMonochrome, MenuItemDrawBackgroundGradient}) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  MenuItemDrawBackgroundMode = MenuItemDrawBackground->addMenu(QString());
  // One radio group: a tick moves to the chosen layout, and a second click takes it away.
  auto* layouts = new QActionGroup(this);
  layouts->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (int k = 0; k < GradientLayoutCount; ++k) {
    const GradientLayoutItemDat& row = GradientLayoutItems[k];
    QAction* a = item(MenuItemDrawBackgroundMode, [this, k] { MenuItemDrawBackgroundModeClick(GradientLayoutItems[k].Layout); });
    a->setObjectName(QString::fromUtf8(row.Item.data(), row.Item.size()));
    a->setText(QString::fromUtf8(row.Caption.data(), row.Caption.size()));
    a->setIcon(LayoutGlyph(row.Layout));
    a->setCheckable(true);
    layouts->addAction(a);
    LayoutItems[k] = a;
  }
  // Two columns, the point layouts in the second, rather than one running down the whole screen.
  const auto firstPoint =
      std::find_if(GradientLayoutItems.begin(), GradientLayoutItems.end(),
                   [](const GradientLayoutItemDat& Row) { return Row.Item == "MenuItemDrawBackgroundModeR1a"; });
  // The second column begins at the index of the first point layout in the table. If no row
  // carried that name, find_if would return the end and the index would be the number of rows,
  // leaving none for the second column.
  SetMenuColumns(*MenuItemDrawBackgroundMode, {LayoutItems.begin(), LayoutItems.end()},
                 static_cast<int>(firstPoint - GradientLayoutItems.begin()));
  PopupMenuGraph->addSeparator();
  MenuItemCoordSystem = item(PopupMenuGraph, [this] { MenuItemCoordSystemClick(); });
  ProjectionItem = item(PopupMenuGraph, [this] { ProjectionItemClick(); });
  MenuItemBoundingBox = item(PopupMenuGraph, [this] { MenuItemBoundingBoxClick(); });
  MenuItemMarkCoord0 = item(PopupMenuGraph, [this] { MenuItemMarkCoord0Click(); });
  MenuItemHiddenLine = item(PopupMenuGraph, [this] { MenuItemHiddenLineClick(); });
  for (QAction* a : {MenuItemCoordSystem, ProjectionItem, MenuItemBoundingBox, MenuItemMarkCoord0, MenuItemHiddenLine})
    a->setCheckable(true);
  // Stays hidden until ApplyFrame finds a frame with HiddenLineVisible set.
  MenuItemHiddenLine->setVisible(false);
}

// A context that cannot be made leaves the window open and closable with its error caption,
// where the program would otherwise end.
void TFormOpenGL::ProbeGLOnce() {
  if (GLProbed) return;
  // Marked before the probe runs, so a failed attempt counts too: neither a later showing nor
  // InitOpenGL probes again.
  GLProbed = true;
  GLReady = GLContextProbe && GLContextProbe();
  if (!GLReady) setWindowTitle(L("Fehler bei der Initialisierung", "Initialization error") + " !");
}

void TFormOpenGL::InitOpenGL() {
  ProbeGLOnce();  // the paint box's context made before any showing, by a grab
  QOpenGLContext* context = PaintBoxOpenGL->context();
  // A second check besides the probe, because the widget's own context may still fail or come up
  // as OpenGL ES. Clearing GLReady turns off painting, viewport setup and list deletion together,
  // as all of them test it first.
  if (context == nullptr || !context->isValid() || context->isOpenGLES()) {
    GLReady = false;
    setWindowTitle(L("Fehler bei der Initialisierung", "Initialization error") + " !");
    return;
  }
  if (!GLReady) return;  // the probe found no desktop GL: the window stays without one
  KeepGlDriversLoaded();
  // The GL calls go through the interface chosen by this scope, so it has to stand before
  // InitGLState and CreateGLFont. Both run here because Qt has the widget's context current during
  // initializeGL.
  const ScopedGl scope(RealGlApi());
  InitGLState();
  // The device pixel ratio is passed along since the viewport is set up in device pixels, not in
  // widget units.
  CreateGLFont(PaintBoxOpenGL->devicePixelRatioF());
}

// Case is ignored: "DE" gives "de", and any other text, an empty one included, gives "en".
// Captions already set keep their old language until UpdateCaptions3D runs again.
void TFormOpenGL::SetLanguage(const std::string& Lang) {
  std::string lower = Lang;
  // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
  // the detour through unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  GLLanguage = lower == "de" ? "de" : "en";
}

void TFormOpenGL::UpdateCaptions3D() {
  struct ButtonDat {
    QToolButton* Button;
    std::string_view German, English;
  };
  const QString rotate = Hint("Darstellung drehen:\rHalten und ziehen der linken Maustaste in der Grafik",
                              "Left mouse button and dragging --> Rotate graphic");
  const QString move = Hint("Darstellungsposition ändern:\rHalten und ziehen der linken Maustaste in der Grafik",
                            "Left mouse button and dragging --> Move graphic");
  const QString resize = Hint("Darstellung vergrößern bzw. verkleinern:\rHalten und ziehen der linken Maustaste in der Grafik",
                              "Left mouse button and dragging --> Resize graphic");
  const QString center = Hint("Darstellung in Bildmitte positionieren", "Move graphic to center position");
  const std::array<std::pair<QToolButton*, QString>, 9> buttons{{
      {SBtnRotate, rotate},
      {SBtnMove, move},
      {SBtnResize, resize},
      {SBtnCenter, center},
      {SBtnMode, Hint("Darstellungsoptionen wechseln", "Change graphic options")},
      {SBtnAnimationStartStop, Hint("Animation anhalten bzw. fortsetzen", "Stop or start animation")},
      {SBtnNextPrev, Hint("Nächste Darstellung (Shift --> vorherige Darst.)", "Next graphic (Shift --> prev. graphic)")},
      {SBtnHelp, Hint("Informationen zur Darstellung anzeigen", "Informations about graphic")},
      {SBtnClose, Hint("3D-Grafikfenster schließen", "Close graphic window")},
  }};
  for (const auto& [button, hint] : buttons) {
    // The status tip keeps the hint even while tool tips are off. SetButtonHints relies on this:
    // switching them on copies the status tip back into the tool tip without building the texts
    // again.
    button->setStatusTip(hint);
    button->setToolTip(ShowHints ? hint : QString());
  }
  struct ItemDat {
    QAction* Item;
    std::string_view German, English;
    QString Hint;
  };
  const std::array<ItemDat, 19> items{{
      {MenuItemRotate, "Rotieren", "Rotate", rotate},
      {MenuItemMove, "Verschieben", "Move", move},
      {MenuItemResize, "Vergrößern/Verkleinern", "Resize", resize},
      {MenuItemCenter, "Zentrieren", "Center", center},
      {MenuItemSaveGraphic->menuAction(), "Bild speichern", "Save graphic",
       Hint("Grafik in Zwischenablage oder Datei kopieren", "Copy graphic in clipboard od file")},
      {MenuItemSaveClipBoard, "Zwischenablage", "Clipboard",
       Hint("Grafik in die Zwischenablage (Clipboard) kopieren", "Copy graphic in clipboard")},
      {MenuItemBitmap, "Bitmap", "Bitmap", Hint("Grafik als Bitmap speichern", "Save graphic as bitmap file")},
      {MenuItemJPG, "JPG", "JPG", Hint("Grafik als JPG-Datei speichern", "Save graphic as jpeg file")},
      {ProjectionItem, "Orthogonalprojektion", "Orthographic projection",
       Hint("Wechsel zwischen Orthogonal- und Zentralprojektion",
            "Change between orthographic projection and one-point perspective")},
      {MenuItemDrawBackground->menuAction(), "Hintergrund", "Background",
       Hint("Einstellungen für die Hintergrundfarben und deren Verlauf", "Settings of the background colors")},
      {MenuItemDrawBackgroundColor1, "Farbe 1", "Color 1", Hint("Vorgabe der ersten Farbe", "Set the first color")},
      {MenuItemDrawBackgroundColor2, "Farbe 2", "Color 2", Hint("Vorgabe der zweiten Farbe", "Set the second color")},
      {MenuItemDrawBackgroundMonochrome, "Einfarbig", "Monochrome",
       Hint("Auswahl: Einfarbiger Hintergrund oder Hintergrund mit einfarbiger Schattierung",
            "Use a momochrome background")},
      {MenuItemDrawBackgroundGradient, "Schattiert", "Shaded",
       Hint("Auswahl: Schattierter Farbverlauf im Hintergrund", "Use a shaded background")},
      {MenuItemDrawBackgroundMode->menuAction(), "Farbverlauf", "Color gradient",
       Hint("Auswahl: Art des Farbverlaufs im Hintergrund", "Select the kind of shaded background")},
      {MenuItemCoordSystem, "Koordinatensystem", "Coordinate system",
       Hint("Anzeige des Koordinatensystems und von Auswahlmöglichkeiten für vordefinierte Ansichten",
            "Display the coordinate system")},
      {MenuItemBoundingBox, "Bounding Box", "Bounding box",
       Hint("Anzeige der Linien eines das Modell einschließenden Quaders (Bounding Box)", "Display the bounding box")},
      {MenuItemMarkCoord0, "    mit Nulllinien", "with zero lines",
       Hint("Markierung der Nulllinien (Koord. = 0) in der Bounding Box",
            "Mark the zero lines (coord. = 0) in the bounding box")},
      {MenuItemHiddenLine, "Hidden Line", "Hidden line",
       Hint("Anzeige der Netzlinien des Modells", "Display the net lines of the model")},
  }};
  // For the three submenus the row holds the submenu's menuAction, the entry shown in the parent
  // menu, so captions and hints are set the same way as for plain items.
  for (const ItemDat& row : items) {
    row.Item->setText(L(row.German, row.English));
    row.Item->setToolTip(row.Hint);
    row.Item->setStatusTip(row.Hint);
  }
}

// Needs the status tips from UpdateCaptions3D to have an effect. The constructor's call comes
// before them and only sets the flag, which UpdateCaptions3D then follows.
void TFormOpenGL::SetButtonHints(bool Value) {
  ShowHints = Value;
  for (QToolButton* b : {SBtnRotate, SBtnMove, SBtnResize, SBtnCenter, SBtnAnimationStartStop, SBtnMode, SBtnNextPrev,
                         SBtnHelp, SBtnClose})
    b->setToolTip(Value ? b->statusTip() : QString());
}

int TFormOpenGL::HelpContext() const { return WidgetHelpContext(*this); }
void TFormOpenGL::SetHelpContext(int Value) { SetWidgetHelpContext(*this, Value); }

// [SECTION] Showing, resizing, closing

void TFormOpenGL::SetClientSize(int Width, int Height) { resize(Width, Height); }

void TFormOpenGL::AlignToForm(const QWidget& Form) {
  // Only a top-level window has a frame and screen coordinates of its own to align to; for an
  // embedded widget the position stays as it is.
  if (!Form.isWindow()) return;
  // The main window's real client area is known once the screen shows it: until then a window
  // manager has yet to frame it, and a window that grew since it was made keeps its client area,
  // not its frame, where it asked to be.
  WhenOnScreen(Form, *this, [this, &Form] {
    // Both windows are framed alike: client area on client area puts the frames' lower left
    // corners together; the frame's left and top edges stay on the screen, off its panels.
    const QRect client = Form.geometry();
    const QRect frame = Form.frameGeometry();
    const QRect area = Form.screen() != nullptr ? Form.screen()->availableGeometry() : QRect();
    const int border = client.left() - frame.left();
    const int title = client.top() - frame.top();
    const int x = std::max(frame.left(), area.left()) + border;
    // Computed for the frame's top, then moved down by the title height because setGeometry places
    // the client area. With client.bottom() = 699, height 581 and title 30 the frame's top is 700
    // - 581 - 30 = 89 and the client top 119, so it ends at 119 + 581 - 1 = 699 like the main
    // window. A frame top above the usable area is pulled down to the area's top.
    const int y = std::max(client.bottom() + 1 - height() - title, area.top()) + title;
    setGeometry(x, y, width(), height());
  });
}

// The qualifier picks the free function; the bare name would find this method, which takes no
// argument.
void TFormOpenGL::ResetView() { tavrix::ResetView(Frame); }

int TFormOpenGL::ShowModal() {
  // Modal to the main window only: an application-modal dialog holds up every other window, the
  // help window too. A window-modal one holds up the windows it belongs to, so the main window
  // becomes its transient parent (not its parent, which would own it).
  setWindowModality(Qt::WindowModal);
  auto* main = dynamic_cast<QWidget*>(MainForm);
  // A dialog with a parent widget gets its transient parent from Qt. Without one it is set by
  // hand, provided the main window already has a native window.
  if (main != nullptr && parentWidget() == nullptr && main->window()->windowHandle() != nullptr) {
    // Makes the native window now, before showing, as windowHandle() would otherwise be null here.
    create();
    windowHandle()->setTransientParent(main->window()->windowHandle());
  }
  return RunModal(*this);
}

// FormShow has to run before anything paints; Qt shows and may paint the children before the
// dialog's own show event, so the view is reset here.
void TFormOpenGL::setVisible(bool Visible) {
  // Runs only on the change from hidden to shown: a repeated setVisible(true) on an open window
  // must not reset the user's view. The probe goes first, since GLReady decides whether anything
  // is painted afterwards.
  if (Visible && !isVisible()) {
    ProbeGLOnce();
    FormShow();
  }
  QDialog::setVisible(Visible);
}

void TFormOpenGL::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  UpdateSequenceLabel();  // placed again now that the bar has its width
}

void TFormOpenGL::FormShow() {
  ShowResetView();
  // The empty icon marks the first showing; the three style icons are looked up once and kept for
  // later showings.
  if (SBtnRotate->icon().isNull()) {
    QStyle* style = QApplication::style();
    SBtnRotate->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    SBtnHelp->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));
    SBtnClose->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
  }
  ApplyGlyphRule();
  SBtnHelp->setEnabled(MainForm != nullptr && !MainForm->ApplicationHelpFile().empty());
  UpdateNextPrevGlyph();
  UpdateSequenceLabel();
}

void TFormOpenGL::FormResize() {
  if (GLReady && PaintBoxOpenGL->context() != nullptr) {
    PaintBoxOpenGL->makeCurrent();
    const ScopedGl scope(RealGlApi());
    const double ratio = PaintBoxOpenGL->devicePixelRatioF();
    // The viewport needs device pixels while the widget counts in logical ones. A width of 745 at
    // a ratio of 1.5 gives 1117 after truncation, the same calculation PaintBoxOpenGLPaint uses
    // for Frame.Width.
    SetupViewport(Frame, true, 0, 0, static_cast<int>(PaintBoxOpenGL->width() * ratio),
                  static_cast<int>(PaintBoxOpenGL->height() * ratio));
    PaintBoxOpenGL->doneCurrent();
  }
  RepaintWhenStopped();
  LabelSequence->adjustSize();
  LabelSequence->move(PanelBottom->width() - LabelSequence->width() - 10,
                      (BottomHeight - LabelSequence->height()) / 2);
  // The label is shown only when it begins more than 10 pixels right of the close button, which
  // ends at 388. With a label 120 wide, a bar of 745 puts it at 615 and shows it; a bar of 500
  // puts it at 370, short of 398, and hides it.
  LabelSequence->setVisible(SBtnClose->x() + SBtnClose->width() + 10 < LabelSequence->x());
}

// The place to switch the animation: it keeps AnimationTimerEnabled equal to the timer's state.
// Starting DrawTimer directly would leave that flag behind.
void TFormOpenGL::SetDrawTimerEnabled(bool Value) {
  if (Value)
    DrawTimer.start();
  else
    DrawTimer.stop();
  AnimationTimerEnabled = Value;
}

void TFormOpenGL::done(int Result) {
  // The close box and Escape remember the display mode as the close button does.
  SetDrawTimerEnabled(false);
  RememberModelMode(Frame);
  DeleteListsNow();
  QDialog::done(Result);
}

// [SECTION] Repaint and tick

void TFormOpenGL::PaintBoxOpenGLPaint() {
  // Without GL the method ends before ApplyFrame, which is why the error caption set by InitOpenGL
  // or ProbeGLOnce isn't replaced by a model's caption.
  if (!isVisible() || !GLReady) return;
  const ScopedGl scope(RealGlApi());
  const double ratio = PaintBoxOpenGL->devicePixelRatioF();
  Frame.Width = static_cast<int>(PaintBoxOpenGL->width() * ratio);
  Frame.Height = static_cast<int>(PaintBoxOpenGL->height() * ratio);
  // PaintFrame draws the model and fills the captions and enabled states in Frame, so ApplyFrame
  // has to come after it. MakeFrameOpaque also has to follow, because later drawing could lower
  // the alpha again.
  const bool build = PaintFrame(Frame, [this] { UpdateCaptions3D(); });
  MakeFrameOpaque();
  ApplyFrame();
  if (!GlyphSet) {
    GlyphSet = true;
    ApplyGlyphRule();
  }
  // With following switched on, help is requested only when the context number differs from the
  // last one, not on every animation frame.
  if (HelpFollow && HelpContext() != LastHelpContext) {
    LastHelpContext = HelpContext();
    DeferContextHelp(LastHelpContext, this);
  }
  // The build frame shows the model before it is centred and turned: paint once more.
  if (build && !DrawTimer.isActive()) QTimer::singleShot(0, PaintBoxOpenGL, [this] { PaintBoxOpenGL->update(); });
}

// The screen composes the widget's frame with the alpha it holds, which the background and the
// models leave below 1 (the bearing model draws at half alpha throughout); a window's own
// framebuffer shows the colours as drawn, so the frame's alpha is set to 1 before it is shown.
void TFormOpenGL::MakeFrameOpaque() {
  GlApi& gl = Gl();
  // With only alpha writable, the clear leaves the drawn colours untouched. The mask must be
  // opened again at the end, or the next frame would change nothing but alpha.
  gl.ColorMask(false, false, false, true);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.ColorMask(true, true, true, true);
}

void TFormOpenGL::ApplyFrame() {
  setWindowTitle(Q(Frame.Caption));
  MenuItemHiddenLine->setVisible(Frame.HiddenLineVisible);
  SBtnMode->setEnabled(Frame.ModeEnabled);
  SBtnMode->setText(Q(Frame.ModeCaption));
  SBtnNextPrev->setEnabled(Frame.NextPrevEnabled);
}

void TFormOpenGL::Repaint() { PaintBoxOpenGL->update(); }

// While the animation runs, the next tick repaints anyway, so the switches ask for a frame only
// when it stands still.
void TFormOpenGL::RepaintWhenStopped() {
  if (!DrawTimer.isActive()) Repaint();
}

void TFormOpenGL::DrawTimerTimer() {
  // The tick goes on while the window is hidden; only the repaint is skipped then.
  DrawTimerTick();
  if (isVisible()) Repaint();
}

void TFormOpenGL::DeleteListsNow() {
  if (!GLReady || PaintBoxOpenGL->context() == nullptr) {
    // GL objects can be deleted only with their context current. Without a context the wish is
    // recorded in the shared build state instead.
    GearboxBuildState = BuildStateDelete;
    return;
  }
  PaintBoxOpenGL->makeCurrent();
  {
    // The inner block ends the scope before doneCurrent, so the real GL interface is in use only
    // while the context is current.
    const ScopedGl scope(RealGlApi());
    DeleteModelLists(Frame);
  }
  PaintBoxOpenGL->doneCurrent();
}

// Callers that drop the old lists do so first: DeleteListsNow may set the state to delete, and the
// compile request here has to be the last word. The repaint asked for by FormResize is only
// queued, so it too sees the new state.
void TFormOpenGL::Rebuild() {
  FormResize();
  GearboxBuildState = BuildStateCompile;
  RepaintWhenStopped();
}

// [SECTION] View control

void TFormOpenGL::PaintBoxOpenGLMouseDown(Qt::MouseButton Button, int X, int Y) {
  // The start point is taken for every button, and DragTo measures the later movement from it.
  StartDrag(X, Y);
  if (Button == Qt::MiddleButton) {
    SetDrawTimerEnabled(!DrawTimer.isActive());
    ApplyGlyphRule();
  }
  if (Button == Qt::LeftButton) {
    const TDragMode mode = DragMode();
    PaintBoxOpenGL->setCursor(mode == TDragMode::Move     ? Qt::SizeAllCursor
                              : mode == TDragMode::Rotate ? Qt::ClosedHandCursor
                                                          : Qt::SizeVerCursor);
  }
}

void TFormOpenGL::PaintBoxOpenGLMouseMove(Qt::MouseButtons Buttons, int X, int Y) {
  // Dragging repaints at once, even with the animation running, so the picture follows the mouse
  // without waiting for the next tick.
  if ((Buttons & Qt::LeftButton) == 0) return;
  DragTo(DragMode(), X, Y);
  Repaint();
}

void TFormOpenGL::PaintBoxOpenGLMouseUp() { PaintBoxOpenGL->unsetCursor(); }

// Called from the buttons and from the menu, and sets both sides so that they show the same mode.
// Each side's group unticks the previous choice.
void TFormOpenGL::SetDragMode(TDragMode Mode) {
  QToolButton* button = Mode == TDragMode::Rotate ? SBtnRotate : Mode == TDragMode::Move ? SBtnMove : SBtnResize;
  QAction* item = Mode == TDragMode::Rotate ? MenuItemRotate : Mode == TDragMode::Move ? MenuItemMove : MenuItemResize;
  button->setChecked(true);
  item->setChecked(true);
}

TDragMode TFormOpenGL::DragMode() const {
  if (SBtnMove->isChecked()) return TDragMode::Move;
  if (SBtnResize->isChecked()) return TDragMode::Resize;
  return TDragMode::Rotate;
}

void TFormOpenGL::SBtnCenterClick() {
  CenterView();
  Repaint();
}

void TFormOpenGL::SBtnRotateDefClick(int Preset) {
  if (Preset < 0 || Preset >= PresetViewCount) return;
  SetView(PresetViews[Preset].AngleX, PresetViews[Preset].AngleY, PresetViews[Preset].AngleZ);
  RepaintWhenStopped();
}

void TFormOpenGL::ProjectionItemClick() {
  ToggleProjection();
  // The tick is taken from the flag after the toggle, not from the click, so menu and projection
  // can't drift apart. FormResize then sets up the viewport for the new projection.
  ProjectionItem->setChecked(OrthographicProjection);
  FormResize();
}

void TFormOpenGL::keyPressEvent(QKeyEvent* Event) {
  // Escape goes to QDialog, which rejects the dialog and so reaches done with its cleanup. Other
  // keys stop at this form.
  if (Event->key() == Qt::Key_Escape) {
    QDialog::keyPressEvent(Event);
    return;
  }
  FormKeyDown(Event->key(), Event->modifiers());
}

void TFormOpenGL::keyReleaseEvent(QKeyEvent*) { FormKeyUp(); }

void TFormOpenGL::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  UpdateNextPrevGlyph();
  if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown) {
    // A page key fixes the direction through NextPrevTag, so Shift or Caps Lock doesn't reverse
    // it; SBtnNextPrevClick uses the value once and clears it.
    NextPrevTag = Key == Qt::Key_PageUp ? -1 : 1;
    SBtnNextPrevClick();
  } else if (Key == Qt::Key_Left || Key == Qt::Key_Right) {
    // The key moves the mode counter itself, so SBtnModeClick(true) passes a step of 0. Passing 1
    // there as well would count the key twice.
    Frame.ModeTag += Key == Qt::Key_Left ? -1 : 1;
    SBtnModeClick(true);
  } else if (Key == Qt::Key_P && (Shift & Qt::ControlModifier) != 0) {
    ReportPictureFailure(CopyFormToClipboard(WidgetCapture(*this)), "", this);
  }
}

void TFormOpenGL::FormKeyUp() { UpdateNextPrevGlyph(); }

// Called on key press, key release and showing, as the arrow depends on the state of Shift and
// Caps Lock. The Backward property states the same direction in a form that can be read back,
// which an icon can't.
void TFormOpenGL::UpdateNextPrevGlyph() {
  SBtnNextPrev->setIcon(QApplication::style()->standardIcon(IsShiftOrCapsLock() ? QStyle::SP_ArrowLeft
                                                                                 : QStyle::SP_ArrowRight));
  SBtnNextPrev->setProperty("Backward", IsShiftOrCapsLock());
}

void TFormOpenGL::contextMenuEvent(QContextMenuEvent* Event) { PopupMenuGraph->popup(Event->globalPos()); }

// [SECTION] Switches

void TFormOpenGL::SBtnModeClick(bool FromKey) {
  StepDisplayMode(Frame, FromKey ? 0 : IsShiftOrCapsLock() ? -1 : 1);
  RepaintWhenStopped();
}

void TFormOpenGL::MenuItemCoordSystemClick() {
  Frame.CoordSystem = MenuItemCoordSystem->isChecked();
  // Showing or hiding the panel changes the paint box's width by 27 pixels, hence the resize
  // instead of a mere repaint.
  PanelCoordSystem->setVisible(Frame.CoordSystem);
  FormResize();
}

void TFormOpenGL::MenuItemBoundingBoxClick() {
  Frame.BoundingBox = MenuItemBoundingBox->isChecked();
  RepaintWhenStopped();
}

void TFormOpenGL::MenuItemMarkCoord0Click() {
  Frame.MarkCoord0 = MenuItemMarkCoord0->isChecked();
  RepaintWhenStopped();
}

void TFormOpenGL::MenuItemHiddenLineClick() {
  Frame.HiddenLine = MenuItemHiddenLine->isChecked();
  // Both flags are set before the lists are deleted and rebuilt, since the model's lists are
  // compiled again after a switch and not just drawn differently.
  HiddenLineMode = Frame.HiddenLine;
  DeleteListsNow();
  Rebuild();
}

void TFormOpenGL::SBtnAnimationStartStopClick() {
  SetDrawTimerEnabled(!DrawTimer.isActive());
  ApplyGlyphRule();
}

void TFormOpenGL::ApplyGlyphRule() {
  SBtnAnimationStartStop->setIcon(QApplication::style()->standardIcon(
      DrawTimer.isActive() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

QColorDialog& TFormOpenGL::ChangeColorDialog() {
  // Created at first use and kept; the form is its parent and deletes it. SaveGraphicDialog works
  // the same way.
  if (ChangeColorDialogPtr == nullptr) ChangeColorDialogPtr = new QColorDialog(this);
  return *ChangeColorDialogPtr;
}

void TFormOpenGL::MenuItemDrawBackgroundColorClick(bool Second) {
  // A reference into Frame, so the assignment below changes the background directly. After a
  // cancel the old colour stays.
  TColor& colour = Second ? Frame.Background.BackColor2 : Frame.Background.BackColor1;
  QColorDialog& dialog = ChangeColorDialog();
  dialog.setCurrentColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  if (RunModal(dialog) == QDialog::Accepted) {
    const QColor c = dialog.selectedColor().isValid() ? dialog.selectedColor() : dialog.currentColor();
    // TColor keeps red in the lowest byte, then green, then blue. Red 255, green 128, blue 0 give
    // 255 + 128 * 256 = 0x0080FF; the shifts above take it apart in the same order.
    colour = TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
  }
  RepaintWhenStopped();
}

// The ticks are the source here: both flags are copied from them, then the second colour and the
// gradient menu are enabled or greyed to match. Besides the two items' handlers, the constructor
// calls it.
void TFormOpenGL::MenuItemDrawBackgroundMonochromeClick() {
  Frame.Background.Monochrome = MenuItemDrawBackgroundMonochrome->isChecked();
  Frame.Background.Shaded = MenuItemDrawBackgroundGradient->isChecked();
  MenuItemDrawBackgroundColor2->setEnabled(BackgroundColor2Enabled(Frame.Background));
  MenuItemDrawBackgroundMode->menuAction()->setEnabled(BackgroundModeEnabled(Frame.Background));
}

void TFormOpenGL::MenuItemDrawBackgroundModeClick(int Layout) { Frame.Background.GradientLayout = Layout; }

// [SECTION] Model sequence and help

void TFormOpenGL::SBtnNextPrevClick() {
  // Has to run before the step, while Frame still belongs to the model being left.
  RememberModelMode(Frame);
  int step = NextPrevTag;
  NextPrevTag = 0;
  // A step of 0 means the button was clicked and no page key chose a direction, so Shift or Caps
  // Lock decides: backwards with either, otherwise forwards.
  if (step == 0) step = IsShiftOrCapsLock() ? -1 : 1;
  const int k = StepModelSequence(step, Tag);
  // Only a positive result names an entry to enter; otherwise model, help context and lists stay
  // as they are. The deletion is handed over as a callback because it needs this form's GL
  // context.
  if (k > 0) {
    EnterSequenceEntry(Frame, k, [this] { DeleteListsNow(); });
    SetHelpContext(ModelSequence.HelpContext[k]);
    Rebuild();
  }
  UpdateSequenceLabel();
}

void TFormOpenGL::SBtnCloseClick() {
  RememberModelMode(Frame);
  done(QDialog::Accepted);
}

void TFormOpenGL::SBtnHelpClick(Qt::KeyboardModifiers AtClick) {
  // Shift at the click toggles the following of the help, tested on the modifiers read when the
  // click arrived. Caps Lock doesn't toggle it, but like Shift it selects the alternative topic
  // below, if there is one.
  if ((AtClick & Qt::ShiftModifier) != 0) HelpFollow = !HelpFollow;
  if (IsShiftOrCapsLock() && AltHelpContext > 0)
    RequestContextHelp(AltHelpContext);
  else
    RequestContextHelp(HelpContext());
}

void TFormOpenGL::UpdateSequenceLabel() {
  LabelSequence->setText(Q(SequenceLabel(Tag)));
  LabelSequence->adjustSize();
  LabelSequence->move(PanelBottom->width() - LabelSequence->width() - 10, (BottomHeight - LabelSequence->height()) / 2);
  LabelSequence->setVisible(SBtnClose->x() + SBtnClose->width() + 10 < LabelSequence->x());
}

// [SECTION] Picture export

bool TFormOpenGL::GetGLBitmap(QImage& Picture) {
  const double ratio = PaintBoxOpenGL->devicePixelRatioF();
  const int w = static_cast<int>(PaintBoxOpenGL->width() * ratio);
  const int h = static_cast<int>(PaintBoxOpenGL->height() * ratio);
  // Checked in device pixels before the frame is rendered again. On failure the user has had the
  // message already, so the callers just return without one of their own.
  if (PictureTooLarge(w, h)) {
    ShowMessageDialog("", LangText("Fehler: Bildgröße überschreitet die zulässigen Grenzen!",
                                   "Error: Picture dimensions exceed the allowed limit!"),
                      TMsgDlgType::mtWarning, mbOK, {"OK"}, 0, 0, -1, -1, this);
    return false;
  }
  // The frame rendered again into the widget's framebuffer and read there: what the screen
  // shows, upright; the background's alpha of 0 is dropped.
  Picture = PaintBoxOpenGL->grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  return !Picture.isNull();
}

void TFormOpenGL::MenuItemSaveClipBoardClick() {
  QImage picture;
  if (!GetGLBitmap(picture)) return;
  ReportPictureFailure(CopyPictureToClipboard(picture), "", this);
}

void TFormOpenGL::MenuItemBitmapClick() {
  SaveGraphic("bmp", LangText("Bitmap-Dateien", "Bitmap files"), "  (*.bmp)|*.bmp", false);
}

void TFormOpenGL::MenuItemJPGClick() {
  SaveGraphic("jpg", LangText("JPG-Dateien", "JPG files"), "  (*.jpg, *.jpeg)|*.jpg;*.jpeg", true);
}

QFileDialog& TFormOpenGL::SaveGraphicDialog() {
  if (SaveGraphicDialogPtr == nullptr) SaveGraphicDialogPtr = new QFileDialog(this);
  return *SaveGraphicDialogPtr;
}

void TFormOpenGL::SaveGraphic(std::string_view DefaultExt, std::string_view FilterName, std::string_view Pattern,
                              bool Jpeg) {
  // The picture is taken before the dialog opens, so the file shows the moment of the command even
  // if the animation runs on while a name is chosen.
  QImage picture;
  if (!GetGLBitmap(picture)) return;
  // Builds caption and pattern pairs parted by bars, for example "All files  (*.*)|*.*|Bitmap
  // files  (*.bmp)|*.bmp". The 2 passed below selects the second pair, the format's own.
  const std::string filter =
      LangText("Alle Dateien", "All files") + "  (*.*)|*.*|" + std::string(FilterName) + std::string(Pattern);
  QFileDialog& dialog = SaveGraphicDialog();
  SetUpSaveDialog(dialog, LangText("Grafik speichern unter", "Save graphic as"), filter, 2, DefaultExt);
  if (!SaveFileName.empty()) dialog.selectFile(Q(OfferedFileName(SaveFileName, DefaultExt)));
  const std::string name = RunSaveDialog(dialog);
  if (name.empty()) return;
  // The name is kept even if overwriting is then refused, so the next save offers it again. An
  // empty name means the dialog was cancelled and leaves the earlier one in place.
  SaveFileName = name;
  if (!ConfirmOverwrite(name, this)) return;
  const HCopyResult result =
      Jpeg ? SavePictureJpeg(picture, name, GLJpegQuality) : SavePictureBitmap(picture, name);
  ReportPictureFailure(result, name, this);
}

}  // namespace tavrix
