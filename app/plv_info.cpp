// The About box and its gradient fill.
#include "app/plv_info.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "dialogs/MessageDialog.h"
#include "app/plv_main.h"
#include "foundation/Numeric.h"
#include "foundation/jvCanv.h"
#include "foundation/jvColor.h"
#include "foundation/jvHCopy.h"
#include "model/plv_var.h"
#include "platform/WidgetCapture.h"

namespace tavrix {

// Builds the About box, refreshes its texts when the program shows it and centres it over the main
// window when it becomes active. The constructor creates the child widgets before it paints the
// gradient into the background picture among them. Clicks open message dialogs, and key releases
// with Ctrl copy or save pictures of the box, its small picture or the main window. The
// information dialog reads its text back from the labels, so they must have been filled by a show
// first. The global Language decides between the German and English texts.
TAboutBox* AboutBox = nullptr;

namespace {

constexpr TColor kSilver = 0xC0C0C0;
constexpr int kTitleHeight = 20;  // font height of the name, pixels
constexpr int kTextHeight = 13;   // font height of the other texts, pixels

// The lines are broken by hand, with hyphens where a word is split; an empty entry becomes a blank
// line. A change in the number of lines must also go into the assertion below.
constexpr auto kInstructionsGerman = std::to_array<std::string_view>({
    "Im 2D-Grafikfenster kann durch einen Klick mit der linken oder der",
    "mittleren Maustaste die Animation angehalten, und durch einen er-",
    "neuten Klick fortgesetzt werden.",
    "",
    "Mit der rechten Maustaste kann ein Menü zum Speichern der Grafik",
    "aufgerufen werden.",
    "",
    "Befindet sich die Datei \"Tavrix.chm\" im Programmverzeichnis, ist die",
    "automatische Anzeige einer kontextbezogenen Information zu jeder",
    "Grafik möglich. Diese automatische Anzeige kann durch den Klick auf",
    "<Info> im Hauptmenü bei gleichzeitig gedrückter <Shift>-Taste ein-",
    "und ausgeschaltet werden.",
});
static_assert(kInstructionsGerman.size() == 12);

constexpr auto kInstructionsEnglish = std::to_array<std::string_view>({
    "A click with the left or middle mouse button in the 2d-graphic start",
    "or stop the animation.",
    "",
    "The right mouse button activate a popup menu to save the graphic.",
    "",
    "An information page about each graphic is available (in german only),",
    "if the file \"tavrix.chm\" is in the program directory. The information",
    "page can change automatically with the graphic: Use <shift> and click",
    "at <info> in the main menu to activate or deactivate the automatic",
    "change.",
});
static_assert(kInstructionsEnglish.size() == 10);

constexpr std::string_view kRightsGerman = "© Tavrix-Projekt. Alle Rechte vorbehalten.\n"
                                           "Frei für Lehre und Studium.";
constexpr std::string_view kRightsEnglish = "© The Tavrix project. All rights reserved.\n"
                                            "Free for teaching and study.";
constexpr std::string_view kInformationNote =
    "Tavrix ist ein Lehrprogramm: Es zeigt in bewegten Bildern, wie sich\r"
    "die Glieder von Planetengetrieben und verwandten Mechanismen drehen.";
constexpr std::string_view kPictureNote =
    "Das kleine Bild zeigt das Beispiel, das im Hauptfenster\r"
    "gerade gewählt ist, ohne Titel und mit einfarbigem Hintergrund.";

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// TColor holds red in its lowest byte and blue in its third, the reverse of the usual RRGGBB:
// 0x0000FF gives pure red. Higher bits are ignored.
QColor ToQColor(TColor Color) { return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF); }

// Without every character up to the blank at either end, as the platform's trim does.
std::string Trimmed(const QString& Text) {
  // The trim works on UTF-8 bytes. Its casts to unsigned char matter where char is signed: the
  // first byte of "©", 0xC2, would otherwise be negative, count as a blank and be cut off.
  const std::string text = Text.toStdString();
  // The text kept is the half-open range from first to last; for a text of blanks alone the two
  // meet and the result is empty.
  std::size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

QFont BoxFont(int PixelHeight, bool Bold) {
  QFont font(QImageCanvas::FamilyFor("MS Sans Serif"));
  font.setPixelSize(PixelHeight);
  font.setBold(Bold);
  return font;
}

// Returns the label it was given, so that creating and styling fit in one expression. Position and
// font are fixed here; the size is left to whoever sets the text.
QLabel* MakeLabel(QLabel* Label, int X, int Y, int PixelHeight, bool Bold, TColor Color) {
  Label->move(X, Y);
  Label->setFont(BoxFont(PixelHeight, Bold));
  // Texts are shown literally, even if they contain something that looks like markup.
  Label->setTextFormat(Qt::PlainText);
  QPalette palette = Label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(Color));
  Label->setPalette(palette);
  return Label;
}

void SetLabelText(QLabel& Label, std::string_view Text) {
  Label.setText(ToQString(Text));
  // No layout manages the labels, so without this a longer text, say after a change of language,
  // would be cut off at the old size.
  Label.adjustSize();
}

// The OK button's glyph: a green tick.
QIcon TickGlyph() {
  QPixmap pixmap(16, 16);
  // A new pixmap has undefined contents; it must be cleared before only part of it is painted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
  return QIcon(pixmap);
}

// The instructions button's glyph: a question mark in a blue disc.
QIcon QuestionGlyph() {
  QPixmap pixmap(18, 18);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 204));
  painter.drawEllipse(QRectF(1, 1, 16, 16));
  painter.setPen(Qt::white);
  painter.setFont(BoxFont(13, true));
  painter.drawText(QRectF(1, 1, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  return QIcon(pixmap);
}

void ShowInformation(QWidget& Owner, std::string_view Caption, const std::string& Text,
                     const std::vector<std::string>& Captions) {
  ShowMessageDialog(Caption, Text, TMsgDlgType::mtInformation, mbOK, Captions, 0, 0, -1, -1, &Owner);
}

}  // namespace

