// The main window: the square picture with its slider and menus, the command line, the captions in
// both languages, the animation tick, the stepping through the catalogue and the summary grid.
//
// [SECTION] Start-up: FormCreate, ParseCommandLine, FormShow, captions, Summary submenu
// [SECTION] Running core: tick, TypeItemClick, StepSelection, UpdateMenuState, switches
// [SECTION] Summary grid: SummaryItemClick, DrawSummary, picture clicks
// [SECTION] Dialogs, picture export and keys: picture menu, keys, picture files, PDF manual,
//           help item, About item, 3D hand-off
// [SECTION] MainFormPort: what the builder, the start-up and the renderer reach of the window
//
// Call flow: build (TypeItemClick → StepSelection → BuildGearbox → UpdateMenuState, timer on) →
// draw (DrawTimerTimer → DrawGearTrain into MainImage's picture) → tick (AdvanceAnimation).
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QSlider>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ImageControl.h"
#include "window3d/FormOpenGL.h"
#include "foundation/Canvas.h"
#include "help/HookHelpSystem.h"
#include "catalogue/CatalogueStartup.h"
#include "model/MainFormPort.h"
#include "platform/ColumnMenu.h"
#include "platform/WrappingMenuBar.h"

class QAction;
class QFileDialog;
class QKeyEvent;
class QMenu;

namespace tavrix {

// The program's subtitle, in the window caption and the About box.
inline constexpr std::string_view SubtitleGerman = "Planetengetriebe in Bewegung";
inline constexpr std::string_view SubtitleEnglish = "Planetary gear trains in motion";

inline constexpr int DesignClientSize = 735;   // client width and height before start-up, pixels
inline constexpr int MinWindowSize = 294;      // smallest size the command line sets, pixels
inline constexpr int DesignLeft = 185;         // window position before start-up, pixels
inline constexpr int DesignTop = 35;
inline constexpr int DesignHelpContext = 10;   // help topic until the first example sets its own
// The tick's interval: the pace of the desktop timer the examples' speeds were made for (its 1 ms
// ran at the system tick of 15.625 ms); the step stays fixed per tick.
inline constexpr int DrawTimerInterval = 16;   // ms

// What the window learns about its surroundings at creation; tests give fixed values.
struct TMainFormSetup {
  std::vector<std::string> Arguments;  // command-line arguments after the program name
  std::string ProgramFolder;           // folder of the program (help file, PDF manual)
  std::optional<QSize> Screen;         // screen size, pixels; none = the primary screen's
  std::optional<QSize> Frame;          // window size less picture size, pixels; none = measured
};

// A menu item: its action, and the integer Tag the program keeps state in.
struct TMenuItem {
  QAction* Action = nullptr;  // owned by the window
  int Tag = 0;                // see the window's Tags below
};

// The slider, with the Tag the builder keeps in it.
class TTrackBar final : public QSlider {
 public:
  using QSlider::QSlider;
  int Tag = 0;  // slider position of the last build with Reset
};

// One summary cell, pixels.
struct SummaryCellRect {
  int Left = 0;
  int Width = 0;
  int Top = 0;
  int Height = 0;
};

struct SummaryGridSize {
  int Cols = 0;  // columns
  int Rows = 0;  // rows
};

// Columns and rows of the grid for Count entries: 7 × 7 for 49, 4 columns × 3 rows for 12.
SummaryGridSize SummaryGridFor(int Count);
// The cell of entry K (1-based, row by row) in a picture of Width × Height pixels.
SummaryCellRect SummaryCell(int K, SummaryGridSize Grid, int Width, int Height);
// Both edges belong to the cell, so neighbours share their border pixels.
bool PointInCell(int X, int Y, int Left, int Width, int Top, int Height);

// S with its first Old replaced by New; unchanged when Old does not occur.
void ReplaceFirst(std::string& S, std::string_view Old, std::string_view New);
// Text without "&", the first "pl.getr." and then the first "Pl.getr." spelled out.
std::string CleanCaption(std::string Text);
// An integer: an optional sign, then decimal digits or hexadecimal ones after "$", "x" or "0x";
// none for anything else or a value beyond 32 bits.
std::optional<int> ReadInteger(std::string_view Text);

// What the system shell's "open" reports.
inline constexpr int ShellFileNotFound = 2;   // the file does not exist
inline constexpr int ShellNoAssociation = 31; // no program is set up for the file's type
inline constexpr int ShellOpened = 42;        // any value above 32 is a success
// Opens the file at Path with the desktop's program for its type.
int OpenWithDesktop(const std::string& Path);

inline constexpr int FrameFileCount = 201;  // numbered frame files: 000 to 200

class TMainForm final : public QMainWindow, public MainFormPort {
 public:
  explicit TMainForm(TMainFormSetup Setup);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // [SECTION] Components and state

