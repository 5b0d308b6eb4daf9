// The message dialog, the overwrite question, picture failure reports and the save dialog set-up.
#include "dialogs/MessageDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <span>
#include <system_error>

#include "help/HelpRouting.h"
#include "foundation/Numeric.h"
#include "model/MainFormPort.h"
#include "model/plv_var.h"

namespace tavrix {

ModalRunner ModalRunHook;

namespace {

// Whether the modal Dialog holds up Window: a window-modal one the windows it belongs to, an
// application-modal one every window but its own.
bool HoldsUp(const QWidget& Dialog, const QWindow* Window) {
  const QWindow* own = Dialog.windowHandle();
  if (Window == nullptr || own == nullptr || Window == own) return false;
  if (Dialog.windowModality() == Qt::ApplicationModal) return !own->isAncestorOf(Window);
  return Window->isAncestorOf(own);
}

}  // namespace

int RunModal(QDialog& Dialog) {
  if (ModalRunHook) return ModalRunHook(Dialog);
  // X11 lets the window manager give the focus to a window the dialog holds up (at a click on
  // it), where the keys go lost; the dialog takes it back, as a modal dialog keeps it elsewhere.
  const QMetaObject::Connection keepFocus =
      QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &Dialog, [&Dialog](QWindow* Focus) {
        if (QApplication::activeModalWidget() != &Dialog || !HoldsUp(Dialog, Focus)) return;
        Dialog.raise();
        Dialog.activateWindow();
      });
  const int result = Dialog.exec();
  QObject::disconnect(keepFocus);
  return result;
}

