// The 3D window: a dialog around an OpenGL widget that shows the current model turning, with the
// mouse drags, preset views, background, display modes, the step through the model sequence, help
// and picture export. The renderer itself is drawOpenGL.h; this is its Qt window.
//
// [SECTION] Creation, context, captions    the constructor, InitOpenGL, SetLanguage, UpdateCaptions3D
// [SECTION] Showing, resizing, closing     FormShow, FormResize, done, AlignToForm
// [SECTION] Repaint and tick               PaintBoxOpenGLPaint, DrawTimerTimer
// [SECTION] View control                   mouse, preset views, keys, projection, centring
// [SECTION] Switches                       mode, overlays, hidden line, animation, background
// [SECTION] Model sequence and help        next/previous, close, help
// [SECTION] Picture export                 clipboard, BMP, JPEG
//
// Call flow: the main window sets Tag, help topic and language, calls ResetView and ShowModal →
// the first showing asks whether desktop GL can be had → the first paint builds the model (build
// state 0) → each tick advances time and swing and repaints → closing runs one frame with build
// state 2, in which the model deletes its lists.
#pragma once

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "engine3d/drawOpenGL.h"
#include "engine3d/ViewControl.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolButton;

namespace tavrix {

class TFormOpenGL;

// The format of the 3D view: desktop OpenGL 2.1 compatibility profile, depth 24, no stencil;
// the program makes it the default before the application object exists.
QSurfaceFormat Window3DSurfaceFormat();

// Whether a desktop OpenGL context can be made; the window asks it once, when it is first shown
// (asking loads the GL drivers, which the program does not need until then). Tests replace it to
// see the window without one.
extern std::function<bool()> GLContextProbe;
// Shift held or Caps Lock on, read now; tests replace it.
extern std::function<bool()> ShiftOrCapsLockHook;
bool IsShiftOrCapsLock();

// The view: the widget that carries the GL context.
class TGLPaintBox final : public QOpenGLWidget {
 public:
  explicit TGLPaintBox(TFormOpenGL& Owner);

 protected:
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int Width, int Height) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

 private:
  TFormOpenGL& Form;
};

class TFormOpenGL final : public QDialog {
 public:
  explicit TFormOpenGL(QWidget* Parent = nullptr);
  ~TFormOpenGL() override;

  TFrame3D Frame;                 // what the components carry between frames
  int& Tag = Frame.Tag;           // the model id
  bool GLReady = false;           // the context exists and is desktop OpenGL
  bool HelpFollow = false;        // automatic help, handed over by the main window while open
  int LastHelpContext = -1;       // topic last shown by HelpFollow
  QTimer DrawTimer;               // the animation tick
  std::string SaveFileName;       // the save dialog's name, kept within the run
  int NextPrevTag = 0;            // a step the keys ask for, −1 or +1; 0: none

  // Components.
  TGLPaintBox* PaintBoxOpenGL = nullptr;
  QWidget* PanelCoordSystem = nullptr;
  std::array<QToolButton*, PresetViewCount> PresetButtons{};
  QWidget* PanelBottom = nullptr;
  QToolButton* SBtnRotate = nullptr;
  QToolButton* SBtnMove = nullptr;
  QToolButton* SBtnResize = nullptr;
  QToolButton* SBtnCenter = nullptr;
  QToolButton* SBtnAnimationStartStop = nullptr;
  QToolButton* SBtnMode = nullptr;
  QToolButton* SBtnNextPrev = nullptr;
  QToolButton* SBtnHelp = nullptr;
  QToolButton* SBtnClose = nullptr;
  QLabel* LabelSequence = nullptr;
  QMenu* PopupMenuGraph = nullptr;
  QAction* MenuItemRotate = nullptr;
  QAction* MenuItemMove = nullptr;
  QAction* MenuItemResize = nullptr;
  QAction* MenuItemCenter = nullptr;
  QMenu* MenuItemSaveGraphic = nullptr;
  QAction* MenuItemSaveClipBoard = nullptr;
  QAction* MenuItemBitmap = nullptr;
  QAction* MenuItemJPG = nullptr;
  QMenu* MenuItemDrawBackground = nullptr;
  QAction* MenuItemDrawBackgroundColor1 = nullptr;
  QAction* MenuItemDrawBackgroundColor2 = nullptr;
  QAction* MenuItemDrawBackgroundMonochrome = nullptr;
  QAction* MenuItemDrawBackgroundGradient = nullptr;
  QMenu* MenuItemDrawBackgroundMode = nullptr;
  std::array<QAction*, GradientLayoutCount> LayoutItems{};  // in menu order
  QAction* MenuItemCoordSystem = nullptr;
  QAction* ProjectionItem = nullptr;
  QAction* MenuItemBoundingBox = nullptr;
  QAction* MenuItemMarkCoord0 = nullptr;
  QAction* MenuItemHiddenLine = nullptr;
  // The dialogs, made on first use: a file dialog starts a thread of Qt's that watches folders.
  QColorDialog& ChangeColorDialog();
  QFileDialog& SaveGraphicDialog();