void TClickLabel::mouseReleaseEvent(QMouseEvent* Event) {
  QLabel::mouseReleaseEvent(Event);
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) && OnClick) OnClick();
}

void FillGradientBands(Canvas& C, int Width, int Height, TColor TopColor, TColor BottomColor) {
  // At least two bands, so that the n - 1 passed to BlendColor is never zero.
  const int n = Height < 2 ? 2 : Height;
  // From a Height of 2 up this is 1: 165 gives 165 bands, the last starting at row 164. A Height
  // of 1 gives n = 2 and h = 0, so both bands start at row 0.
  const int h = Height / n;
  C.Pen.Style = TPenStyle::psClear;
  C.Pen.Width = 0;
  C.Brush.Style = TBrushStyle::bsSolid;
  for (int e = 0; e < n; ++e) {
    C.Pen.Color = C.Brush.Color = BlendColor(e, n - 1, TopColor, BottomColor);
    CanvFillRect(C, TRect{0, h * e, Width, h * e + h + 1});
  }
}

// Dividing by 2.0 keeps the half pixel until the final truncation, which matters when the box is
// the larger one: a frame at x 100, 400 wide, and a box 433 wide give 100 - 16.5 = 83.5, so 83,
// where integer division would give 84.
QPoint AboutBoxPosition(const QRect& MainFrame, int ClientTop, int ClientHeight, QSize BoxFrame) {
  const int left = TruncInt(MainFrame.x() + (MainFrame.width() - BoxFrame.width()) / 2.0);
  const int top = TruncInt(ClientTop + (ClientHeight - BoxFrame.height()) / 2.0);
  return {std::max(left, 0), std::max(top, 0)};
}

std::string OperatingInstructions() {
  // Any value other than "en" selects German.
  const bool english = Language == "en";
  const auto lines = english ? std::span<const std::string_view>(kInstructionsEnglish)
                             : std::span<const std::string_view>(kInstructionsGerman);
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Separators go between lines only, so the text does not end in a carriage return.
    if (k > 0) text += '\r';
    text += lines[k];
  }
  return text;
}

// [SECTION] Creation