  TImageControl* MainImage = nullptr;  // the picture, the whole client area
  TTrackBar* TrackBar = nullptr;       // the example's parameter, on the picture
  QTimer DrawTimer;                    // the animation tick
  TWrappingMenuBar* MainMenu = nullptr;  // the menu bar, in as many rows as the width needs
  QMenu* PopupMenuSaveImage = nullptr; // the picture menu (right button)
  QMenu* SummaryMenu = nullptr;        // the Summary submenu, SummaryItem's menu

  TMenuItem SummaryItem;      // Tag 1 while the summary grid shows
  TMenuItem TypeItem;         // Tag = current catalogue entry
  TMenuItem VariantItem;      // never shown; Tag = current variant
  TMenuItem MenuItem3D;
  TMenuItem CarrierItem;      // Tag 1 = carriers shown
  TMenuItem NumberItem;       // Tag 1 = tooth numbers shown
  TMenuItem GearNamesItem;    // Tag 1 = gear names shown
  TMenuItem SgnRotationItem;
  TMenuItem LanguageItem;
  TMenuItem HelpItem;
  TMenuItem OpenPDFItem;
  TMenuItem InfoItem;
  TMenuItem SaveClipBoardItem;  // picture menu
  TMenuItem SaveBitmapItem;
  TMenuItem SaveJpegItem;
  std::vector<QAction*> SummaryItems;  // the collection items, one per keyed record of Modes

  int Tag = 0;                 // pending step of a key: -1 back, +1 forward, 0 none
  double AngleStep = 0;        // the tick's step: SpeedFactor·2π/1000
  int HoveredCell = -1;        // catalogue entry of the summary cell last marked; -1 none
  QPoint LastMousePos{-999, -999};  // mouse position of the previous summary call; -999 none
  int SummaryBreakIndex = -1;  // Summary submenu item that starts a second column; -1 none
  TMenuColumns* SummaryColumns = nullptr;  // the Summary submenu's two columns; null for one
  std::unique_ptr<THookHelpSystem> MainHelpSystem;

  // Builds one example: BuildGearbox; tests count or replace it.
  ExampleBuilder Builder;
  // Whether Shift is held: the live keyboard state; tests fix it.
  std::function<bool()> ShiftHeld;
  // The system shell's "open" of a whole path (OpenWithDesktop); tests replace it.
  std::function<int(const std::string& Path)> ShellOpen;
  // Makes the 3D window and sets FormOpenGL, at the 3D item's first use while there is none.
  std::function<void()> Make3DWindow;

  // [SECTION] Start-up, captions, menus

  void FormShow(QObject* Sender);
  void ParseCommandLine();
  void BuildSummaryMenu(bool Create, const std::string& Lang);
  void UpdateWindowCaption();
  void UpdateCaptions();
  void LanguageItemClick();
  void GearboxMenuItemClick(QAction* Sender);
  void ExitItemClick();

  int ClientWidth() const;
  int ClientHeight() const;
  // The square client area: the picture, with the window grown by the menu bar.
  void SetClientSize(int Width, int Height);

  // [SECTION] Running core

  void DrawTimerTimer();
  void RedrawMainImage(bool WithCaptions, bool Wolf);
  void TypeItemClick(QObject* Sender);
  void StepSelection(int Delta);
  // The first entry of the catalogue that has an example, and its first variant.
  void SelectFirstExample();
  void UpdateMenuState();
  bool HasCarriers() const;
  void CarrierItemClick();
  void NumberItemClick();
  void GearNamesItemClick();
  void SgnRotationItemClick();

  // [SECTION] Summary grid and picture

  void SummaryItemClick();
  // Full redraw for a negative X; otherwise only the cells whose marking changes. Returns the
  // number of cells drawn.
  int DrawSummary(int X, int Y);
  void MainImageClick();
  void MainImageMouseDown(Qt::MouseButton Button, int X, int Y);
  void MainImageMouseMove(int X, int Y);

  // [SECTION] Dialogs, picture export and keys