namespace {

constexpr int kIconSize = 32;  // pixels
constexpr int kDialogFramePx = 120;  // a message dialog's width besides its icon and text: margins, spacing, frame

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The dialogs take carriage returns for line breaks, a CR LF pair as one.
QString WithLineBreaks(std::string_view Text) {
  QString text = ToQString(Text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QWidget* MainWindowWidget() { return dynamic_cast<QWidget*>(MainForm); }

// Breaks each line of Text wider than Width, as a long path is, into lines that fit: after its last
// '/' or '-' that fits where one does in the line's second half, else where the width ends; the
// line's indent starts each of its parts. Other lines stay as they are.
QString FittedLines(const QString& Text, const QFontMetrics& Metrics, int Width) {
  QStringList lines;
  for (QString line : Text.split(QLatin1Char('\n'))) {
    qsizetype lead = 0;
    while (lead < line.size() && line[lead] == QLatin1Char(' ')) ++lead;
    const QString indent = line.left(lead);
    while (Metrics.horizontalAdvance(line) > Width && line.size() > indent.size() + 1) {
      // The longest start that fits, by halves: a path may be thousands of characters long.
      qsizetype fit = indent.size() + 1, over = line.size();
      while (over - fit > 1) {
        const qsizetype middle = (fit + over) / 2;
        (Metrics.horizontalAdvance(line.left(middle)) <= Width ? fit : over) = middle;
      }
      if (line[fit - 1].isHighSurrogate()) fit += fit > indent.size() + 1 ? -1 : 1;
      qsizetype cut = fit;
      for (qsizetype k = fit; k > (indent.size() + fit) / 2; --k)
        if (line[k - 1] == QLatin1Char('/') || line[k - 1] == QLatin1Char('-')) {
          cut = k;
          break;
        }
      lines << line.left(cut);
      line = indent + line.mid(cut);
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

const MsgDlgButtonDat* RowOf(int ModalResult) {
  for (const MsgDlgButtonDat& row : MsgDlgButtonTable)
    if (row.ModalResult == ModalResult) return &row;
  return nullptr;
}

// The picture of IconMode: the application's icon (0, and 1, the icon resource it is loaded
// from), else the type's standard icon; none for a custom dialog.
QPixmap IconPicture(int IconMode, TMsgDlgType DialogType) {
  if (IconMode == 0 || IconMode == 1) return QApplication::windowIcon().pixmap(kIconSize, kIconSize);
  QStyle::StandardPixmap kind = QStyle::SP_MessageBoxInformation;
  switch (DialogType) {
    case TMsgDlgType::mtWarning: kind = QStyle::SP_MessageBoxWarning; break;
    case TMsgDlgType::mtError: kind = QStyle::SP_MessageBoxCritical; break;
    case TMsgDlgType::mtInformation: kind = QStyle::SP_MessageBoxInformation; break;
    case TMsgDlgType::mtConfirmation: kind = QStyle::SP_MessageBoxQuestion; break;
    case TMsgDlgType::mtCustom: return {};
  }
  return QApplication::style()->standardIcon(kind).pixmap(kIconSize, kIconSize);
}

QString DialogCaption(std::string_view Caption, TMsgDlgType DialogType) {
  if (!Caption.empty()) return QLatin1Char(' ') + ToQString(Caption);
  if (DialogType == TMsgDlgType::mtCustom) return QApplication::applicationName();
  return ToQString(DialogTypeCaption(DialogType));
}

bool CaptionsGiven(const std::vector<std::string>& ButtonCaptions) {
  return !ButtonCaptions.empty() && !ButtonCaptions.front().empty();
}

bool NamesHelp(const QString& Caption) {
  return Caption.contains(QLatin1String("Help")) || Caption.contains(QLatin1String("Hilfe"));
}

std::string_view TrimTrailingBlanks(std::string_view Text) {
  const auto last = Text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : Text.substr(0, last + 1);
}

std::vector<std::string_view> SplitAt(std::string_view Text, char Separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = Text.find(Separator); at != std::string_view::npos; at = Text.find(Separator, start)) {
    parts.push_back(Text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(Text.substr(start));
  return parts;
}

bool IsExistingFile(const std::string& FileName) {
  std::error_code error;
  const std::filesystem::path path(FileName);
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

}  // namespace

std::string_view DialogTypeCaption(TMsgDlgType DialogType) {
  switch (DialogType) {
    case TMsgDlgType::mtWarning: return "Warnung";
    case TMsgDlgType::mtError: return "Fehler";
    case TMsgDlgType::mtInformation: return "Informationen";
    case TMsgDlgType::mtConfirmation: return "Bestätigung";
    case TMsgDlgType::mtCustom: break;
  }
  return {};
}

std::string AutomaticButtonCaption(int ModalResult) {
  const MsgDlgButtonDat* row = RowOf(ModalResult);
  if (row == nullptr) return {};
  return "&" + SelectLanguageText(row->German, row->English);
}

QPoint CentredOn(const QRect& MainFrame, QSize Frame) {
  return {RoundInt(MainFrame.x() + (MainFrame.width() - Frame.width()) / 2.0),
          RoundInt(MainFrame.y() + (MainFrame.height() - Frame.height()) / 2.0)};
}

// [SECTION] TMessageForm

TMessageForm::TMessageForm(std::string_view Caption, std::string_view Message,
                           TMsgDlgType DialogType, TMsgDlgButtons Buttons,
                           const std::vector<std::string>& ButtonCaptions, int HelpTopic,
                           int IconMode, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Topic(HelpTopic) {
  // Modal to the window that asked only, so that a help window opened meanwhile stays usable.
  setWindowModality(Parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  setWindowTitle(DialogCaption(Caption, DialogType));
  SetWidgetHelpContext(*this, HelpTopic);

  IconLabel = new QLabel(this);
  const QPixmap icon = IconPicture(IconMode, DialogType);
  IconLabel->setPixmap(icon);
  IconLabel->setVisible(!icon.isNull());
  IconLabel->setAlignment(Qt::AlignTop);
  MessageLabel = new QLabel(this);
  // Texts such as "<Shift>" are words, not markup.
  MessageLabel->setTextFormat(Qt::PlainText);
  // No line wider than the screen leaves for it: a long path would run off the screen unread.
  const QScreen* screen = Parent != nullptr ? Parent->screen() : QGuiApplication::primaryScreen();
  const int room = screen != nullptr ? screen->availableGeometry().width() - kIconSize - kDialogFramePx : 0;
  MessageLabel->setText(room > 0 ? FittedLines(WithLineBreaks(Message), MessageLabel->fontMetrics(), room)
                                 : WithLineBreaks(Message));

  auto* textRow = new QHBoxLayout;
  textRow->setSpacing(16);
  textRow->addWidget(IconLabel);
  textRow->addWidget(MessageLabel, 1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(textRow);
  layout->addSpacing(8);
  layout->addLayout(buttonRow);

  const bool given = CaptionsGiven(ButtonCaptions);
  for (const MsgDlgButtonDat& row : MsgDlgButtonTable) {
    if ((Buttons & row.Bit) == 0) continue;
    const std::size_t k = ButtonList.size();
    // The platform's own caption, kept by a button beyond the given captions.
    QString caption = ToQString("&" + std::string(row.German));
    if (given && k < ButtonCaptions.size()) caption = ToQString(ButtonCaptions[k]);
    if (!given) {
      caption = ToQString(AutomaticButtonCaption(row.ModalResult));
      if (NamesHelp(caption)) caption = ToQString(AutomaticButtonCaption(mrNone));
    }
    AddButton(row, caption);
    buttonRow->addWidget(ButtonList.back());
  }
  buttonRow->addStretch(1);

  // The default button: OK, else Yes, else Retry.
  for (const int result : {mrOk, mrYes, mrRetry}) {
    const auto at = std::find(Results.begin(), Results.end(), result);
    if (at == Results.end()) continue;
    QPushButton* button = ButtonList[static_cast<std::size_t>(at - Results.begin())];
    button->setDefault(true);
    button->setFocus();
    break;
  }
}

void TMessageForm::AddButton(const MsgDlgButtonDat& Row, const QString& Caption) {
  auto* button = new QPushButton(Caption, this);
  button->setAutoDefault(false);
  button->setMinimumWidth(75);
  ButtonList.push_back(button);
  Results.push_back(Row.ModalResult);
  if (Row.Bit == mbHelp) {
    // Help shows the dialog's topic and leaves the dialog open.
    QObject::connect(button, &QPushButton::clicked, this, [this] {
      if (Topic != 0) RequestContextHelp(Topic);
    });
    return;
  }
  QObject::connect(button, &QPushButton::clicked, this, [this, result = Row.ModalResult] { done(result); });
}

void TMessageForm::reject() {
  for (const int result : {mrCancel, mrNo, mrOk})
    for (std::size_t k = 0; k < ButtonList.size(); ++k)
      if (Results[k] == result) {
        ButtonList[k]->click();
        return;
      }
}

// [SECTION] Dialog routines

int ShowMessageDialog(std::string_view Caption, std::string_view Message, TMsgDlgType DialogType,
                      TMsgDlgButtons Buttons, const std::vector<std::string>& ButtonCaptions,
                      int HelpTopic, int IconMode, int X, int Y, QWidget* Owner) {
  // The window that asks owns the dialog: the dialog holds up only that window (and the windows
  // it belongs to) and comes up over it.
  QWidget* owner = Owner != nullptr ? Owner->window() : MainWindowWidget();
  TMessageForm dialog(Caption, Message, DialogType, Buttons, ButtonCaptions, HelpTopic, IconMode, owner);
  dialog.adjustSize();
  dialog.move(X, Y);
  if ((X < 0 || Y < 0) && owner != nullptr) {
    const QRect frame = owner->frameGeometry();
    // The dialog's frame is not known before it is shown; it is taken to be the owner's.
    const QSize decoration = frame.size() - owner->size();
    dialog.move(CentredOn(frame, dialog.size() + decoration));
  }
  const int result = RunModal(dialog);
  // Not every window system gives the focus back (without a window manager none does): the
  // window that asked takes it, so that its keys work again. A window another dialog holds up
  // passes it on to that dialog.
  if (owner != nullptr && owner->isVisible()) owner->activateWindow();
  return result;
}

bool ConfirmOverwrite(const std::string& FileName, QWidget* Owner) {
  if (FileName.empty()) return false;
  if (!IsExistingFile(FileName)) return true;
  const std::string german = "Soll die Datei\r\r  " + FileName + "  \r\rüberschrieben werden?";
  const std::string english = "Please confirm that the file\r\r" + FileName + "\r\rwill be overwritten?";
  const std::vector<std::string> captions =
      Language == "en" ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"Ja", "Nein"};
  return ShowMessageDialog("", SelectLanguageText(german, english), TMsgDlgType::mtConfirmation,
                           mbYes | mbNo, captions, 0, 0, -1, -1, Owner) == mrYes;
}

namespace {

// A picture failure's reason, told in each language.
struct ErrnoReason {
  int Errno;                 // the system's error number
  std::string_view German;
  std::string_view English;
};

constexpr ErrnoReason kErrnoReasons[] = {
    {ENOSPC,       "Auf dem Datenträger ist nicht genug Platz.",      "There is not enough space on the disk."},
    {EDQUOT,       "Auf dem Datenträger ist nicht genug Platz.",      "There is not enough space on the disk."},
    {EACCES,       "Zugriff verweigert.",                             "Access denied."},
    {EPERM,        "Zugriff verweigert.",                             "Access denied."},
    {ENOENT,       "Der Ordner existiert nicht.",                     "The folder does not exist."},
    {ENOTDIR,      "Der Ordner existiert nicht.",                     "The folder does not exist."},
    {EROFS,        "Das Dateisystem ist schreibgeschützt.",           "The file system is read-only."},
    {EISDIR,       "Das Ziel ist ein Ordner.",                        "The target is a folder."},
    {ELOOP,        "Zu viele symbolische Verknüpfungen.",             "Too many symbolic links."},
    {ENAMETOOLONG, "Der Name ist zu lang.",                           "The name is too long."},
    {ENXIO,        "Das Gerät ist nicht erreichbar.",                 "The device cannot be reached."},
    {EFBIG,        "Die Datei wäre zu groß.",                         "The file would be too large."},
    {EIO,          "Beim Schreiben auf den Datenträger ist ein Fehler aufgetreten.",
                   "An error occurred while writing to the disk."},
    {EBUSY,        "Die Datei ist in Gebrauch.",                      "The file is in use."},
    {ETXTBSY,      "Die Datei ist in Gebrauch.",                      "The file is in use."},
    {EAGAIN,       "Ein anderes Programm hält die Datei.",            "Another program holds the file."},
    {ENOMEM,       "Es ist nicht genug Arbeitsspeicher frei.",        "There is not enough free memory."},
    {EMFILE,       "Zu viele Dateien sind geöffnet.",                 "Too many files are open."},
    {ENFILE,       "Zu viele Dateien sind geöffnet.",                 "Too many files are open."},
};

struct FaultReason {
  PictureFault Fault;        // the program's own reason
  std::string_view German;
  std::string_view English;
};

constexpr FaultReason kFaultReasons[] = {
    {PictureFault::NotAFile,        "Das Ziel ist keine gewöhnliche Datei.",            "The target is not a regular file."},
    {PictureFault::EmptyPicture,    "Das Bild ist leer.",                               "The picture is empty."},
    {PictureFault::TooLargeForBmp,  "Das Bild ist zu groß für eine BMP-Datei.",         "The picture is too large for a BMP file."},
    {PictureFault::TooLargeForJpeg, "Das Bild ist zu groß für eine JPEG-Datei.",        "The picture is too large for a JPEG file."},
    {PictureFault::JpegEncoding,    "Das Bild ließ sich nicht als JPEG speichern.",     "The picture could not be encoded as JPEG."},
    {PictureFault::NoClipboard,     "Ohne Fenstersystem gibt es keine Zwischenablage.", "There is no clipboard without a window system."},
    {PictureFault::Locked,          "Ein anderer Speichervorgang schreibt gerade in das Bild.",
                                    "Another save is writing into the picture."},
    {PictureFault::CopyBeyondSizeLimit,
                                    "Die Dateigrößengrenze des Programms ist kleiner als das alte Bild, von dem eine Kopie angelegt werden muss.",
                                    "The program's file size limit is below the old picture, of which a copy must be kept."},
};
static_assert(std::size(kFaultReasons) == PictureFaultCount - 1, "every fault but None has its reason");

// Any other error of the system, by its number and, where the C library knows it, its name.
std::string SystemErrorReason(int Errno) {
  const char* name = strerrorname_np(Errno);
  const std::string number = std::to_string(Errno) + (name != nullptr ? std::string(" (") + name + ")" : "");
  return SelectLanguageText("Das Betriebssystem meldet den Fehler Nr. " + number + ".",
                            "The operating system reports error " + number + ".");
}

std::string PictureFailureReason(const HCopyResult& Result) {
  for (const FaultReason& row : kFaultReasons)
    if (Result.Fault == row.Fault) return SelectLanguageText(row.German, row.English);
  for (const ErrnoReason& row : kErrnoReasons)
    if (Result.Errno == row.Errno) return SelectLanguageText(row.German, row.English);
  if (Result.Errno != 0) return SystemErrorReason(Result.Errno);
  return SelectLanguageText("Unbekannter Fehler.", "Unknown error.");
}

void ShowFailure(const std::string& Message, QWidget* Owner) {
  ShowMessageDialog("", Message, TMsgDlgType::mtError, mbOK, {"OK"}, 0, 0, -1, -1, Owner);
}

// A copy of the old picture left beside it reads as the sign of a failed save; one the save could
// not remove is named, so the user knows it is no such sign.
std::string LeftCopyText(const std::string& Left) {
  return SelectLanguageText("Die Kopie des alten Bildes ließ sich nicht entfernen:\r\r  " + Left + "  ",
                            "The copy of the old picture could not be removed:\r\r" + Left);
}

}  // namespace

void ReportPictureFailure(const HCopyResult& Result, const std::string& FileName, QWidget* Owner) {
  if (Result.Ok && !Result.Left.empty()) {
    const std::string saved = SelectLanguageText("Das Bild wurde gespeichert:\r\r  " + FileName + "  ",
                                                 "The picture was saved as\r\r" + FileName);
    ShowMessageDialog("", saved + "\r\r" + LeftCopyText(Result.Left), TMsgDlgType::mtWarning, mbOK, {"OK"}, 0, 0, -1,
                      -1, Owner);
  }
  if (Result.Ok) return;
  const std::string what =
      FileName.empty()
          ? SelectLanguageText("Das Bild konnte nicht in die Zwischenablage kopiert werden.",
                               "The picture could not be copied to the clipboard.")
          : SelectLanguageText("Das Bild konnte nicht gespeichert werden:\r\r  " + FileName + "  ",
                               "The picture could not be saved as\r\r" + FileName);
  // The reason is the place's where no copy of the old picture could be made there.
  const std::string place =
      Result.CopyPlace.empty()
          ? std::string()
          : "\r\r" + SelectLanguageText("Eine Kopie des alten Bildes ließ sich nicht anlegen in:\r\r  " +
                                             Result.CopyPlace + "  ",
                                         "No copy of the old picture could be kept in\r\r" + Result.CopyPlace);
  // Where the old picture could not be put back, the user learns where its copy is.
  const std::string kept =
      Result.Kept.empty()
          ? std::string()
          : "\r\r" + SelectLanguageText("Das alte Bild ließ sich nicht wiederherstellen. Eine Kopie davon liegt in:\r\r  " +
                                             Result.Kept + "  ",
                                         "The old picture could not be put back. A copy of it is kept as\r\r" + Result.Kept);
  const std::string left = Result.Left.empty() ? std::string() : "\r\r" + LeftCopyText(Result.Left);
  ShowFailure(what + place + "\r\r" + PictureFailureReason(Result) + kept + left, Owner);
}

// [SECTION] Picture save dialog

QStringList NameFiltersFor(std::string_view Filter) {
  const std::vector<std::string_view> parts = SplitAt(Filter, '|');
  QStringList filters;
  for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
    std::string_view description = TrimTrailingBlanks(parts[k]);
    if (!description.empty() && description.back() == ')') {
      const auto open = description.rfind('(');
      if (open != std::string_view::npos) description = TrimTrailingBlanks(description.substr(0, open));
    }
    QStringList patterns;
    for (const std::string_view pattern : SplitAt(parts[k + 1], ';'))
      if (!pattern.empty()) patterns << (pattern == "*.*" ? QStringLiteral("*") : ToQString(pattern));
    filters << ToQString(description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

namespace {

constexpr int kSizeColumn = 1;  // columns of Qt's file model
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The program's language as Qt writes numbers and month names in it.
QLocale ProgramLocale() { return QLocale(ToQString(SelectLanguageText("de_DE", "en_US"))); }

QString FileTimeText(const QDateTime& Time) {
  return ProgramLocale().toString(Time, ToQString(SelectLanguageText("d. MMM yyyy  HH:mm", "d MMM yyyy  HH:mm")));
}

// Qt's file model writes sizes and dates as the system's locale does, whatever language the program
// speaks, and a file's type (the MIME database's comment) as the default locale did when it first
// read the folder; this one writes them in the program's, asked at every showing, so a switch shows
// at once.
class ProgramLanguageFiles final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& Index, int Role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (Role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(Index, Role);
    const QModelIndex source = mapToSource(Index);
    if (Index.column() == kSizeColumn && !files->isDir(source))
      return ProgramLocale().formattedDataSize(files->size(source));
    if (Index.column() == kDateColumn) return FileTimeText(files->lastModified(source));
    if (Index.column() == kTypeColumn && !files->isDir(source)) {
      // As Qt's file model names a file's type, in the default locale's language.
      const QMimeType type = QMimeDatabase().mimeTypeForFile(files->fileInfo(source));
      return type.comment().isEmpty() ? type.name() : type.comment();
    }
    return QIdentityProxyModel::data(Index, Role);
  }
};

// The logical index of the header's last section shown; -1 with none.
int LastShownSection(const QHeaderView& Header) {
  for (int visual = Header.count() - 1; visual >= 0; --visual) {
    const int logical = Header.logicalIndex(visual);
    if (!Header.isSectionHidden(logical)) return logical;
  }
  return -1;
}

// Widens the sidebar to show its places whole: Qt brings back its width from the last file dialog
// closed, in any program, however narrow ("Com…").
void FitPlaces(QFileDialog& Dialog) {
  const auto* places = Dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = Dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (places == nullptr || !places->isVisible() || splitter == nullptr || splitter->count() < 2 ||
      splitter->widget(0) != places)
    return;
  const QAbstractItemView& cells = *places;  // sizeHintForColumn is public here
  const int lack = cells.sizeHintForColumn(0) - places->viewport()->width();
  if (lack <= 0) return;
  QList<int> sizes = splitter->sizes();
  sizes[0] += lack;
  sizes[1] -= lack;
  splitter->setSizes(sizes);
}

// Widens each column of the detail view that is narrower than its header or a row shown needs (Qt
// sizes them once for "mp3Folder" and an American date), and the dialog with them as far as its
// screen has room; a name too long for that gives back only its own gain. Never narrows a column:
// a width the user dragged stays.
void FitColumns(QFileDialog& Dialog) {
  FitPlaces(Dialog);
  auto* view = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr || !view->isVisible() || Dialog.screen() == nullptr) return;
  QHeaderView& header = *view->header();
  const QAbstractItemView& cells = *view;  // sizeHintForColumn is public here
  const int stretched = header.stretchLastSection() ? LastShownSection(header) : -1;
  int wanted = 0;    // px, all columns whole
  int nameGain = 0;  // px the name column was widened by
  for (int k = 0; k < header.count(); ++k) {
    if (header.isSectionHidden(k)) continue;
    const int need = std::max(header.sectionSizeHint(k), cells.sizeHintForColumn(k));
    // The stretched column takes whatever is left; it asks only for its need.
    if (k == stretched) {
      wanted += need;
      continue;
    }
    if (header.sectionSize(k) < need) {
      if (k == 0) nameGain = need - header.sectionSize(k);
      header.resizeSection(k, need);
    }
    wanted += header.sectionSize(k);
  }
  const int lack = wanted - view->viewport()->width();
  if (lack <= 0) return;
  const QRect room = Dialog.screen()->availableGeometry();
  const int frame = Dialog.frameGeometry().width() - Dialog.width();
  // A dialog already wider than its screen's room grows no further.
  const int grow = std::min(lack, std::max(room.width() - frame - Dialog.width(), 0));
  if (grow > 0) {
    Dialog.resize(Dialog.width() + grow, Dialog.height());
    // Still centred where it was, within the screen.
    const int right = room.x() + room.width() - Dialog.frameGeometry().width();
    Dialog.move(std::max(room.x(), std::min(Dialog.x() - grow / 2, right)), Dialog.y());
  }
  if (lack > grow && nameGain > 0) header.resizeSection(0, header.sectionSize(0) - std::min(lack - grow, nameGain));
}

// Fits the columns when the dialog shows and whenever the rows change, as Qt's model fills them in
// the background: one fit for a burst of changes.
class ColumnFitter final : public QObject {
 public:
  ColumnFitter(QFileDialog& Dialog, const QAbstractItemModel& Rows) : QObject(&Dialog), Owner(Dialog) {
    Owner.installEventFilter(this);
    connect(&Rows, &QAbstractItemModel::rowsInserted, this, [this] { Request(); });
    connect(&Rows, &QAbstractItemModel::dataChanged, this, [this] { Request(); });
    connect(&Rows, &QAbstractItemModel::layoutChanged, this, [this] { Request(); });
    connect(&Rows, &QAbstractItemModel::modelReset, this, [this] { Request(); });
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == &Owner && Event->type() == QEvent::Show) Request();
    return false;
  }

 private:
  void Request() {
    if (Pending) return;
    Pending = true;
    QMetaObject::invokeMethod(this, [this] {
      Pending = false;
      FitColumns(Owner);
    }, Qt::QueuedConnection);
  }

  QFileDialog& Owner;
  bool Pending = false;  // a fit is queued
};

}  // namespace

void SetUpSaveDialog(QFileDialog& Dialog, std::string_view Title, std::string_view Filter,
                     int FilterIndex, std::string_view DefaultExt) {
  // The MIME database names a file's type in the default locale's language. Qt's thread that
  // reads folders for the file model asks it too: it changes only when the language did, which
  // happens only while no dialog runs.
  if (QLocale() != ProgramLocale()) QLocale::setDefault(ProgramLocale());
  Dialog.setWindowTitle(ToQString(Title));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // The same dialog on every desktop, and one that tests can fill in.
  Dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QStringList filters = NameFiltersFor(Filter);
  Dialog.setNameFilters(filters);
  if (FilterIndex >= 1 && FilterIndex <= filters.size()) Dialog.selectNameFilter(filters[FilterIndex - 1]);
  Dialog.setDefaultSuffix(ToQString(DefaultExt));
  // Qt retranslates these two labels of a dialog that exists already only once, at its making;
  // set here, they follow every switch of the language.
  Dialog.setLabelText(QFileDialog::LookIn, QCoreApplication::translate("QFileDialog", "Look in:"));
  Dialog.setLabelText(QFileDialog::FileType, QCoreApplication::translate("QFileDialog", "Files of type:"));
  // Once: the dialog keeps its rows from run to run.
  if (dynamic_cast<ProgramLanguageFiles*>(Dialog.proxyModel()) == nullptr) {
    auto* files = new ProgramLanguageFiles(&Dialog);
    Dialog.setProxyModel(files);
    new ColumnFitter(Dialog, *files);
  }
}

std::string RunSaveDialog(QFileDialog& Dialog) {
  if (RunModal(Dialog) != QDialog::Accepted) return {};
  const QStringList files = Dialog.selectedFiles();
  return files.isEmpty() ? std::string() : files.front().toStdString();
}

}  // namespace tavrix
