// The main window: start-up, command line, captions and menus, the animation tick, stepping and
// the summary grid.
//
// [SECTION] Helpers: text, numbers, grid geometry
// [SECTION] Creation
// [SECTION] Command line
// [SECTION] Captions and the Summary submenu
// [SECTION] Show, language, collections, exit
// [SECTION] Running core
// [SECTION] Summary grid and picture actions
// [SECTION] Dialogs, picture export and keys
// [SECTION] MainFormPort
#include "app/plv_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "dialogs/MessageDialog.h"
#include "app/QtTranslations.h"
#include "app/plv_info.h"
#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "engine3d/ModelSequence.h"
#include "foundation/Numeric.h"
#include "foundation/jvHCopy.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"
#include "model/plv_var.h"
#include "platform/OnScreen.h"
#include "platform/WidgetCapture.h"

namespace tavrix {

// [SECTION] Helpers: text, numbers, grid geometry

namespace {

constexpr std::string_view kPdfFileName = "Tavrix.pdf";
constexpr std::string_view kCaptionPrefix = " Tavrix - ";
constexpr TColor kMarkedCell = 0xFFFFFF;
constexpr TColor kPlainCell = 0xC0C0C0;
constexpr int kSummaryBreakHeight = 500;  // client heights below this split the Summary submenu
constexpr int kSummaryBreakItems = 10;    // ... when it holds more items than this
constexpr int kMaxSize = 10000;           // the size "-max" asks for, pixels
constexpr double kSliderReference = 600;  // window size at which the slider keeps its width

bool StartsWith(std::string_view Text, std::string_view Prefix) {
  return Text.substr(0, Prefix.size()) == Prefix;
}

std::string LowerCaseAscii(std::string_view Text) {
  std::string lower(Text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string TrimBlanks(std::string_view Text) {
  const auto first = Text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = Text.find_last_not_of(' ');
  return std::string(Text.substr(first, last - first + 1));
}

int DigitValue(char c, int Base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < Base ? value : -1;
}

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// A caption "-" makes the item a separator line.
void SetMenuCaption(QAction& Item, const std::string& Caption) {
  Item.setSeparator(Caption == "-");
  if (Caption != "-") Item.setText(ToQString(Caption));
}

// The application icon: a small gear.
QIcon MakeApplicationIcon() {
  constexpr int kSize = 32, kTeeth = 10;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  for (int k = 0; k < 2 * kTeeth; ++k) {
    const double a = k * std::numbers::pi / kTeeth;
    const double r = k % 2 == 0 ? 15.0 : 11.5;
    const QPointF p(16 + r * std::sin(a), 16 - r * std::cos(a));
    if (k == 0) outline.moveTo(p); else outline.lineTo(p);
  }
  outline.closeSubpath();
  outline.addEllipse(QPointF(16, 16), 4, 4);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(0, 0, 204));
  painter.drawPath(outline);
  return QIcon(pixmap);
}

int CataloguedCount() { return std::clamp(CatalogueCount, 0, MaxCatalogueEntries); }

// The catalogue entry E when the shown collection has it, else the empty example: the array keeps
// a longer collection's entries past a shorter one's end.
CatalogueEntry EntryAt(int E) {
  if (E < 0 || E > CataloguedCount()) return {};
  return Catalogue[E];
}

}  // namespace

void ReplaceFirst(std::string& S, std::string_view Old, std::string_view New) {
  if (Old.empty()) return;
  const auto at = S.find(Old);
  if (at != std::string::npos) S.replace(at, Old.size(), New);
}

std::string CleanCaption(std::string Text) {
  std::erase(Text, '&');
  ReplaceFirst(Text, "pl.getr.", "planetengetriebe");
  ReplaceFirst(Text, "Pl.getr.", "Planetengetriebe");
  return Text;
}

std::optional<int> ReadInteger(std::string_view Text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < Text.size() && (Text[pos] == '+' || Text[pos] == '-')) negative = Text[pos++] == '-';
  int base = 10;
  if (Text.substr(pos, 1) == "$" || Text.substr(pos, 1) == "x" || Text.substr(pos, 1) == "X") {
    base = 16;
    pos += 1;
  } else if (Text.substr(pos, 2) == "0x" || Text.substr(pos, 2) == "0X") {
    base = 16;
    pos += 2;
  }
  if (pos >= Text.size()) return std::nullopt;
  // Hexadecimal runs to 32 bits and wraps into the sign, as the platform's conversion does.
  const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
  std::int64_t value = 0;
  for (; pos < Text.size(); ++pos) {
    const int digit = DigitValue(Text[pos], base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  if (negative) value = -value;
  return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

SummaryGridSize SummaryGridFor(int Count) {
  if (Count < 0) return {};
  const int cols = TruncInt(std::sqrt(static_cast<double>(Count)) * 0.999) + 1;
  const int rows = (cols - 1) * cols >= Count ? cols - 1 : cols;
  return {cols, rows};
}

SummaryCellRect SummaryCell(int K, SummaryGridSize Grid, int Width, int Height) {
  if (Grid.Cols < 1 || Grid.Rows < 1) return {};
  const int row = TruncInt(K * 0.999 / Grid.Cols);
  const int column = K - Grid.Cols * row - 1;
  const double w = Width, h = Height;
  SummaryCellRect cell;
  cell.Left = RoundInt(w * column / Grid.Cols);
  cell.Width = RoundInt(w * (column + 1) / Grid.Cols) - cell.Left;
  cell.Top = RoundInt(h * row / Grid.Rows);
  cell.Height = RoundInt(h * (row + 1) / Grid.Rows) - cell.Top;
  return cell;
}

bool PointInCell(int X, int Y, int Left, int Width, int Top, int Height) {
  return Left <= X && X <= Left + Width && Top <= Y && Y <= Top + Height;
}

// [SECTION] Creation

TMainForm::TMainForm(TMainFormSetup SetupValues)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Setup(std::move(SetupValues)) {
  Builder = BuildGearbox;
  ShiftHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); };
  ShellOpen = OpenWithDesktop;
  SetHelpContext(DesignHelpContext);
  CreateComponents();
  MainForm = this;
  FormCreate();
}

TMainForm::~TMainForm() {
  DrawTimer.stop();
  CloseAllHelpWindows();
  MainHelpSystem.reset();
  if (AboutBox != nullptr && AboutBox->parent() == this) AboutBox = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::CreateComponents() {
  MainImage = new TImageControl(this);
  setCentralWidget(MainImage);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  MainImage->OnClick = [this] { MainImageClick(); };
  MainImage->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { MainImageMouseDown(b, x, y); };
  MainImage->OnMouseMove = [this](int x, int y) { MainImageMouseMove(x, y); };
  MainImage->OnFirstPaint = [this] {
    if (!DrawTimerWaits) return;
    DrawTimerWaits = false;
    DrawTimer.start();
  };

  TrackBar = new TTrackBar(Qt::Horizontal, MainImage);
  TrackBar->setGeometry(546, 10, 185, 24);
  TrackBar->setRange(0, 20);
  TrackBar->setValue(12);
  TrackBar->setSingleStep(1);
  TrackBar->setPageStep(2);
  TrackBar->setTickPosition(QSlider::NoTicks);
  TrackBar->hide();
  // Only the user's moves get here: the program's own writes block the signal.
  QObject::connect(TrackBar, &QSlider::valueChanged, this, [this] { TypeItemClick(TrackBar); });

  DrawTimer.setInterval(DrawTimerInterval);
  DrawTimer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&DrawTimer, &QTimer::timeout, this, [this] { DrawTimerTimer(); });

  // The design size until start-up sets its own; the picture is made once, at that size.
  MainImage->setFixedSize(DesignClientSize, DesignClientSize);
  layout()->activate();
  move(DesignLeft, DesignTop);
  CreateMenus();
  CreatePictureMenu();
}

void TMainForm::CreateMenus() {
  // The desktop's menu bar wraps onto further rows where Qt's would hide items.
  MainMenu = new TWrappingMenuBar(this);
  setMenuWidget(MainMenu);
  SummaryMenu = new QMenu(QString::fromUtf8("&Übersicht"), this);
  SummaryItem.Action = SummaryMenu->menuAction();
  MainMenu->addAction(SummaryItem.Action);
  // Opening the submenu shows the grid before a collection is chosen.
  QObject::connect(SummaryMenu, &QMenu::aboutToShow, this, [this] { SummaryItemClick(); });

  struct ItemRow {
    TMenuItem TMainForm::*Item;
    std::string_view Caption;  // design caption
    int Tag;                   // design Tag
    void (TMainForm::*Click)();
  };
  static constexpr std::array<ItemRow, 11> kItems{{
      {&TMainForm::TypeItem,        "&Getriebe",          99999, nullptr},
      {&TMainForm::VariantItem,     "&Varianten",         0,     nullptr},
      {&TMainForm::MenuItem3D,      "&3D",                0,     &TMainForm::MenuItem3DClick},
      {&TMainForm::CarrierItem,     "&Steg",              1,     &TMainForm::CarrierItemClick},
      {&TMainForm::NumberItem,      "&Zähnezahlen",       0,     &TMainForm::NumberItemClick},
      {&TMainForm::GearNamesItem,   "&Bezeichner",        0,     &TMainForm::GearNamesItemClick},
      {&TMainForm::SgnRotationItem, "&Drehrichtung",      0,     &TMainForm::SgnRotationItemClick},
      {&TMainForm::LanguageItem,    "&Sprache (English)", 0,     &TMainForm::LanguageItemClick},
      {&TMainForm::HelpItem,        "&Hilfe",             0,     &TMainForm::HelpItemClick},
      {&TMainForm::OpenPDFItem,     "&PDF",               0,     &TMainForm::OpenPDFItemClick},
      {&TMainForm::InfoItem,        "&Info",              0,     &TMainForm::InfoItemClick},
  }};
  for (const ItemRow& row : kItems) {
    TMenuItem& item = this->*row.Item;
    item.Action = new QAction(ToQString(row.Caption), this);
    MainMenu->addAction(item.Action);
    item.Tag = row.Tag;
    if (row.Click != nullptr)
      QObject::connect(item.Action, &QAction::triggered, this, [this, click = row.Click] { (this->*click)(); });
  }
  QObject::connect(TypeItem.Action, &QAction::triggered, this, [this] { TypeItemClick(TypeItem.Action); });
  VariantItem.Action->setVisible(false);
  VariantItem.Action->setEnabled(false);
  OpenPDFItem.Action->setVisible(false);
  // The rows now, not once the event loop runs: the command line counts the menu bar's height.
  MainMenu->Arrange();
}

void TMainForm::CreatePictureMenu() {
  PopupMenuSaveImage = new QMenu(this);
  struct PictureRow {
    TMenuItem TMainForm::*Item;
    std::string_view Caption;
  };
  static constexpr std::array<PictureRow, 3> kPictureItems{{
      {&TMainForm::SaveClipBoardItem, "Bild  --->  &Zwischenablage"},
      {&TMainForm::SaveBitmapItem,    "Bild  --->  &Bitmap"},
      {&TMainForm::SaveJpegItem,      "Bild  --->  &JPEG"},
  }};
  for (const PictureRow& row : kPictureItems) {
    TMenuItem& item = this->*row.Item;
    item.Action = PopupMenuSaveImage->addAction(ToQString(row.Caption));
    QObject::connect(item.Action, &QAction::triggered, this, [this, action = item.Action] { SaveImageClick(action); });
  }
}

void TMainForm::FormCreate() {
  QApplication::setWindowIcon(MakeApplicationIcon());
  InitCatalogue(Setup.Arguments, Setup.ProgramFolder);
  ParseCommandLine();
  if (!QApplication::windowIcon().isNull()) setWindowIcon(QApplication::windowIcon());
  LastMousePos = {-999, -999};
  HoveredCell = -1;
  if (WindowSize >= MinWindowSize) SetClientSize(WindowSize, WindowSize);
  const int side = std::min(ClientWidth(), ClientHeight());
  SetClientSize(side, side);
  TrackBar->move(ClientWidth() - TrackBar->width() - TrackBar->y(), TrackBar->y());
  SetTrackBarPosition(0);
  MainHelpSystem = std::make_unique<THookHelpSystem>(HelpFile, "", 0);
  UpdateCaptions();
}

int TMainForm::ClientWidth() const { return MainImage->width(); }
int TMainForm::ClientHeight() const { return MainImage->height(); }

void TMainForm::SetClientSize(int Width, int Height) {
  if (Width == ClientWidth() && Height == ClientHeight() && !MainImage->Picture().isNull()) return;
  MainImage->SetPictureSize(Width, Height);
  // The window takes the picture's size plus the menu bar at once, not only when next laid out.
  layout()->activate();
}

// [SECTION] Command line

QRect TMainForm::ScreenArea() const {
  if (Setup.Screen) return {QPoint(0, 0), *Setup.Screen};
  // The screen less its panels: a window under a panel has items the user cannot reach.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, DesignClientSize, DesignClientSize);
}

QSize TMainForm::FrameSize() const { return FrameSizeAt(width()); }

QSize TMainForm::FrameSizeAt(int Width) const {
  if (Setup.Frame) return *Setup.Frame;
  const int menuHeight = MainMenu->heightForWidth(Width);
  const QRect frame = frameGeometry();
  // Until a window manager has framed the window its decoration is unknown; take a title bar for it.
  if (!isVisible() || frame == geometry()) return {0, menuHeight + style()->pixelMetric(QStyle::PM_TitleBarHeight)};
  return {frame.width() - width(), frame.height() - height() + menuHeight};
}

int TMainForm::SizeForScreen(int Wanted, QSize& Frame) const {
  const QSize screen = ScreenArea().size();
  const int m = std::min(screen.height(), screen.width());
  const int wanted = std::min(std::max(Wanted, MinWindowSize), m);
  // F is the frame at the size it yields: a narrower window may wrap the menu bar onto more rows,
  // which takes more from the size, so the frame is asked again until its rows hold. Rows only
  // grow as the size shrinks, and no bar has more rows than items.
  Frame = FrameSizeAt(wanted);
  int n = wanted;
  for (int k = 0, rows = static_cast<int>(MainMenu->actions().size()); k <= rows; ++k) {
    n = static_cast<int>(std::min<std::int64_t>(wanted, m - Round(Frame.height() * 1.5)));
    const QSize at = FrameSizeAt(n);
    if (at.height() <= Frame.height()) break;
    Frame = at;
  }
  return n;
}

namespace {

// Where a frame at At along one axis goes: up to Centre, where it stands centred on the area, and
// not before the area's start Low.
int PlacedOnArea(int At, int Low, double Centre) { return RoundInt(std::min<double>(std::max(At, Low), Centre)); }

}  // namespace

void TMainForm::PlaceFrameOnScreen(QSize Frame) {
  const QRect area = ScreenArea();
  const double v = area.y() + (area.height() - Frame.height() - WindowSize) / 2.0;
  const double h = area.x() + (area.width() - Frame.width() - WindowSize) / 2.0;
  move(PlacedOnArea(x(), area.x(), h), PlacedOnArea(y(), area.y(), v));
}

bool TMainForm::FrameOnScreen(QSize Frame) const {
  return ScreenArea().contains(QRect(pos(), QSize(WindowSize, WindowSize) + Frame));
}

void TMainForm::ApplySize(std::optional<int> Size) {
  QSize frame = FrameSizeAt(WindowSize);
  if (Size) {
    WindowSize = SizeForScreen(*Size, frame);
    RequestedSize = *Size;
  }
  TrackBar->resize(RoundInt(TrackBar->width() * (WindowSize / kSliderReference)), TrackBar->height());
  PlaceFrameOnScreen(frame);
}

void TMainForm::ApplySizeOption(std::string& A) {
  std::optional<int> size = kMaxSize;
  if (StartsWith(A, "-w")) {
    A = TrimBlanks(A.substr(2, 10));
    size = ReadInteger(A);
  }
  ApplySize(size);
}

void TMainForm::FitFrameToScreen() {
  // Without a frame from the window manager the guess the rule took stands.
  if (Setup.Frame || frameGeometry() == geometry()) return;
  if (!RequestedSize) {
    if (FrameOnScreen(FrameSize())) return;
    // Framed, the default size runs off the screen: a size option of that size, as at start-up.
    RequestedSize = WindowSize;
    TrackBar->resize(RoundInt(TrackBar->width() * (WindowSize / kSliderReference)), TrackBar->height());
  }
  // Now the window manager's own title bar and borders are known: the rule again with them.
  QSize frame;
  const int n = SizeForScreen(*RequestedSize, frame);
  // A size below the smallest leaves the picture as it is, as at start-up.
  if (n < WindowSize && n >= MinWindowSize) {
    // The slider keeps its scale to the window.
    TrackBar->resize(RoundInt(TrackBar->width() * (n / static_cast<double>(WindowSize))), TrackBar->height());
    WindowSize = n;
    SetClientSize(n, n);
    frame = FrameSize();
  }
  TrackBar->move(ClientWidth() - TrackBar->width() - TrackBar->y(), TrackBar->y());
  PlaceFrameOnScreen(frame);
}

void TMainForm::ParseCommandLine() {
  for (const std::string& argument : Setup.Arguments) {
    std::string a = LowerCaseAscii(argument);
    if (StartsWith(a, "-w") || StartsWith(a, "-max")) ApplySizeOption(a);
    // After a "-w" option this tests the text that followed it.
    if (StartsWith(a, "-e")) Language = "en";
    if (StartsWith(a, "-help")) AutoHelp = true;
  }
  // Where the default size runs off the screen, every menu item, the slider and the counter would
  // be out of reach: the window opens as a size option of the default size opens it.
  if (!RequestedSize && !FrameOnScreen(FrameSizeAt(WindowSize))) ApplySize(WindowSize);
  BuildSummaryMenu(true, Language);
}

// [SECTION] Captions and the Summary submenu

void TMainForm::BuildSummaryMenu(bool Create, const std::string& Lang) {
  std::size_t r = 0;
  for (const GearboxModeDat& record : Modes) {
    if (record.Key.empty()) continue;
    const std::string& title = Lang == "de" ? record.GermanTitle : record.EnglishTitle;
    if (Create) {
      auto* item = new QAction(SummaryMenu);
      const bool exit = record.Key == "Exit";
      item->setObjectName(exit ? QStringLiteral("Exit") : ToQString("Summary_" + record.Key + "_Item"));
      if (exit)
        QObject::connect(item, &QAction::triggered, this, [this] { ExitItemClick(); });
      else
        QObject::connect(item, &QAction::triggered, this, [this, item] { GearboxMenuItemClick(item); });
      SummaryMenu->addAction(item);
      SummaryItems.push_back(item);
    }
    if (r < SummaryItems.size()) SetMenuCaption(*SummaryItems[r], title);
    ++r;
  }
  const int count = static_cast<int>(SummaryItems.size());
  if (ClientHeight() < kSummaryBreakHeight && count > kSummaryBreakItems) SummaryBreakIndex = count / 2;
  SummaryColumns = SetMenuColumns(*SummaryMenu, SummaryItems, SummaryBreakIndex);
}

void TMainForm::UpdateWindowCaption() {
  if (CurrentMode.Key.find("Standard") != std::string::npos) {
    setWindowTitle(ToQString(std::string(kCaptionPrefix) + SelectLanguageText(SubtitleGerman, SubtitleEnglish)));
    return;
  }
  for (const GearboxModeDat& record : Modes) {
    if (record.Key != CurrentMode.Key) continue;
    setWindowTitle(ToQString(std::string(kCaptionPrefix) +
                             SelectLanguageText(CleanCaption(record.GermanTitle),
                                                CleanCaption(record.EnglishTitle))));
    return;
  }
}

void TMainForm::UpdateCaptions() {
  // Qt's own dialogs (the save dialog's labels, standard buttons) follow the language too.
  UseQtTranslations(Language);
  UpdateWindowCaption();
  struct CaptionRow {
    TMenuItem TMainForm::*Item;
    std::string_view German;
    std::string_view English;
  };
  static constexpr std::array<CaptionRow, 9> kCaptions{{
      {&TMainForm::SummaryItem,     "&Übersicht",         "&Summary"},
      {&TMainForm::TypeItem,        "&Getriebe",          "&Gearbox"},
      {&TMainForm::CarrierItem,     "&Steg",              "&Carrier"},
      {&TMainForm::NumberItem,      "&Zähnezahlen",       "Number of &teeth"},
      {&TMainForm::GearNamesItem,   "&Bezeichner",        "Gear &names"},
      {&TMainForm::SgnRotationItem, "&Drehrichtung",      "&Direction"},
      {&TMainForm::HelpItem,        "&Info",              "&Info"},
      {&TMainForm::InfoItem,        "&Über...",           "&About"},
      {&TMainForm::LanguageItem,    "Sprache (&English)", "&Language (De)"},
  }};
  for (const CaptionRow& row : kCaptions)
    (this->*row.Item).Action->setText(ToQString(SelectLanguageText(row.German, row.English)));
  BuildSummaryMenu(false, Language);
  // New captions may need another row of the menu bar; the picture keeps its size below it.
  layout()->activate();
}

// [SECTION] Show, language, collections, exit

void TMainForm::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  // A window brought back from the task bar is no first show.
  if (Event->spontaneous() || Shown) return;
  FormShow(this);
  // The position is the frame's: the window manager is to put its title bar there, not above it.
  // Last before the window is mapped, as a resize in between may take it for the window's own.
  if (windowHandle() != nullptr) windowHandle()->setFramePosition(pos());
  WhenOnScreen(*this, *this, [this] { FitFrameToScreen(); });
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  QMainWindow::closeEvent(Event);
  // The program ends with its main window, even while another window is still open.
  if (Event->isAccepted()) QCoreApplication::quit();
}

void TMainForm::FormShow(QObject* Sender) {
  UpdateCaptions();
  OpenPDFItem.Action->setVisible(!FindFileAnyCase(Setup.ProgramFolder, kPdfFileName).empty());
  HelpItem.Action->setVisible(!HelpFile.empty());
  layout()->activate();
  if (Sender == LanguageItem.Action) {
    TypeItemClick(LanguageItem.Action);
    return;
  }
  Shown = true;
  if (FormOpenGL != nullptr) Place3DWindow(*FormOpenGL);
  TypeItemClick(TypeItem.Action);
  // The first tick at once: the first frame on the screen shows the example, not the empty picture.
  DrawTimerTimer();
}

void TMainForm::LanguageItemClick() {
  Language = Language == "de" ? "en" : "de";
  FormShow(LanguageItem.Action);
}

void TMainForm::GearboxMenuItemClick(QAction* Sender) {
  const std::string before = CurrentMode.Key;
  for (const GearboxModeDat& record : Modes)
    if (Sender != nullptr && Sender->objectName() == ToQString("Summary_" + record.Key + "_Item"))
      CurrentMode.Key = record.Key;
  UpdateWindowCaption();
  BuildCatalogue();
  // The selection was an entry of the collection before; every way out of the new grid that
  // shows the selection (language, PageUp/PageDown, the Gearbox item) starts this one afresh.
  if (CurrentMode.Key != before) SelectFirstExample();
  SummaryItemClick();
  SummaryItem.Tag = 1;
  DrawSummary(-999, -999);
}

void TMainForm::ExitItemClick() { close(); }

// [SECTION] Running core

void TMainForm::FreshBuild(int Entry, int Variant) {
  AngleStep = AnimationStep();
  Builder(EntryAt(Entry).ExampleId, Variant, true);
}

void TMainForm::RebuildInPlace(int Entry, int Variant) {
  Builder(EntryAt(Entry).ExampleId, Variant, false);
}

void TMainForm::DrawTimerTimer() {
  SummaryItem.Tag = 0;
  RedrawMainImage(true, false);
  AdvanceAnimation(AngleStep);
}

void TMainForm::RedrawMainImage(bool WithCaptions, bool Wolf) {
  TImageCanvas canvas(*MainImage);
  DrawGearTrain(canvas, 0, 0, ClientWidth(), ClientHeight(), WithCaptions, Wolf);
}

void TMainForm::TypeItemClick(QObject* Sender) {
  SetDrawTimerEnabled(false);
  // Every way through here ends with an example of the shown collection running, so the grid is
  // gone already for the build's help topic and the menus, not only from the next tick on.
  const bool fromSummary = SummaryItem.Tag > 0;
  SummaryItem.Tag = 0;
  const bool inPlace = Sender == TrackBar || Sender == LanguageItem.Action || Sender == SgnRotationItem.Action;
  // A selection outside the shown collection has nothing to rebuild: it steps into the collection.
  if (inPlace && TypeItem.Tag >= 0 && TypeItem.Tag <= CataloguedCount()) {
    RebuildInPlace(TypeItem.Tag, VariantItem.Tag);
  } else {
    int delta = +1;
    if (fromSummary || inPlace) {
      delta = 0;
    } else if (ShiftHeld() || Tag == -1) {
      delta = -1;
    }
    StepSelection(delta);
    Tag = 0;
    FreshBuild(TypeItem.Tag, VariantItem.Tag);
  }
  UpdateMenuState();
  SetDrawTimerEnabled(true);
}

void TMainForm::StepSelection(int Delta) {
  const int n = CataloguedCount();
  int e = TypeItem.Tag;
  if (e < 1 || e > n) e = 1;
  int v = VariantItem.Tag + Delta;
  // Each walk visits every entry at most once, so a catalogue without examples cannot trap it.
  if (v < EntryAt(e).FirstVariant) {
    for (int step = 0; step < n; ++step) {
      e = e > 1 ? e - 1 : n;
      if (EntryAt(e).ExampleId > 0) break;
    }
    v = EntryAt(e).LastVariant;
  }
  if (v > EntryAt(e).LastVariant) {
    for (int step = 0; step < n; ++step) {
      e = e < n ? e + 1 : 1;
      if (EntryAt(e).ExampleId > 0) break;
    }
    v = EntryAt(e).FirstVariant;
  }
  TypeItem.Tag = e;
  VariantItem.Tag = v;
}

void TMainForm::SelectFirstExample() {
  const int n = CataloguedCount();
  int e = 1;
  while (e < n && EntryAt(e).ExampleId <= 0) ++e;
  TypeItem.Tag = e;
  VariantItem.Tag = EntryAt(e).FirstVariant;
}

bool TMainForm::HasCarriers() const { return CarrierCount > 0 || CountCarrierGears() > 0; }

void TMainForm::UpdateMenuState() {
  const bool s = SummaryItem.Tag > 0;
  TrackBar->setVisible(TrackBarUsed && !s);
  TypeItem.Action->setEnabled(CatalogueCount > 1);
  MenuItem3D.Action->setEnabled(ModelSequence.Count >= 1);
  CarrierItem.Action->setEnabled(HasCarriers() && !s);
  if (NumberItem.Tag > 0 && GearNamesItem.Tag > 0) GearNamesItem.Tag = 0;
  NumberItem.Action->setEnabled(CountNumberedGears() > 0 && !s);
  const int gears = std::clamp(GearCount, 0, MaxGears);
  const bool named = std::any_of(Gears.begin() + 1, Gears.begin() + 1 + gears,
                                 [](const GearDat& g) { return !g.Name.empty(); });
  GearNamesItem.Action->setEnabled(named && !s);
  SgnRotationItem.Action->setEnabled(!s);
  MainImage->SetShowHint(s);
}

void TMainForm::CarrierItemClick() {
  CarrierItem.Tag = CarrierItem.Tag == 0 ? 1 : 0;
  if (!DrawTimerEnabled()) RedrawMainImage(true, false);
}

void TMainForm::NumberItemClick() {
  NumberItem.Tag = NumberItem.Tag == 0 ? 1 : 0;
  if (NumberItem.Tag > 0 && GearNamesItem.Tag > 0) GearNamesItem.Tag = 0;
  if (!DrawTimerEnabled()) RedrawMainImage(true, false);
}

void TMainForm::GearNamesItemClick() {
  GearNamesItem.Tag = GearNamesItem.Tag == 0 ? 1 : 0;
  if (GearNamesItem.Tag > 0 && NumberItem.Tag > 0) NumberItem.Tag = 0;
  if (!DrawTimerEnabled()) RedrawMainImage(true, false);
}

void TMainForm::SgnRotationItemClick() {
  SpeedFactor = -SpeedFactor;
  AngleStep = -AngleStep;
  if (RebuildOnDirection) TypeItemClick(SgnRotationItem.Action);
}

// [SECTION] Summary grid and picture actions

void TMainForm::SummaryItemClick() {
  if (SummaryItem.Tag <= 0) {
    SummaryItem.Tag = 1;
    DrawSummary(-999, -999);
  }
  SetDrawTimerEnabled(false);
  TrackBar->hide();
}

void TMainForm::SetHintFromModel() {
  const std::string& text = TitleLines[0].empty() ? HintText : TitleLines[0];
  QString hint = ToQString(text);
  hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  MainImage->SetHint(hint);
}

void TMainForm::DrawSummaryBackdrop(Canvas& C) {
  UpdateMenuState();
  // A cell number of the previous collection may lie beyond this one.
  if (HoveredCell > CataloguedCount()) HoveredCell = -1;
  TypeItem.Tag = 0;
  FreshBuild(0, EntryAt(0).FirstVariant);
  DrawGearTrain(C, 0, 0, ClientWidth(), ClientHeight(), true, false);
}

void TMainForm::DrawSummaryCell(Canvas& C, int Entry, const SummaryCellRect& Cell, bool Hit) {
  const TColor background = BackgroundColor;
  BackgroundColor = Hit ? kMarkedCell : kPlainCell;
  if (Hit) HoveredCell = Entry;
  FreshBuild(Entry, EntryAt(Entry).FirstVariant);
  DrawGearTrain(C, Cell.Left, Cell.Top, Cell.Width, Cell.Height, false, false);
  if (Hit) {
    MainImage->CancelHint();
    SetHintFromModel();
  }
  BackgroundColor = background;
  RefreshMainImage();
}

int TMainForm::DrawSummary(int X, int Y) {
  const int selected = TypeItem.Tag;
  const bool full = X < 0;
  const int n = CataloguedCount();
  const SummaryGridSize grid = SummaryGridFor(n);
  int drawn = 0;
  {
    TImageCanvas canvas(*MainImage);
    if (full) DrawSummaryBackdrop(canvas);
    for (int k = 1; k <= n; ++k) {
      TypeItem.Tag = k;
      const SummaryCellRect c = SummaryCell(k, grid, ClientWidth(), ClientHeight());
      const bool hit = PointInCell(X, Y, c.Left, c.Width, c.Top, c.Height);
      const bool wasHit = PointInCell(LastMousePos.x(), LastMousePos.y(), c.Left, c.Width, c.Top, c.Height);
      if (!full && hit == wasHit) continue;
      DrawSummaryCell(canvas, k, c, hit);
      ++drawn;
    }
  }
  LastMousePos = {X, Y};
  TypeItem.Tag = selected;
  FreshBuild(selected, EntryAt(selected).FirstVariant);
  return drawn;
}

void TMainForm::MainImageClick() {
  const bool summary = SummaryItem.Tag > 0;
  // A cell beyond the catalogue counts as no cell.
  const bool cellValid = HoveredCell >= 0 && HoveredCell <= CataloguedCount();
  if (summary && (!cellValid || EntryAt(HoveredCell).ExampleId <= 0)) return;
  if (TrackBar->hasFocus()) MainImage->setFocus();
  if (summary) {
    TypeItem.Tag = HoveredCell;
    VariantItem.Tag = EntryAt(HoveredCell).FirstVariant;
    SummaryItem.Tag = 0;
    FreshBuild(TypeItem.Tag, VariantItem.Tag);
  }
  UpdateMenuState();
  SetDrawTimerEnabled(!DrawTimerEnabled());
}

void TMainForm::MainImageMouseDown(Qt::MouseButton Button, int X, int Y) {
  if (Button == Qt::MiddleButton) MainImageClick();
  if (Button == Qt::RightButton) PopupMenuSaveImage->popup(MainImage->mapToGlobal(QPoint(X, Y)));
}

void TMainForm::MainImageMouseMove(int X, int Y) {
  if (SummaryItem.Tag > 0) DrawSummary(X, Y);
}

// [SECTION] Dialogs, picture export and keys

namespace {

constexpr int kPictureKeyWidth = 400;  // client width at which Shift+Ctrl+J saves, pixels
constexpr int kSmallKeyWidth = 300;    // client (W) or window (G) width of the other keys, pixels

bool FolderExists(const std::string& Folder, std::string_view Name) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(Folder) / Name, error);
}