TAboutBox::TAboutBox(TMainForm& MainWindow)
    : QDialog(&MainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Main(MainWindow) {
  // The click callbacks carry no modifier keys, so the keyboard is queried at the moment of the
  // click.
  CtrlHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
  // Modal to the main window only, so that a help window opened meanwhile stays usable.
  setWindowModality(Qt::WindowModal);
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(AboutClientWidth, AboutClientHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(kSilver));
  setPalette(palette);
  // This must come before FormCreate, which paints into Image_Info.
  CreateComponents();
  FormCreate();
}

void TAboutBox::CreateComponents() {
  // Siblings created later lie on top, so the background comes first and the shadow label before
  // the name it sits behind. All are children of the box, which deletes them.
  Image_Info = new TImageControl(this);
  Image_Info->SetPictureSize(AboutClientWidth, AboutClientHeight);
  // Two pixels right of and below the black name, which makes it look like a shadow.
  LabelProgramNameShadow = MakeLabel(new QLabel(QStringLiteral("Tavrix"), this), 141, 12, kTitleHeight, true, 0);
  ImageTavrix = new TImageControl(this);
  ImageTavrix->SetPictureSize(AboutPictureSize, AboutPictureSize);
  ImageTavrix->move(10, 10);
  ImageTavrix->OnClick = [this] { ImageTavrixClick(); };
  LabelProgramName = MakeLabel(new QLabel(QStringLiteral("Tavrix"), this), 139, 10, kTitleHeight, true, 0);
  LabelContent = MakeLabel(new QLabel(this), 150, 39, kTextHeight, false, 0);
  Bevel_Line = new QFrame(this);
  Bevel_Line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel_Line->setGeometry(148, 124, 278, 2);
  LabelVersion = MakeLabel(new QLabel(this), 175, 59, kTextHeight, false, 0);
  LabelCopyright = new TClickLabel(this);
  MakeLabel(LabelCopyright, 150, 82, kTextHeight, false, 0xFFFFFF);
  LabelCopyright->setWordWrap(true);
  // 433 - 150 - 4 = 279 pixels: the notice wraps four pixels before the right edge, and adjustSize
  // then only changes its height.
  LabelCopyright->setFixedWidth(AboutClientWidth - 150 - 4);
  LabelCopyright->setCursor(Qt::WhatsThisCursor);
  LabelCopyright->OnClick = [this] { LabelCopyrightClick(); };
  LabelEmail = MakeLabel(new QLabel(this), 150, 136, kTextHeight, false, 0);
  // These two have their text already and never pass through SetLabelText, so they are sized here.
  for (QLabel* label : {LabelProgramNameShadow, LabelProgramName}) label->adjustSize();

  OKButton = new QPushButton(TickGlyph(), QStringLiteral(" &OK "), this);
  OKButton->setFont(BoxFont(kTextHeight, true));
  OKButton->setGeometry(370, 135, 60, 26);
  OKButton->setDefault(true);
  QObject::connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  ShortHelpBtn = new QPushButton(QuestionGlyph(), QString(), this);
  ShortHelpBtn->setGeometry(339, 135, 26, 26);
  // Otherwise this button would become the default while focused, and Enter would open the
  // instructions instead of closing the box.
  ShortHelpBtn->setAutoDefault(false);
  QObject::connect(ShortHelpBtn, &QPushButton::clicked, this, [this] { ShortHelpBtnClick(); });
}

void TAboutBox::FormCreate() {
  setWindowIcon(QApplication::windowIcon());
  TImageCanvas canvas(*Image_Info);
  FillGradientBands(canvas, Image_Info->width() + 1, Image_Info->height() + 1,
                    MidColor(0xFFFFFF, kSilver), MidColor(kSilver, 0x808080));
}

// [SECTION] Activation and show

void TAboutBox::changeEvent(QEvent* Event) {
  QDialog::changeEvent(Event);
  // The event comes for losing activation as well as gaining it; only gaining it moves the box.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TAboutBox::FormActivate() {
  // Vertical centring starts at the top of the picture, not of the window frame; horizontal
  // centring uses the whole frame.
  const int clientTop = Main.MainImage->mapToGlobal(QPoint(0, 0)).y();
  move(AboutBoxPosition(Main.frameGeometry(), clientTop, Main.ClientHeight(), frameGeometry().size()));
}

void TAboutBox::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window, and need no new texts.
  if (!Event->spontaneous()) FormShow();
}

