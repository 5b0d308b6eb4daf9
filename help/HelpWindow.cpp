// The help window and its browser. Call flow: the control → ShowContext → TopicUrl (context map,
// candidates in the file) → setSource → doSetSource → loadResource (the page with its style sheets
// resolved into it, then its pictures) → BringToFront.
#include "help/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "help/HelpPageText.h"
#include "help/HelpText.h"
#include "help/HelpWindowPlace.h"
#include "help/HtmlHelpControl.h"
#include "model/plv_var.h"

namespace tavrix {
namespace {

constexpr const char* kExternalSchemes[] = {"http", "https", "mailto"};
constexpr const char* kHelpLinkSchemes[] = {"ms-its", "mk"};  // "ms-its:f.chm::/t", "mk:@MSITStore:f.chm::/t"
constexpr const char* kNotFoundScheme = "about";               // our page for a topic that is not there

template <std::size_t N>
bool SchemeIn(const QUrl& Url, const char* const (&Schemes)[N]) {
  for (const char* scheme : Schemes)
    if (Url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A help link as the target text the control parses ("ms-its:f.chm::/t#part" → f.chm, /t).
HelpTarget HelpLinkTarget(const QUrl& Url) {
  return ParseHelpTarget((Url.scheme() + QLatin1Char(':') + Url.path(QUrl::FullyDecoded)).toStdString());
}

bool NamesSameFile(const std::string& LinkFile, const std::string& OwnPath) {
  if (LinkFile.empty()) return true;
  // Links name the file as the author's machine had it; only its name can match ours.
  const QString link = QFileInfo(QString::fromStdString(LinkFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
  return link.compare(QFileInfo(QString::fromStdString(OwnPath)).fileName(), Qt::CaseInsensitive) == 0;
}

QString FileCaption(const ChmFile& File, const ChmSystemInfo& System) {
  if (!System.Title.empty()) return DecodeHelpText(QByteArrayView(System.Title), System.Lcid);
  return QFileInfo(QString::fromStdString(File.Path())).fileName();
}

ChmBytes BytesOf(const std::optional<std::vector<std::uint8_t>>& Object) {
  return Object ? ChmBytes(*Object) : ChmBytes();
}

QByteArray ByteArrayOf(const std::vector<std::uint8_t>& Bytes) {
  return QByteArray(reinterpret_cast<const char*>(Bytes.data()), qsizetype(Bytes.size()));
}

QString Tr(std::string_view German, std::string_view English) {
  return QString::fromStdString(SelectLanguageText(German, English));
}

// At most kMaxEchoedTopicLength characters of Topic, with "…" where it was cut.
QString EchoedTopic(const QString& Topic) {
  if (Topic.size() <= kMaxEchoedTopicLength) return Topic;
  qsizetype cut = kMaxEchoedTopicLength;
  if (Topic[cut - 1].isHighSurrogate()) --cut;
  return Topic.first(cut) + QChar(0x2026);
}

QString EchoedTopic(const std::string& Topic) {
  // Up to four bytes a character: enough of a topic of any length to tell whether it was cut.
  return EchoedTopic(QString::fromStdString(Topic.substr(0, 4 * std::size_t(kMaxEchoedTopicLength) + 4)));
}

// The page Name names, as the window's own pages name it.
QString EchoedPage(const QUrl& Name) { return EchoedTopic(Name.path(QUrl::FullyDecoded)).toHtmlEscaped(); }

// One of the window's own pages.
QString OwnPage(const QString& Heading, const QString& Body) {
  return QStringLiteral("<html><head><title>%1</title></head><body><h2>%1</h2>%2</body></html>").arg(Heading, Body);
}

// The style's name as QStyleFactory knows it: a proxy, whose own name is empty, by the style it
// passes on to.
QString StyleName(const QStyle& Style) {
  const QStyle* style = &Style;
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
    if (!proxy->baseStyle() || proxy->baseStyle() == style) break;
    style = proxy->baseStyle();
  }
  return style->name();
}

// Widths past the narrowest a page with floats is laid out at too, up to the widest. Floats stand
// below one another from the width at which one fits to that at which it fits beside the next, a
// range a factor of 1.15 wide or more wherever the narrower is at least 15 % of the wider.
std::vector<int> FloatWidths(int Narrowest, int Widest) {
  std::vector<int> widths;
  for (double width = Narrowest * 1.15; width < Widest; width *= 1.15) widths.push_back(int(std::lround(width)));
  if (Widest > Narrowest) widths.push_back(Widest);
  return widths;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// HelpBrowser

HelpBrowser::HelpBrowser(std::shared_ptr<const ChmFile> File, std::uint32_t Lcid, QWidget* Parent)
    : QTextBrowser(Parent), File(std::move(File)), Lcid(Lcid), Pictures(std::make_shared<HelpPagePictures>(nullptr)) {
  // Until a page is shown, no picture is: the window's thread reads none.
  Pictures->ReadNoMore();
  setOpenLinks(true);
  setOpenExternalLinks(false);  // doSetSource hands them to the desktop
  setMinimumWidth(kMinHelpBrowserWidth);
  // Lines break at word boundaries alone, as a browser breaks them: a word wider than the line runs
  // past it. Breaking it anywhere instead makes Qt lay a table too wide for the window out again
  // with columns narrower than their words, taller than the page's height is reckoned.
  setWordWrapMode(QTextOption::WordWrap);
  OwnPt = std::max(0.0, font().pointSizeF());
  OwnPx = QFontInfo(font()).pixelSize();
  Checker = new HelpLayoutCheck({kMaxHelpPageHeightPx, kMaxHelpStepWork, kHelpCheckAnswerMs, kHelpCheckMemoryBytes, kHelpCheckCpuSeconds},
                                this);
  Checker->Verdict = [this](const QByteArray& Key, const HelpLayoutVerdict& Verdict) { VerdictCame(Key, Verdict); };
  // Started now, the checker is ready when the first page comes.
  Checker->Start();
}

HelpBrowser::~HelpBrowser() {
  // The page being prepared names the browser, to be taken on its thread.
  if (Job.valid()) Job.wait();
}

void HelpBrowser::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::FontChange) {
    // The font set within the bounds comes back here before Qt lays anything out.
    if (std::optional<QFont> kept = WithinZoom(font())) {
      setFont(*kept);
      return;
    }
  }
  if (Event->type() != QEvent::FontChange) {
    QTextBrowser::changeEvent(Event);
    return;
  }
  // Qt lays the page out anew for the font and keeps the scroll bar's value, which is another
  // place then.
  const int place = CharacterAtTop();
  QTextBrowser::changeEvent(Event);
  ScrollToCharacter(place);
  if (!TakingFont) FollowZoom();
}

void HelpBrowser::resizeEvent(QResizeEvent* Event) {
  // As for a font: Qt lays the page out anew for another width and keeps the scroll bar's value. A
  // scroll bar that comes or goes resizes the view again within this call.
  if (Resizing) {
    QTextBrowser::resizeEvent(Event);
    return;
  }
  Resizing = true;
  const int width = Event->oldSize().width();
  const int place = CharacterAtTop();
  QTextBrowser::resizeEvent(Event);
  if (viewport()->width() != width) ScrollToCharacter(place);
  Resizing = false;
  // A page whose percentages were written for the width before is written again for this one.
  if (Event->size().width() != width && Ready && Ready->Page.Cost.OfWidth) FollowZoom();
}

void HelpBrowser::keyPressEvent(QKeyEvent* Event) {
  const Qt::KeyboardModifiers modifiers = Event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (modifiers == Qt::ControlModifier) {
    const int key = Event->key();
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
      Zoom(1);
      return;
    }
    if (key == Qt::Key_Minus || key == Qt::Key_Underscore) {
      Zoom(-1);
      return;
    }
  }
  QTextBrowser::keyPressEvent(Event);
}

void HelpBrowser::wheelEvent(QWheelEvent* Event) {
  if (Event->modifiers() & Qt::ControlModifier) {
    Zoom(Event->angleDelta().y() / 120.0);
    return;
  }
  QTextBrowser::wheelEvent(Event);
}

void HelpBrowser::Zoom(double Steps) {
  if (Steps == 0) return;
  QFont zoomed = WantedFont.value_or(font());
  if (OwnPt > 0) {
    zoomed.setPointSizeF(std::max(1.0, zoomed.pointSizeF() + Steps));
  } else {
    // A step of a font set in px is as large as a pt's.
    const double px = std::max(1.0, QFontInfo(zoomed).pixelSize() + Steps * logicalDpiY() / 72.0);
    zoomed.setPixelSize(int(std::lround(px)));
  }
  if (std::optional<QFont> kept = WithinZoom(zoomed)) zoomed = *kept;
  // A page of the file may be written again for the new font: it is shown at it with the page
  // written for it, once checked, in one step. Laid out at the new font first, it would cost the
  // window two layouts at the notch, each checked alone.
  if (OwnPageShown || !Ready || Ready->Page.Html.isEmpty()) {
    setFont(zoomed);
    return;
  }
  WantedFont = zoomed;
  FollowZoom();
}

void HelpBrowser::TakeWantedFont() {
  if (!WantedFont) return;
  const QFont wanted = *std::exchange(WantedFont, std::nullopt);
  TakingFont = true;
  setFont(wanted);
  TakingFont = false;
}

std::optional<QFont> HelpBrowser::WithinZoom(const QFont& Font) const {
  QFont kept = Font;
  if (OwnPt > 0) {
    const double pt = Font.pointSizeF() > 0 ? Font.pointSizeF() : QFontInfo(Font).pixelSize() * 72.0 / logicalDpiY();
    const double within = std::clamp(pt, kMinHelpZoom * OwnPt, kMaxHelpZoom * OwnPt);
    if (within == Font.pointSizeF()) return std::nullopt;
    kept.setPointSizeF(within);
    return kept;
  }
  // A font set in px stays in px, within its bounds.
  const double px = Font.pixelSize() > 0 ? Font.pixelSize() : QFontInfo(Font).pixelSize();
  const int within = int(std::clamp(px, std::ceil(kMinHelpZoom * OwnPx), std::floor(kMaxHelpZoom * OwnPx)));
  if (within == Font.pixelSize()) return std::nullopt;
  kept.setPixelSize(within);
  return kept;
}

QMimeData* HelpBrowser::createMimeDataFromSelection() const {
  const QTextDocumentFragment selected(textCursor());
  auto* data = new QMimeData;
  data->setHtml(selected.toHtml());
  data->setText(selected.toPlainText());
  return data;
}

QUrl HelpBrowser::Resolved(const QUrl& Name) const {
  return Name.isRelative() ? source().resolved(Name) : Name;
}

std::string HelpBrowser::ObjectPath(const QUrl& Url) const { return ObjectPathIn(*File, Url); }

std::string HelpBrowser::ObjectPathIn(const ChmFile& File, const QUrl& Url) {
  QUrl url = Url;
  if (SchemeIn(url, kHelpLinkSchemes)) {
    const HelpTarget target = HelpLinkTarget(url);
    if (!NamesSameFile(target.File, File.Path())) return {};
    url = HelpPageUrl(target.Topic);
  }
  return HelpObjectPath(url);
}

QVariant HelpBrowser::loadResource(int Type, const QUrl& Name) {
  const QUrl url = Resolved(Name);
  if (Type == QTextDocument::HtmlResource) {
    OwnPageShown = url.scheme() == QLatin1String(kNotFoundScheme);
    if (OwnPageShown) Shown = {};
    return OwnPageShown ? NotFoundPage(url) : Page(ObjectPath(url), url);
  }
  // Sanitized pages name no style sheet: their sheets are resolved into the elements' styles.
  if (Type == QTextDocument::StyleSheetResource) return QString(QLatin1String(""));
  if (Type == QTextDocument::ImageResource) return Pictures->Picture(ObjectPath(url));
  const std::string path = ObjectPath(url);
  const auto bytes = path.empty() ? std::nullopt : File->Read(path);
  return bytes ? ByteArrayOf(*bytes) : QByteArray("");
}

double HelpBrowser::TextWidthPx() const { return std::max(0.0, contentsRect().width() - 2 * document()->documentMargin()); }

// The font's size as CSS takes it, fractions of a px included: em and percentages are of it.
double HelpBrowser::ShownFontPx() const {
  const QFont shown = WantedFont.value_or(font());
  return shown.pointSizeF() > 0 ? shown.pointSizeF() * logicalDpiY() / 72 : QFontInfo(shown).pixelSize();
}

bool HelpBrowser::PreparedFor(const std::string& Path) const {
  return Ready && Ready->Path == Path && Ready->FontPx == ShownFontPx() && Ready->Setting == LayoutSetting() &&
         (!Ready->Page.Cost.OfWidth || Ready->WidthPx == TextWidthPx());
}

bool HelpBrowser::Prepare(const std::string& Path, const QUrl& Url, bool Zoom) {
  if (PreparedFor(Path)) return true;
  Wanted = Preparing{Path, Url, ShownFontPx(), TextWidthPx(), LayoutSetting(), Zoom};
  // A job under way, this page or another, takes it at its end.
  if (!Job.valid()) Launch();
  if (Zoom) return false;
  // A page prepared quickly shows without the window's own page first.
  if (Job.wait_for(std::chrono::milliseconds(kHelpPrepareWaitMs)) != std::future_status::ready) return false;
  PreparationEnded(Launched);
  return PreparedFor(Path);
}

void HelpBrowser::Launch() {
  Running = Wanted;
  const std::uint64_t job = ++Launched;
  Job = std::async(std::launch::async, [this, job, file = File, lcid = Lcid, page = *Running, maxFontPx = kMaxHelpZoom * OwnPx,
                                        hook = WhileSanitizing] {
    Prepared prepared = PreparePage(file, lcid, page, maxFontPx, hook);
    // Taken on the window's thread; the browser waits for the job before it goes.
    QMetaObject::invokeMethod(this, [this, job] { PreparationEnded(job); }, Qt::QueuedConnection);
    return prepared;
  });
}

void HelpBrowser::PreparationEnded(std::uint64_t Ended) {
  // Taken already, by a page that waited for it.
  if (Ended != Launched || !Job.valid()) return;
  Prepared done = Job.get();
  const Preparing ran = *Running;
  Running.reset();
  const bool wanted = Wanted && Wanted->Same(ran);
  if (!wanted) {
    if (Wanted) Launch();
    return;
  }
  Wanted.reset();
  Ready = std::move(done);
  if (!Awaited || !Awaited->Key.isEmpty()) return;
  // The page waited for its preparing: shown again, it takes its verdict's way from here.
  QTimer::singleShot(0, this, [this] {
    if (!Awaited || !Awaited->Key.isEmpty()) return;
    const bool zoom = Awaited->Zoom;
    Awaited.reset();
    if (zoom)
      FollowZoom();
    else
      reload();
  });
}

HelpBrowser::Prepared HelpBrowser::PreparePage(const std::shared_ptr<const ChmFile>& Chm, std::uint32_t Lcid, const Preparing& Page,
                                               double MaxFontPx, const std::function<void()>& WhileSanitizing) {
  HelpPageOrigin file;
  file.Read = [Chm](const std::string& Path, std::size_t MaxBytes) { return Chm->Read(Path, MaxBytes); };
  file.ObjectPath = [Chm](const QUrl& Object) { return ObjectPathIn(*Chm, Object); };
  HelpPageRecorder recorder(std::move(file));
  const HelpPageToPrepare asked{Page.Path, Page.Url, Lcid, Page.FontPx, MaxFontPx, Page.WidthPx};
  HelpPreparedPage prepared = PrepareHelpPage(asked, recorder.Origin(), WhileSanitizing);
  HelpPageRecord read = recorder.Take();
  Prepared ready{Page.Path, Page.FontPx, Page.WidthPx, Page.Setting, std::move(prepared.Page), {}, std::move(prepared.Pictures)};
  HelpPage& page = ready.Page;
  if (!prepared.Read) page.TooLarge = !Page.Path.empty() && Chm->Contains(Page.Path);
  if (!prepared.Read || page.TooLarge) return ready;
  // The checker prepares the page again from what this preparation read, timing the window's whole
  // work on it, and names the page it wrote, which must be this one.
  HelpLayoutRequest setting = Page.Setting;
  setting.Page = asked;
  // A page with no percentages of the width is the same at every width, and so is its verdict.
  if (!page.Cost.OfWidth) setting.Page.WidthPx = 0;
  setting.Read = std::move(read);
  if (page.Cost.Floats == 0) setting.Widths.clear();
  ready.Question = HelpLayoutCheck::Question(setting, page.Html);
  return ready;
}

HelpLayoutRequest HelpBrowser::LayoutSetting() const {
  HelpLayoutRequest request;
  auto zoomed = [this](double Factor) {
    QFont zoomed = font();
    if (OwnPt > 0)
      zoomed.setPointSizeF(Factor * OwnPt);
    else
      zoomed.setPixelSize(int(Factor * OwnPx));
    return zoomed.toString();
  };
  request.Font = zoomed(kMaxHelpZoom);
  request.SmallestFont = zoomed(kMinHelpZoom);
  request.Style = StyleName(*style());
  // Given with Qt's -stylesheet option or by the program, it reaches the browser's frame, padding,
  // scroll bar and font as it reaches every widget's.
  request.StyleSheet = qApp->styleSheet();
  // Qt reckons the pt sizes of a document's fonts at the first screen's dpi, whichever screen
  // shows it.
  const QScreen* first = QGuiApplication::primaryScreen();
  request.Dpi = first ? std::round(first->logicalDotsPerInchY()) : 96;
  // The page is laid out in full whatever the height; it sets only how much of it is drawn, and
  // changes with the window: a height of its own keeps the verdict for the page.
  request.Browser = QSize(minimumWidth(), 600);
  const QScreen* shown = screen();
  const QSize room = shown ? shown->availableVirtualGeometry().size() : QSize();
  request.Widths = FloatWidths(minimumWidth(), std::max(width(), room.width()));
  // The window draws its whole view at every scroll and resize: the largest it can be is drawn in
  // the check. A view of its own changes the verdict only with the screens.
  request.View = size().expandedTo(room);
  request.DocumentMargin = document()->documentMargin();
  request.WrapMode = int(wordWrapMode());
  request.StepWork = kMaxHelpStepWork;
  return request;
}

std::optional<HelpLayoutVerdict> HelpBrowser::PreparedVerdict(bool Wait) {
  const QByteArray& key = Ready->Question.Key;
  if (Decided && Decided->first == key) return Decided->second;
  if (const HelpLayoutVerdict* kept = Checker->Kept(key)) return *kept;
  Checker->Check(Ready->Question);
  if (Wait) Checker->WaitFor(key, kHelpCheckWaitMs);
  if (Decided && Decided->first == key) return Decided->second;
  if (const HelpLayoutVerdict* kept = Checker->Kept(key)) return *kept;
  return std::nullopt;
}

QVariant HelpBrowser::Page(const std::string& Path, const QUrl& Url) {
  Awaited.reset();
  Verdict.reset();
  OwnPageShown = true;
  if (!Prepare(Path, Url, false)) {
    Shown = {};
    Awaited = Wait{{}, Url, false};
    return CheckingPage(Url);
  }
  Shown = Ready->Page;
  if (Shown.Html.isEmpty() && !Shown.TooLarge) {
    OwnPageShown = false;
    return QString(QLatin1String(""));
  }
  if (Shown.TooLarge) return TooLargePage(Url);
  Verdict = PreparedVerdict(true);
  if (!Verdict) {
    Awaited = Wait{Ready->Question.Key, Url, false};
    return CheckingPage(Url);
  }
  // A verdict not kept is said once: asked for again, the page is checked again.
  if (!Verdict->Lasting) Decided.reset();
  if (Verdict->Result == HelpLayoutVerdict::Outcome::NotChecked) return NotCheckedPage(Url);
  Shown.TooLarge = Verdict->Result != HelpLayoutVerdict::Outcome::Fits;
  if (Shown.TooLarge) return TooLargePage(Url);
  OwnPageShown = false;
  Pictures = Ready->Pictures;
  return Shown.Html;
}

void HelpBrowser::VerdictCame(const QByteArray& Key, const HelpLayoutVerdict& Verdict) {
  Decided = {Key, Verdict};
  if (!Awaited || Awaited->Key != Key) return;
  // Never from inside Qt's loading of a page, which may be waiting for this very verdict.
  QTimer::singleShot(0, this, [this, Key] {
    if (!Awaited || Awaited->Key != Key) return;
    const Wait waited = *Awaited;
    Awaited.reset();
    if (!waited.Zoom) {
      reload();
      return;
    }
    // Zoomed or resized on meanwhile: the page for the font and width shown now is what counts.
    if (!PreparedFor(Ready->Path)) {
      FollowZoom();
      return;
    }
    if (!Decided || Decided->first != Key) {
      TakeWantedFont();
      return;
    }
    if (Decided->second.Result == HelpLayoutVerdict::Outcome::Fits) {
      ShowAgainKeepingPlace();
      return;
    }
    // The page at the font before stays, safe at every zoom, where the one for this font is refused.
    // A check that ended without an answer said nothing of the page: it is asked once more, and
    // after that again at the next zoom. A refusal for time is checked again at the next zoom.
    if (Decided->second.Answer) {
      if (!Decided->second.Lasting) Decided.reset();
      TakeWantedFont();
      return;
    }
    Decided.reset();
    if (waited.Again) {
      TakeWantedFont();
      return;
    }
    Awaited = Wait{Key, waited.Url, true, true};
    Checker->Check(Ready->Question);
  });
}

void HelpBrowser::FollowZoom() {
  if (OwnPageShown || !Ready || Ready->Page.Html.isEmpty() || Awaited) return;
  const QString written = Shown.Html;
  if (!Prepare(Ready->Path, source(), true)) {
    Awaited = Wait{{}, source(), true};
    return;
  }
  // The same page at every font is laid out again at the new one, as its check's zoom is; so is the
  // page before where the one for the new font is refused.
  if (Ready->Page.Html == written || Ready->Page.TooLarge) {
    TakeWantedFont();
    return;
  }
  const std::optional<HelpLayoutVerdict> verdict = PreparedVerdict(false);
  if (verdict && !verdict->Lasting) Decided.reset();
  if (!verdict) {
    Awaited = Wait{Ready->Question.Key, source(), true};
    return;
  }
  if (verdict->Result == HelpLayoutVerdict::Outcome::Fits)
    ShowAgainKeepingPlace();
  else
    TakeWantedFont();
}

void HelpBrowser::ShowAgainKeepingPlace() {
  const int place = CharacterAtTop();
  // A zoom's font and the page written for it are taken in one step, nothing drawn between: the
  // page before, emptied first, is never laid out at the new font. The scroll bar stays while the
  // page is empty: going and coming back, it would have the new page laid out at two widths.
  setUpdatesEnabled(false);
  const Qt::ScrollBarPolicy scrolling = verticalScrollBarPolicy();
  if (WantedFont) {
    if (verticalScrollBar()->isVisible()) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->clear();
    TakeWantedFont();
  }
  reload();
  setVerticalScrollBarPolicy(scrolling);
  ScrollToCharacter(place);
  setUpdatesEnabled(true);
}

// The reader's place, which a page written again for another font holds as well: a share of the
// scroll range would not, as Qt lays a long page out a part at a time. Looked for across the view's
// middle: at its left edge, left of a table the page's margin keeps off it, Qt finds the table's
// start wherever the reader is in it.
int HelpBrowser::CharacterAtTop() const { return cursorForPosition(QPoint(viewport()->width() / 2, 0)).position(); }

void HelpBrowser::ScrollToCharacter(int Place) {
  // The page's start stays where it is, above its first line's margin.
  if (Place <= 0) {
    verticalScrollBar()->setValue(0);
    return;
  }
  QTextCursor place(document());
  place.setPosition(std::clamp(Place, 0, document()->characterCount() - 1));
  // Asking for the block's place lays the page out as far as that.
  const QRectF block = document()->documentLayout()->blockBoundingRect(place.block());
  const QTextLine line = place.block().layout()->lineForTextPosition(place.positionInBlock());
  verticalScrollBar()->setValue(int(std::lround(block.top() + (line.isValid() ? line.y() : 0))));
}

void HelpBrowser::FollowLanguage() {
  if (OwnPageShown) reload();
}

void HelpBrowser::doSetSource(const QUrl& Name, QTextDocument::ResourceType Type) {
  // The page asked for is written for the font it is shown in, which a zoom waiting for the page
  // before no longer waits for.
  TakeWantedFont();
  const QUrl url = Resolved(Name);
  if (SchemeIn(url, kExternalSchemes)) {
    if (OpenExternal) OpenExternal(url);
    return;
  }
  if (SchemeIn(url, kHelpLinkSchemes)) {
    const HelpTarget target = HelpLinkTarget(url);
    if (NamesSameFile(target.File, File->Path())) {
      QTextBrowser::doSetSource(HelpPageUrl(target.Topic, url.fragment()), QTextDocument::HtmlResource);
    } else if (OnOtherFileLink) {
      OnOtherFileLink(target.File, target.Topic);
    }
    return;
  }
  // Asked for again, a page the window showed its own page for is read again: Qt would only scroll.
  if (OwnPageShown && !ReadingAgain && url.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
    // Qt's reload comes back here with the same URL.
    ReadingAgain = true;
    reload();
    ReadingAgain = false;
    return;
  }
  // Every page is HTML, whatever its name says: no other reader skips the page checks.
  if (url.scheme() == QLatin1String(kHelpPageScheme) || url.scheme() == QLatin1String(kNotFoundScheme))
    QTextBrowser::doSetSource(url, QTextDocument::HtmlResource);
}

QVariant HelpBrowser::NotFoundPage(const QUrl& Name) const {
  const QUrlQuery query(Name);
  const QString context = EchoedTopic(query.queryItemValue(QStringLiteral("context"))).toHtmlEscaped();
  const QString topic = EchoedTopic(query.queryItemValue(QStringLiteral("topic"), QUrl::FullyDecoded)).toHtmlEscaped();
  const QString file = QString::fromStdString(File->Path()).toHtmlEscaped();
  QString body;
  if (topic.isEmpty())
    body = Tr("<p>Die Hilfedatei enthält kein Thema zur Kontextnummer <b>%1</b>.</p>",
              "<p>The help file has no topic for context number <b>%1</b>.</p>")
               .arg(context);
  else
    body = Tr("<p>Die Kontextnummer <b>%1</b> verweist auf das Thema <b>%2</b>, das die Hilfedatei nicht "
              "enthält.</p>",
              "<p>Context number <b>%1</b> refers to the topic <b>%2</b>, which the help file does not "
              "contain.</p>")
               .arg(context, topic);
  body += Tr("<p>Hilfedatei: %1</p>", "<p>Help file: %1</p>").arg(file);
  return OwnPage(Tr("Thema nicht gefunden", "Topic not found"), body);
}

QVariant HelpBrowser::CheckingPage(const QUrl& Name) const {
  const QString page = EchoedPage(Name);
  return OwnPage(Tr("Seite wird geprüft", "Checking the page"),
                 Tr("<p>Die Seite <b>%1</b> wird vor dem Anzeigen geprüft …</p>",
                    "<p>The page <b>%1</b> is being checked before it is shown …</p>")
                     .arg(page));
}

QVariant HelpBrowser::NotCheckedPage(const QUrl& Name) const {
  const QString page = EchoedPage(Name);
  const QString checker = Checker->ProgramPath().toHtmlEscaped();
  return OwnPage(Tr("Seite nicht geprüft", "Page not checked"),
                 Tr("<p>Die Seite <b>%1</b> wird nicht angezeigt: das Programm, das Hilfeseiten vor dem Anzeigen "
                    "prüft, ließ sich nicht starten.</p><p>Prüfprogramm: %2</p>",
                    "<p>The page <b>%1</b> is not shown: the program that checks help pages before they are shown "
                    "could not be started.</p><p>Checking program: %2</p>")
                     .arg(page, checker));
}

QVariant HelpBrowser::TooLargePage(const QUrl& Name) const {
  const QString page = EchoedPage(Name);
  const QString file = QString::fromStdString(File->Path()).toHtmlEscaped();
  return OwnPage(Tr("Thema zu groß", "Topic too large"),
                 Tr("<p>Die Seite <b>%1</b> ist zu groß oder zu tief verschachtelt, um sie anzuzeigen.</p>"
                    "<p>Hilfedatei: %2</p>",
                    "<p>The page <b>%1</b> is too large or too deeply nested to be shown.</p>"
                    "<p>Help file: %2</p>")
                     .arg(page, file));
}

QUrl TopicNotFoundUrl(std::uint32_t Context, const std::string& Topic) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("context"), QString::number(std::int32_t(Context)));
  if (!Topic.empty()) query.addQueryItem(QStringLiteral("topic"), EchoedTopic(Topic));
  QUrl url(QLatin1String(kNotFoundScheme) + QStringLiteral(":topic-not-found"));
  url.setQuery(query);
  return url;
}

void AwaitHelpPage(HelpBrowser& Browser) {
  if (!Browser.Checking()) return;
  QEventLoop waiting;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &waiting, [&] {
    if (!Browser.Checking()) waiting.quit();
  });
  poll.start(2);
  waiting.exec();
}