bool IsFile(const std::string& Path) {
  std::error_code error;
  return std::filesystem::is_regular_file(Path, error);
}

std::string ThreeDigits(int Number) {
  std::string digits = std::to_string(Number);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

QString HintFor(const std::string& Text) {
  QString hint = ToQString(Text);
  hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return hint;
}

}  // namespace

int OpenWithDesktop(const std::string& Path) {
  std::error_code error;
  if (!std::filesystem::exists(Path, error)) return ShellFileNotFound;
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(Path)));
  return opened ? ShellOpened : ShellNoAssociation;
}

QFileDialog& TMainForm::SaveGraphicDialog() {
  if (SaveGraphicDialogPtr == nullptr) SaveGraphicDialogPtr = new QFileDialog(this);
  return *SaveGraphicDialogPtr;
}

void TMainForm::SaveImageClick(QAction* Sender) {
  const std::string title = SelectLanguageText("Grafik speichern unter", "Save graphic as");
  // The picture's own pixels, not the screen.
  const QImage picture = MainImage->Picture().convertToFormat(QImage::Format_RGB888);
  if (Sender == SaveClipBoardItem.Action) {
    ReportPictureFailure(CopyPictureToClipboard(picture), "");
    return;
  }
  const bool bitmap = Sender == SaveBitmapItem.Action;
  if (!bitmap && Sender != SaveJpegItem.Action) return;
  const std::string all = SelectLanguageText("Alle Dateien", "All files") + "  (*.*)|*.*|";
  const std::string filter =
      bitmap ? all + SelectLanguageText("Bitmap-Dateien", "Bitmaps") + "  (*.bmp)|*.bmp"
             : all + SelectLanguageText("JPEG-Dateien", "Jpeg files") + "  (*.jpg, *.jpeg)|*.jpg;*.jpeg";
  QFileDialog& dialog = SaveGraphicDialog();
  SetUpSaveDialog(dialog, title, filter, 2, bitmap ? "bmp" : "jpg");
  const std::string name = RunSaveDialog(dialog);
  if (!ConfirmOverwrite(name)) return;
  const HCopyResult result =
      bitmap ? SavePictureBitmap(picture, name) : SavePictureJpeg(picture, name, JpegQuality);
  ReportPictureFailure(result, name);
}

