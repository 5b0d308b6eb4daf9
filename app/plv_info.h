// The About box: name, subtitle, version, rights notice and contact line over a grey gradient,
// next to a small picture of the current example; its keys, its operating instructions and its
// information dialog. Also the gradient fill it is painted with.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "app/ImageControl.h"
#include "foundation/Canvas.h"
#include "foundation/Types.h"

class QFrame;
class QPushButton;

namespace tavrix {

class TMainForm;

inline constexpr int AboutClientWidth = 433;   // pixels
inline constexpr int AboutClientHeight = 164;  // pixels
inline constexpr int AboutPictureSize = 115;   // ImageTavrix, pixels square

// The contact address the box and its information dialog show.
inline constexpr std::string_view ContactAddress = "tavrix@example.org";

// Fills the canvas from the top with one band per pixel row, TopColor to BottomColor. Each band
// reaches one row into the next, which paints over it, so callers pass the picture's width and
// height plus 1; a Height below 2 fills row 0 twice, ending in BottomColor.
void FillGradientBands(Canvas& C, int Width, int Height, TColor TopColor, TColor BottomColor);

// Top-left of a box of size BoxFrame: centred across the main window (frame MainFrame) and down
// its client area (screen top ClientTop, height ClientHeight), truncated; never negative.
QPoint AboutBoxPosition(const QRect& MainFrame, int ClientTop, int ClientHeight, QSize BoxFrame);

// The operating-instructions text in the current language, lines separated by carriage returns.
std::string OperatingInstructions();

// A label that reports a click of the left button.
class TClickLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;
};

class TAboutBox final : public QDialog {
 public:
  explicit TAboutBox(TMainForm& MainWindow);

  // Components, back to front.
  TImageControl* Image_Info = nullptr;         // the gradient background
  QLabel* LabelProgramNameShadow = nullptr;    // grey name behind the black one
  TImageControl* ImageTavrix = nullptr;        // the current example, drawn by the main window
  QLabel* LabelProgramName = nullptr;
  QLabel* LabelContent = nullptr;              // subtitle
  QFrame* Bevel_Line = nullptr;
  QLabel* LabelVersion = nullptr;
  TClickLabel* LabelCopyright = nullptr;       // rights notice; click: information dialog
  QLabel* LabelEmail = nullptr;                // contact line
  QPushButton* OKButton = nullptr;
  QPushButton* ShortHelpBtn = nullptr;         // operating instructions

  // Whether Ctrl is held at a click: the live keyboard state; tests fix it.
  std::function<bool()> CtrlHeld;

  void FormActivate();
  void FormShow();
  void OKButtonClick();
  void ShortHelpBtnClick();
  void LabelCopyrightClick();
  void ImageTavrixClick();
  void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);

  // The information dialog's text: the box's own texts and a note.
  std::string InformationText() const;

 protected:
  void showEvent(QShowEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;

 private:
  void FormCreate();
  void CreateComponents();

  TMainForm& Main;  // the main window; outlives the box
};

// The About box, created once after the main window; null until main() makes it.
extern TAboutBox* AboutBox;

}  // namespace tavrix