  // The picture menu: Sender is one of its three items.
  void SaveImageClick(QAction* Sender);
  // The save dialog of the picture menu, made on first use.
  QFileDialog& SaveGraphicDialog();
  // The window's key-release action; Shift holds the modifiers.
  void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);
  // The program folder + "/" + Prefix + "Sum" in the summary view, else "Var", the entry, the
  // variant's letter when the entry has several, and "_" while carriers on request are off;
  // then Infix and Extension.
  std::string PictureFileName(std::string_view Prefix, std::string_view Infix,
                              std::string_view Extension) const;
  // The first of Prefix + 000 … 200 + Infix + Extension in the program folder that is no file;
  // the one with 200 when all are.
  std::string NextFrameFileName(std::string_view Prefix, std::string_view Infix,
                                std::string_view Extension) const;
  bool ProgramSubfolderExists(std::string_view Subfolder) const;
  const std::string& ProgramFolder() const { return Setup.ProgramFolder; }
  void OpenProgramFile(const std::string& FileName);
  void OpenPDFItemClick();
  void HelpItemClick();
  void InfoItemClick();
  void MenuItem3DClick();
  // Width of the whole window, frame included, pixels.
  int OuterWidth() const;

  // [SECTION] MainFormPort

  int TrackBarMin() const override;
  int TrackBarMax() const override;
  int TrackBarPosition() const override;
  int TrackBarTag() const override;
  void SetTrackBarMin(int Value) override;
  void SetTrackBarMax(int Value) override;
  void SetTrackBarPosition(int Value) override;
  void SetTrackBarTag(int Value) override;
  int HelpContext() const override;
  void SetHelpContext(int Value) override;
  int ItemTag(MenuItem Item) const override;
  void SetItemTag(MenuItem Item, int Value) override;
  void RefreshMainImage() override;
  bool DrawTimerEnabled() const override;
  void SetDrawTimerEnabled(bool Value) override;
  bool HasMainHelpSystem() const override;
  void ApplicationHelpContext(int Context) override;
  std::string ApplicationHelpFile() const override;
  void SetApplicationHelpFile(const std::string& Value) override;

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;

 private:
  void CreateComponents();
  void CreateMenus();
  void CreatePictureMenu();
  void FormCreate();
  void ApplySizeOption(std::string& A);
  // The size options' rule for a size of Size pixels; none: the size stays, the slider scales.
  void ApplySize(std::optional<int> Size);
  // The screen's room for windows: the primary screen's less its panels, or the setup's.
  QRect ScreenArea() const;
  // The window less its picture: borders, title bar and the menu bar at the present width, or at
  // a window Width; the title bar's height is guessed until the window manager has framed it.
  QSize FrameSize() const;
  QSize FrameSizeAt(int Width) const;
  // The size a size option of Wanted pixels gives on the screen; Frame is set to the frame at it.
  int SizeForScreen(int Wanted, QSize& Frame) const;
  // Moves the window up or left as far as the frame Frame around WindowSize needs to fit, and off
  // a panel at the screen's top or left.
  void PlaceFrameOnScreen(QSize Frame);
  // Whether the frame Frame around WindowSize lies wholly on the screen where the window stands.
  bool FrameOnScreen(QSize Frame) const;
  // Once framed: the size options' rule again with the frame the window manager draws.
  void FitFrameToScreen();
  TMenuItem& ItemFor(MenuItem Item);
  const TMenuItem& ItemFor(MenuItem Item) const;

  // A new choice: angles from 0, the slider range of the example, a new step.
  void FreshBuild(int Entry, int Variant);
  // The same example again with the angles it has.
  void RebuildInPlace(int Entry, int Variant);
  void SetHintFromModel();
  // The empty picture over the whole surface, before the cells of a full redraw.
  void DrawSummaryBackdrop(Canvas& C);
  // One cell: a fresh build of Entry's first variant drawn without captions, white when Hit.
  void DrawSummaryCell(Canvas& C, int Entry, const SummaryCellRect& Cell, bool Hit);

  // The keys that write pictures into the folders "Pic" and "Pic/Gif".
  void SavePictureKey(bool Summary, bool SliderShown);
  void SaveFrameKey(bool Summary, bool SliderShown);
  void SaveWolfKey(bool Summary, bool SliderShown);
  // The 3D window at the picture's size on this window's lower left corner, as the first show
  // leaves it.
  void Place3DWindow(TFormOpenGL& Window);

  QFileDialog* SaveGraphicDialogPtr = nullptr;  // owned by the window

  TMainFormSetup Setup;
  std::string HelpFile;                      // the help file's path; empty: none
  bool Shown = false;                        // the first show has run
  std::optional<int> RequestedSize;          // the last size option's pixels; none without one
  bool DrawTimerWaits = false;               // on, but starts with the picture's first frame
};

}  // namespace tavrix