void TMainForm::keyReleaseEvent(QKeyEvent* Event) {
  // The slider keeps its keys. The window system repeats a held key as release and press pairs,
  // and only the last release ends the press.
  if (!Event->isAutoRepeat() && !TrackBar->hasFocus()) FormKeyUp(Event->key(), Event->modifiers());
  QMainWindow::keyReleaseEvent(Event);
}

void TMainForm::FormKeyUp(int Key, Qt::KeyboardModifiers Shift) {
  const bool vis = !TrackBar->isHidden();
  const bool s = SummaryItem.Tag > 0;
  const bool shift = Shift.testFlag(Qt::ShiftModifier);
  const bool ctrl = Shift.testFlag(Qt::ControlModifier);
  if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown) {
    Tag = Key == Qt::Key_PageUp ? -1 : +1;
    TypeItemClick(this);
    return;
  }
  if (shift && ctrl) {
    switch (Key) {
      case Qt::Key_P: ReportPictureFailure(CopyImageToClipboard(WidgetCapture(*MainImage)), ""); break;
      case Qt::Key_T: SectionView = !SectionView; break;
      case Qt::Key_J: SavePictureKey(s, vis); break;
      case Qt::Key_G: SaveFrameKey(s, vis); break;
      case Qt::Key_W: SaveWolfKey(s, vis); break;
      default: break;
    }
    return;
  }
  if (ctrl && Key == Qt::Key_P) ReportPictureFailure(CopyFormToClipboard(WidgetCapture(*this)), "");
}