void OpenExternalLink(const QUrl& Url) {
  if (QDesktopServices::openUrl(Url)) return;
  const std::string text =
      SelectLanguageText("Der Verweis kann nicht geöffnet werden:\n", "The link cannot be opened:\n") +
      EchoedTopic(Url.toDisplayString()).toStdString() + "\n\n" +
      SelectLanguageText("Es ließ sich kein Programm dafür starten.", "No program could be started for it.");
  HelpMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------------------------
// HelpWindow

HelpWindow::HelpWindow(std::unique_ptr<ChmFile> Opened) : QWidget(nullptr), Chm(std::move(Opened)) {
  const auto ivb = Chm->Read("/#IVB");
  const auto strings = Chm->Read("/#STRINGS");
  const auto system = Chm->Read("/#SYSTEM");
  Map = ParseChmContextMap(BytesOf(ivb), BytesOf(strings));
  System = ParseChmSystem(BytesOf(system));

  View = new HelpBrowser(Chm, System.Lcid, this);
  auto makeButton = [this](const QString& Text, QStyle::StandardPixmap Icon) {
    auto* button = new QToolButton(this);
    button->setText(Text);
    button->setIcon(style()->standardIcon(Icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
  };
  BackButton = makeButton(QString(), QStyle::SP_ArrowBack);
  ForwardButton = makeButton(QString(), QStyle::SP_ArrowForward);
  HomeButton = makeButton(QString(), QStyle::SP_DirHomeIcon);
  FollowLanguage();
  connect(BackButton, &QToolButton::clicked, View, &QTextBrowser::backward);
  connect(ForwardButton, &QToolButton::clicked, View, &QTextBrowser::forward);
  connect(HomeButton, &QToolButton::clicked, this, [this] { GoHome(); });
  connect(View, &QTextBrowser::historyChanged, this, [this] { UpdateButtons(); });

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 2, 4, 2);
  buttons->addWidget(BackButton);
  buttons->addWidget(ForwardButton);
  buttons->addWidget(HomeButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(buttons);
  layout->addWidget(View);

  setWindowTitle(FileCaption(*Chm, System));
  resize(760, 560);
  UpdateButtons();
}

HelpWindow::~HelpWindow() = default;

std::optional<QUrl> HelpWindow::TopicUrl(const std::string& Topic) const {
  if (Topic.size() > kMaxHelpTopicLength) return std::nullopt;
  const std::size_t hash = Topic.find('#');
  const std::string path = Topic.substr(0, hash);
  const QString fragment = hash == std::string::npos ? QString() : QString::fromStdString(Topic.substr(hash + 1));
  for (const std::string& candidate : TopicObjectCandidates(path))
    if (Chm->Contains(candidate)) return HelpPageUrl(candidate, fragment);
  return std::nullopt;
}

void HelpWindow::ShowContext(std::uint32_t Context) {
  FollowLanguage();
  const auto mapped = Map.find(Context);
  if (mapped == Map.end()) {
    View->setSource(TopicNotFoundUrl(Context));
  } else if (const auto url = TopicUrl(mapped->second)) {
    View->setSource(*url);
  } else {
    View->setSource(TopicNotFoundUrl(Context, mapped->second));
  }
  BringToFront();
}

void HelpWindow::ShowTopic(const std::string& Topic) {
  FollowLanguage();
  // A link to the file alone, or to a page it lacks, opens the file at its default topic.
  const auto url = TopicUrl(Topic);
  if (url)
    View->setSource(*url);
  else
    GoHome();
  BringToFront();
}

void HelpWindow::BringToFront() {
  if (!testAttribute(Qt::WA_Moved)) PlaceOnMainScreen(*this);
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void HelpWindow::GoHome() {
  const auto url = System.DefaultTopic.empty() ? std::nullopt : TopicUrl(System.DefaultTopic);
  if (url)
    View->setSource(*url);
  else
    View->home();
}

void HelpWindow::UpdateButtons() {
  BackButton->setEnabled(View->isBackwardAvailable());
  ForwardButton->setEnabled(View->isForwardAvailable());
}

void HelpWindow::FollowLanguage() {
  const QString back = Tr("Zurück", "Back");
  if (BackButton->text() == back) return;
  BackButton->setText(back);
  ForwardButton->setText(Tr("Vorwärts", "Forward"));
  HomeButton->setText(Tr("Startseite", "Home"));
  View->FollowLanguage();
}

void HelpWindow::changeEvent(QEvent* Event) {
  // Qt tells every window when the program switches its language.
  if (Event->type() == QEvent::LanguageChange) FollowLanguage();
  QWidget::changeEvent(Event);
}

}  // namespace tavrix