  // [SECTION] Creation, context, captions
  void InitOpenGL();               // in the widget's initializeGL, the context current
  void SetLanguage(const std::string& Lang);
  void UpdateCaptions3D();
  void SetButtonHints(bool Value);
  int HelpContext() const;
  void SetHelpContext(int Value);

  // [SECTION] Showing, resizing, closing
  void SetClientSize(int Width, int Height);
  // Puts the window's lower left corner on Form's, as the screen shows Form: once it shows it.
  void AlignToForm(const QWidget& Form);
  void ResetView();
  // Shows the window modal to the main window, which it belongs to; its modal result.
  int ShowModal();
  void FormShow();
  void FormResize();
  bool DrawTimerEnabled() const { return DrawTimer.isActive(); }
  void SetDrawTimerEnabled(bool Value);

  // [SECTION] Repaint and tick
  void PaintBoxOpenGLPaint();      // in the widget's paintGL
  void Repaint();                  // asks for one paint
  void RepaintWhenStopped();
  void DrawTimerTimer();

  // [SECTION] View control
  void PaintBoxOpenGLMouseDown(Qt::MouseButton Button, int X, int Y);
  void PaintBoxOpenGLMouseMove(Qt::MouseButtons Buttons, int X, int Y);
  void PaintBoxOpenGLMouseUp();
  void SetDragMode(TDragMode Mode);
  TDragMode DragMode() const;
  void SBtnCenterClick();
  void SBtnRotateDefClick(int Preset);
  void ProjectionItemClick();
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  void FormKeyUp();
  void UpdateNextPrevGlyph();

  // [SECTION] Switches
  void SBtnModeClick(bool FromKey);
  void MenuItemCoordSystemClick();
  void MenuItemBoundingBoxClick();
  void MenuItemMarkCoord0Click();
  void MenuItemHiddenLineClick();
  void SBtnAnimationStartStopClick();
  void MenuItemDrawBackgroundColorClick(bool Second);
  void MenuItemDrawBackgroundMonochromeClick();
  void MenuItemDrawBackgroundModeClick(int Layout);

  // [SECTION] Model sequence and help
  void SBtnNextPrevClick();
  void SBtnCloseClick();
  void SBtnHelpClick(Qt::KeyboardModifiers AtClick);
  void UpdateSequenceLabel();

  // [SECTION] Picture export
  // The view as the last frame left it, RGB; false after the over-limit message.
  bool GetGLBitmap(QImage& Picture);
  void MenuItemSaveClipBoardClick();
  void MenuItemBitmapClick();
  void MenuItemJPGClick();

  // Every close path: the close button, the close box, Escape.
  void done(int Result) override;
  void setVisible(bool Visible) override;

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

 private:
  void CreateComponents();
  void CreateMenu();
  void ProbeGLOnce();              // at the first showing, or the first context before it
  void ApplyFrame();               // the frame's results onto the components
  void MakeFrameOpaque();          // alpha 1 throughout, as the screen shows the frame
  void ApplyGlyphRule();
  // One frame with build state 2 now, on the window's context.
  void DeleteListsNow();
  void Rebuild();                  // resize, state 0, two paints while stopped
  void SaveGraphic(std::string_view DefaultExt, std::string_view FilterName, std::string_view Pattern, bool Jpeg);

  QColorDialog* ChangeColorDialogPtr = nullptr;  // owned by the window
  QFileDialog* SaveGraphicDialogPtr = nullptr;   // owned by the window
  bool ShowHints = false;          // SetButtonHints
  bool GLProbed = false;           // ProbeGLOnce has asked GLContextProbe
  bool GlyphSet = false;           // the first frame has set the start/stop button's icon
};

// The 3D window, created after the main window and the About box; null until the program makes it.
extern TFormOpenGL* FormOpenGL;

}  // namespace tavrix