void TMainForm::SavePictureKey(bool Summary, bool SliderShown) {
  if (ClientWidth() != kPictureKeyWidth || !ProgramSubfolderExists("Pic")) return;
  if (!Summary) {
    TrackBar->hide();
    RedrawMainImage(false, false);
  }
  const std::string name = PictureFileName("Pic/Tavrix_", "", ".jpg");
  ReportPictureFailure(SaveImageJpeg(WidgetCapture(*MainImage), name), name);
  InfoItemClick();
  if (!Summary) {
    RedrawMainImage(true, false);
    TrackBar->setVisible(SliderShown);
  }
}

void TMainForm::SaveFrameKey(bool Summary, bool SliderShown) {
  if (OuterWidth() != kSmallKeyWidth || !ProgramSubfolderExists("Pic/Gif")) return;
  if (!Summary) {
    TrackBar->hide();
    RedrawMainImage(true, false);
  }
  // The window is read from the screen, which must show the new picture first.
  if (isVisible()) repaint();
  const std::string name = NextFrameFileName("Pic/Gif/Tavrix_", "", ".bmp");
  ReportPictureFailure(SaveFormBitmap(WidgetCapture(*this), name), name);
  if (!Summary) TrackBar->setVisible(SliderShown);
}

void TMainForm::SaveWolfKey(bool Summary, bool SliderShown) {
  if (WolfSymbolCount <= 0 || ClientWidth() != kSmallKeyWidth || !ProgramSubfolderExists("Pic")) return;
  TrackBar->hide();
  RedrawMainImage(false, true);
  const std::string name = PictureFileName("Pic/Wolf_", "", ".jpg");
  ReportPictureFailure(SaveImageJpeg(WidgetCapture(*MainImage), name), name);
  InfoItemClick();
  RedrawMainImage(true, false);
  if (!Summary) TrackBar->setVisible(SliderShown);
}