// The texts are set here rather than in the constructor because the box is reused and the language
// may have changed since the last show. The shadow label, created black, also gets its grey here.
void TAboutBox::FormShow() {
  QPalette palette = LabelProgramNameShadow->palette();
  palette.setColor(QPalette::WindowText, ToQColor(MidColor(kSilver, 0x808080)));
  LabelProgramNameShadow->setPalette(palette);
  SetLabelText(*LabelContent, SelectLanguageText(SubtitleGerman, SubtitleEnglish));
  SetLabelText(*LabelVersion, SelectLanguageText("Version", "Version") + " " + VersionText);
  SetLabelText(*LabelEmail, SelectLanguageText("E-Mail", "E-mail") + ":  " + std::string(ContactAddress));
  SetLabelText(*LabelCopyright, SelectLanguageText(kRightsGerman, kRightsEnglish));
}

// [SECTION] Buttons, labels, picture

void TAboutBox::OKButtonClick() { done(mrOk); }

void TAboutBox::ShortHelpBtnClick() {
  ShowInformation(*this, SelectLanguageText("Informationen zur Bedienung", "Operating instructions"),
                  OperatingInstructions(), {"OK"});
}

// Takes the texts as the labels show them, so it follows the language of the last FormShow.
// Paragraphs are separated by two carriage returns; line breaks inside the rights notice stay as
// they are.
std::string TAboutBox::InformationText() const {
  return Trimmed(LabelProgramName->text()) + "  -  " + Trimmed(LabelContent->text()) + "\r\r" +
         Trimmed(LabelVersion->text()) + "\r\r" + Trimmed(LabelCopyright->text()) + "\r\r" +
         Trimmed(LabelEmail->text()) + "\r\r" + std::string(kInformationNote);
}

void TAboutBox::LabelCopyrightClick() { ShowInformation(*this, "Info", InformationText(), {"OK"}); }

void TAboutBox::ImageTavrixClick() {
  // A plain click does nothing; the note exists in German only.
  if (!CtrlHeld() || Language != "de") return;
  ShowInformation(*this, "", std::string(kPictureNote), {""});
}

// [SECTION] Keys

void TAboutBox::keyReleaseEvent(QKeyEvent* Event) {
  // The window system repeats a held key as release and press pairs; one release per press.
  if (!Event->isAutoRepeat()) FormKeyUp(Event->key(), Event->modifiers());
  // The base class still receives every release, repeats included.
  QDialog::keyReleaseEvent(Event);
}

// Shift holds the modifiers at the moment the key is released, so letting go of Ctrl before the
// letter does nothing.
void TAboutBox::FormKeyUp(int Key, Qt::KeyboardModifiers Shift) {
  const bool ctrl = Shift.testFlag(Qt::ControlModifier);
  if (!ctrl) return;
  if (Shift.testFlag(Qt::ShiftModifier)) {
    if (Key == Qt::Key_P) ReportPictureFailure(CopyImageToClipboard(WidgetCapture(*ImageTavrix)), "", this);
    // The file goes into an existing Pic folder; without one the key has no effect and no message
    // appears.
    if (Key == Qt::Key_J && Main.ProgramSubfolderExists("Pic")) {
      const std::string name = Main.PictureFileName("Pic/newTavrix_", "_", ".jpg");
      ReportPictureFailure(SaveImageJpeg(WidgetCapture(*ImageTavrix), name), name, this);
    }
    // Ends the Shift combinations here, so that Ctrl+Shift+P copies the small picture without the
    // box then replacing it on the clipboard.
    return;
  }
  if (Key == Qt::Key_P) ReportPictureFailure(CopyFormToClipboard(WidgetCapture(*this)), "", this);
  // Captures the main window, although the key was pressed in the box.
  if (Key == Qt::Key_M) ReportPictureFailure(CopyFormToClipboard(WidgetCapture(Main)), "", this);
}

}  // namespace tavrix