std::string TMainForm::PictureFileName(std::string_view Prefix, std::string_view Infix,
                                       std::string_view Extension) const {
  std::string body = "Sum";
  if (SummaryItem.Tag <= 0) {
    const CatalogueEntry entry = EntryAt(TypeItem.Tag);
    body = "Var" + std::to_string(TypeItem.Tag);
    if (entry.LastVariant > entry.FirstVariant)
      body += static_cast<char>('a' + VariantItem.Tag - entry.FirstVariant);
    if (CarriersOnRequest && CarrierItem.Tag == 0) body += '_';
  }
  return Setup.ProgramFolder + "/" + std::string(Prefix) + body + std::string(Infix) + std::string(Extension);
}

std::string TMainForm::NextFrameFileName(std::string_view Prefix, std::string_view Infix,
                                         std::string_view Extension) const {
  std::string name;
  for (int i = 0; i < FrameFileCount; ++i) {
    name = Setup.ProgramFolder + "/" + std::string(Prefix) + ThreeDigits(i) + std::string(Infix) +
           std::string(Extension);
    if (!IsFile(name)) break;
  }
  return name;
}

bool TMainForm::ProgramSubfolderExists(std::string_view Subfolder) const {
  return FolderExists(Setup.ProgramFolder, Subfolder);
}

int TMainForm::OuterWidth() const { return ClientWidth() + FrameSize().width(); }

void TMainForm::OpenProgramFile(const std::string& FileName) {
  const std::string name = TrimBlanks(FileName);
  const int result = ShellOpen(Setup.ProgramFolder + "/" + name);
  const std::string cannot = "Datei " + name + " kann nicht geöffnet werden.\r";
  std::string text;
  if (result == ShellFileNotFound)
    text = cannot + "Sie exisiert nicht im Programmverzeichnis:\r" + Setup.ProgramFolder;
  if (result == ShellNoAssociation)
    text = cannot + "Es ist keine Anwendung für die Dateierweiterung\r*.PDF (Acrobat Reader) installiert!";
  if (!text.empty()) ShowMessageDialog("Tavrix", text, TMsgDlgType::mtInformation, mbOK, {"OK"}, 0, 0, -1, -1);
}

void TMainForm::OpenPDFItemClick() {
  const std::string found = FindFileAnyCase(Setup.ProgramFolder, kPdfFileName);
  OpenProgramFile(found.empty() ? std::string(kPdfFileName) : std::filesystem::path(found).filename().string());
}

void TMainForm::HelpItemClick() {
  if (ShiftHeld()) AutoHelp = !AutoHelp;
  RequestContextHelp(HelpContext());
}

void TMainForm::InfoItemClick() {
  // Made at its first use, as a child of this window: most starts never show it.
  if (AboutBox == nullptr) AboutBox = new TAboutBox(*this);
  TImageControl& picture = *AboutBox->ImageTavrix;
  const bool gradient = GradientBackground;
  GradientBackground = false;
  {
    TImageCanvas canvas(picture);
    DrawGearTrain(canvas, 0, 0, picture.width(), picture.height(), false, false);
  }
  GradientBackground = gradient;
  picture.update();
  picture.SetHint(HintFor(HintText));
  picture.SetShowHint(!HintText.empty());
  RunModal(*AboutBox);
}

void TMainForm::Place3DWindow(TFormOpenGL& Window) {
  Window.SetClientSize(ClientWidth(), ClientHeight());
  Window.AlignToForm(*this);
}

void TMainForm::MenuItem3DClick() {
  if (FormOpenGL == nullptr && Make3DWindow) {
    Make3DWindow();
    if (FormOpenGL != nullptr && Shown) Place3DWindow(*FormOpenGL);
  }
  if (FormOpenGL == nullptr) return;
  TFormOpenGL& window = *FormOpenGL;
  window.Tag = ModelId[SlotA] > 0 ? ModelId[SlotA] : FindModelForExample(EntryAt(TypeItem.Tag).ExampleId);
  window.SetHelpContext(ModelSequence.HelpContext[1]);
  const int count = std::clamp(ModelSequence.Count, 0, MaxSequenceEntries);
  for (int k = 1; k <= count; ++k)
    if (ModelSequence.ModelId[k] == window.Tag) window.SetHelpContext(ModelSequence.HelpContext[k]);
  window.SetLanguage(Language);
  window.HelpFollow = AutoHelp;
  window.LastHelpContext = -1;
  const bool running = DrawTimerEnabled();
  SetDrawTimerEnabled(false);
  window.ResetView();
  window.SetDrawTimerEnabled(true);
  window.ShowModal();
  AutoHelp = window.HelpFollow;
  if (AutoHelp) {
    ShownHelpContext = HelpContext();
    RequestContextHelp(HelpContext());
  }
  SetDrawTimerEnabled(running);
}

// [SECTION] MainFormPort

int TMainForm::TrackBarMin() const { return TrackBar->minimum(); }
int TMainForm::TrackBarMax() const { return TrackBar->maximum(); }
int TMainForm::TrackBarPosition() const { return TrackBar->value(); }
int TMainForm::TrackBarTag() const { return TrackBar->Tag; }

// The slider's own rules keep the range whole and the position in it, as the port asks.
void TMainForm::SetTrackBarMin(int Value) {
  const QSignalBlocker quiet(TrackBar);
  TrackBar->setMinimum(Value);
}

void TMainForm::SetTrackBarMax(int Value) {
  const QSignalBlocker quiet(TrackBar);
  TrackBar->setMaximum(Value);
}

void TMainForm::SetTrackBarPosition(int Value) {
  const QSignalBlocker quiet(TrackBar);
  TrackBar->setValue(Value);
}

void TMainForm::SetTrackBarTag(int Value) { TrackBar->Tag = Value; }

// The window's help context is the widget's, where context requests look for it.
int TMainForm::HelpContext() const { return WidgetHelpContext(*this); }
void TMainForm::SetHelpContext(int Value) { SetWidgetHelpContext(*this, Value); }

TMenuItem& TMainForm::ItemFor(MenuItem Item) {
  return const_cast<TMenuItem&>(static_cast<const TMainForm*>(this)->ItemFor(Item));
}

const TMenuItem& TMainForm::ItemFor(MenuItem Item) const {
  switch (Item) {
    case MenuItem::SummaryItem: return SummaryItem;
    case MenuItem::TypeItem: return TypeItem;
    case MenuItem::VariantItem: return VariantItem;
    case MenuItem::CarrierItem: return CarrierItem;
    case MenuItem::NumberItem: return NumberItem;
    case MenuItem::GearNamesItem: return GearNamesItem;
  }
  return SummaryItem;
}

int TMainForm::ItemTag(MenuItem Item) const { return ItemFor(Item).Tag; }
void TMainForm::SetItemTag(MenuItem Item, int Value) { ItemFor(Item).Tag = Value; }

void TMainForm::RefreshMainImage() { MainImage->update(); }

bool TMainForm::DrawTimerEnabled() const { return DrawTimer.isActive() || DrawTimerWaits; }

void TMainForm::SetDrawTimerEnabled(bool Value) {
  if (!Value) {
    DrawTimerWaits = false;
    DrawTimer.stop();
    return;
  }
  // Switching on a running timer must not restart its interval.
  if (DrawTimer.isActive()) return;
  // A tick before the first frame would draw a picture nobody sees.
  if (isVisible() && !MainImage->Painted())
    DrawTimerWaits = true;
  else
    DrawTimer.start();
}

bool TMainForm::HasMainHelpSystem() const { return MainHelpSystem != nullptr; }

// Only builds ask here: their help waits until the build is over and the event loop runs again.
void TMainForm::ApplicationHelpContext(int Context) { DeferContextHelp(Context, this); }

std::string TMainForm::ApplicationHelpFile() const { return HelpFile; }
void TMainForm::SetApplicationHelpFile(const std::string& Value) { HelpFile = Value; }

}  // namespace tavrix
