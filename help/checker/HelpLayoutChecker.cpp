// tavrix-help-layout: lays a help page out with Qt's own layout before the help window takes it.
// Qt's layout of a page past 8,388,607 px never ends, and no model of it from outside has held,
// so the window asks Qt itself, here, in a process it can end. Pages come on standard input, one
// frame each, as the window read them from the help file, and each answer goes to standard output:
// the page prepared again as the window prepared it and shown in a text browser as the window's
// at its narrowest (or at the width a page written for the window's width was written for), the
// tallest it lays the page out at the largest zoom, the smallest and the largest again, and in the
// largest view the window can have, what preparing (for its font, the smallest and the largest),
// showing, zooming, drawing that view (at the top and where the page is dearest to draw) and
// copying the page cost, and the key of the page it
// wrote, which the window checks is its own.
// The window gives this process no display, limits its memory, and ends it when it stops
// answering; the CPU limit of each page it keeps itself, in the measure of its answer: a step is
// watched while it runs, and one past the limit is answered then and ends the process. The
// process lays text out at the window's dpi, which Qt fixes when it starts: a page asked at another
// dpi starts the process again, handing itself the page.
#include <sys/mman.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QMimeData>
#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QTextCursor>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "help/HelpLayoutProtocol.h"
#include "help/HelpPagePreparation.h"
#include "help/checker/HelpCostliestView.h"
#include "help/checker/HelpLayoutClock.h"

namespace tavrix {
namespace {

bool ReadExactly(int Fd, char* To, std::size_t Count) {
  while (Count > 0) {
    const ssize_t got = read(Fd, To, Count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    To += got;
    Count -= std::size_t(got);
  }
  return true;
}

bool WriteAll(int Fd, const QByteArray& Bytes) {
  const char* from = Bytes.constData();
  std::size_t left = std::size_t(Bytes.size());
  while (left > 0) {
    const ssize_t put = write(Fd, from, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    from += put;
    left -= std::size_t(put);
  }
  return true;
}

// The next message on Fd; nothing at its end or on a frame that is none of ours.
std::optional<QByteArray> ReadMessage(int Fd = STDIN_FILENO) {
  char head[4];
  if (!ReadExactly(Fd, head, 4)) return std::nullopt;
  std::uint32_t length = 0;
  for (char c : head) length = (length << 8) | std::uint8_t(c);
  if (length > kMaxHelpLayoutFrame) return std::nullopt;
  QByteArray message(qsizetype(length), Qt::Uninitialized);
  if (!ReadExactly(Fd, message.data(), length)) return std::nullopt;
  return message;
}

// Given as "--page FD" by the process that started this one again: the page it was asked.
constexpr const char* kPageArgument = "--page";

// The first page: handed over, or the first on standard input.
std::optional<QByteArray> FirstMessage(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], kPageArgument) != 0) return ReadMessage();
  const int fd = std::atoi(argv[2]);
  std::optional<QByteArray> message = ReadMessage(fd);
  close(fd);
  return message;
}

// The dpi a request lays text out at, as Qt takes it: whole, and one a screen can have.
int DpiOf(const HelpLayoutRequest& Request) {
  return std::isfinite(Request.Dpi) && Request.Dpi >= 24 && Request.Dpi <= 1200 ? int(std::lround(Request.Dpi)) : 96;
}

// Qt lays text out at this dpi from here on, pt sizes of the page's own among them, and scales
// nothing else: a px stays a px, as in the window.
void SetDpi(int Dpi) {
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  setenv("QT_FONT_DPI", std::to_string(Dpi).c_str(), 1);
  unsetenv("QT_SCALE_FACTOR");
  unsetenv("QT_SCREEN_SCALE_FACTORS");
}

// Starts this program again, handing it Message: Qt's dpi is fixed once it started. Returns only
// when that failed.
void StartAgainWith(const QByteArray& Message) {
  const int fd = memfd_create("tavrix-help-page", 0);
  if (fd < 0) return;
  if (!WriteAll(fd, HelpLayoutFrame(Message)) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return;
  }
  const std::string number = std::to_string(fd);
  char self[] = "tavrix-help-layout";
  char page[] = "--page";
  char* arguments[] = {self, page, const_cast<char*>(number.c_str()), nullptr};
  execv("/proc/self/exe", arguments);
  close(fd);
}

// A text browser as the window's, showing pictures by the URL the page names them with at the
// size the window shows them, and reading nothing from anywhere else.
class CheckedBrowser final : public QTextBrowser {
 public:
  explicit CheckedBrowser(const HelpLayoutRequest& Request) {
    for (const auto& [url, size] : Request.Pictures) Sizes.emplace(url, size);
  }

  // The pictures of a page prepared here, served as the window serves them.
  void ShowPictures(std::shared_ptr<HelpPagePictures> Read) { Prepared = std::move(Read); }

  // A picture as the window hands it over: as read for the page, or a pixmap of its size, made once.
  QVariant loadResource(int Type, const QUrl& Name) override {
    if (Type != QTextDocument::ImageResource) return QString();
    if (Prepared) return Prepared->Picture(HelpObjectPath(Name));
    const QString url = Name.toString(QUrl::FullyEncoded);
    if (const auto made = Pictures.find(url); made != Pictures.end()) return made->second;
    const auto found = Sizes.find(url);
    QPixmap picture(found != Sizes.end() ? found->second.expandedTo(QSize(1, 1)) : QSize(1, 1));
    picture.fill(Qt::transparent);
    return Pictures.emplace(url, picture).first->second;
  }

  // As the window's: the selection as HTML and as text, both made at once.
  QMimeData* createMimeDataFromSelection() const override {
    const QTextDocumentFragment selected(textCursor());
    auto* data = new QMimeData;
    data->setHtml(selected.toHtml());
    data->setText(selected.toPlainText());
    return data;
  }

 private:
  std::unordered_map<QString, QSize> Sizes;
  std::unordered_map<QString, QPixmap> Pictures;
  std::shared_ptr<HelpPagePictures> Prepared;
};

QFont FontFor(const QString& Described) {
  QFont font;
  font.fromString(Described);
  return font;
}

// The font's size as the window writes a page for it: em and percentages are of it.
double FontPx(const QFont& Font, int Dpi) { return Font.pointSizeF() > 0 ? Font.pointSizeF() * Dpi / 72 : Font.pixelSize(); }

// What the window does once its font or page changes: Qt's events, the layout of all of the
// page, which Qt lays out in steps as it is scrolled to, and drawing what it shows, whose glyphs
// each new font size draws anew. The document's height.
// The browser's view drawn, as the window draws it.
void Draw(QTextBrowser& Browser) {
  QImage shown(Browser.viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  Browser.viewport()->render(&shown);
}

// Qt's events and the layout of all of the page; its height.
double LaidOut(QTextBrowser& Browser) {
  QApplication::processEvents();
  QAbstractTextDocumentLayout& layout = *Browser.document()->documentLayout();
  layout.blockBoundingRect(Browser.document()->lastBlock());
  return layout.documentSize().height();
}

// Scrolls Browser to its view dearest to draw by the estimate of each line's drawing, which costs
// a small part of drawing it: drawing each view of a long page would cost the check dozens. False
// where that is the view shown.
bool ScrollToCostliestView(QTextBrowser& Browser) {
  // The scroll range follows the page's height only once Qt's events tell it.
  QApplication::processEvents();
  QScrollBar& bar = *Browser.verticalScrollBar();
  const int top = int(CostliestViewTop(DrawnPieces(*Browser.document()), Browser.viewport()->height(), bar.maximum()));
  if (top == bar.value()) return false;
  bar.setValue(top);
  return true;
}

double Settle(QTextBrowser& Browser) {
  const double height = LaidOut(Browser);
  Draw(Browser);
  return height;
}

// The browser at its narrowest; or, for a page written for the width of a wider window, as wide
// as that window: its percentages are of that width, and the window shows it at no other.
QSize Narrowest(const QTextBrowser& Browser, const HelpLayoutRequest& Request) {
  if (!(Request.Page.WidthPx > 0)) return Request.Browser;
  const double chrome = Browser.width() - Browser.contentsRect().width() + 2 * Request.DocumentMargin;
  const int width = int(std::lround(std::min(Request.Page.WidthPx + chrome, double(QWIDGETSIZE_MAX))));
  return {std::max(width, Request.Browser.width()), Request.Browser.height()};
}

// The steps LayOut times, each within the request's step limit: preparing for three fonts, showing,
// zooming out and in, each width, the largest view laid out at both zooms and there its first view
// and its dearest found and drawn, copying; and two more for what it does untimed around them.
double StepsAllowed(const HelpLayoutRequest& Request) { return 15 + double(Request.Widths.size()) + 2; }

// A test hook that makes a step of the checker's run without end: with
// TAVRIX_HELP_CHECK_SPIN=STEP in the environment (preparing, preparing for a zoom, showing, zooming,
// drawing or copying), the checker spins in that step once its work is done, as a page would that
// never ends it.
void SpinIfAsked(const char* Step) {
  static const char* const asked = std::getenv("TAVRIX_HELP_CHECK_SPIN");
  if (!asked || std::strcmp(asked, Step) != 0) return;
  volatile unsigned long spin = 0;
  for (;;) spin = spin + 1;
}

// The answer, and the end of the process: one of its threads is in work out of reach.
[[noreturn]] void AnswerAndEnd(const HelpLayoutAnswer& Answer) {
  _exit(WriteAll(STDOUT_FILENO, HelpLayoutFrame(EncodeHelpLayoutAnswer(Answer))) ? 0 : 3);
}

// The answer with Step's time as the clock's watch found it past its limit, at once; and the end
// of the process, whose thread is in Qt's layout of the page, out of reach.
[[noreturn]] void AnswerPastLimit(HelpLayoutAnswer Answer, double HelpLayoutAnswer::*Step, double Seconds, double Reference) {
  Answer.*Step = std::max(Answer.*Step, Seconds);
  Answer.ReferenceSeconds = Reference;
  Answer.PeakMB = CheckerPeakMB();
  AnswerAndEnd(Answer);
}

// The window's preparations of the page for the smallest and the largest font, which it makes at
// a notch beside its thread, keying what each wrote.
std::vector<std::function<void()>> ZoomedPreparations(const HelpLayoutRequest& Request) {
  const HelpPageOrigin origin = ReplayedOrigin(Request.Read);
  std::vector<std::function<void()>> preparations;
  for (const QString& font : {Request.SmallestFont, Request.Font}) {
    HelpPageToPrepare zoomed = Request.Page;
    zoomed.FontPx = FontPx(FontFor(font), DpiOf(Request));
    preparations.push_back([zoomed, origin] {
      HelpWrittenKey(PrepareHelpPage(zoomed, origin).Page.Html);
      SpinIfAsked("preparing for a zoom");
    });
  }
  return preparations;
}

// Lays the page out as the window would, step by step, and answers Key. A step past the request's
// limit ends the check there, as it runs: the page is refused for it whatever the step would go on
// to cost and the steps after it, and the process ends with its answer, long before the CPU
// limit that would end it unanswered.
HelpLayoutAnswer LayOut(const HelpLayoutRequest& Request, const QByteArray& Key) {
  HelpLayoutAnswer answer;
  answer.Key = Key;
  // Until the page is prepared, none is written: an answer then only refuses.
  answer.Written = QByteArray(kHelpLayoutKeyBytes, '\0');
  CheckedBrowser browser(Request);
  browser.setWordWrapMode(QTextOption::WrapMode(Request.WrapMode));
  browser.document()->setDocumentMargin(Request.DocumentMargin);
  browser.setFont(FontFor(Request.Font));
  browser.resize(Request.Browser);
  // Laid out as a shown window is, never drawn.
  browser.setAttribute(Qt::WA_DontShowOnScreen);
  browser.show();
  QApplication::processEvents();
  const QSize narrowest = Narrowest(browser, Request);
  browser.resize(narrowest);
  QApplication::processEvents();
  StepClock clock;
  LimitCheckerCpu(StepsAllowed(Request) * Request.StepWork * clock.Reference());
  const auto past = [&](double Seconds) { return Seconds > Request.StepWork * clock.Reference(); };
  // What the next step answers if it passes its limit while it runs: the answer so far.
  const auto watch = [&](double HelpLayoutAnswer::*Step) {
    clock.Watch(Request.StepWork, [answer, Step](double Seconds, double Reference) { AnswerPastLimit(answer, Step, Seconds, Reference); });
  };
  // The preparations for the other fonts, where they run beside the steps.
  std::future<double> preparingZoomed;
  const auto answered = [&] {
    clock.StopWatching();
    LimitCheckerCpu(0);
    answer.ReferenceSeconds = clock.Reference();
    answer.PeakMB = CheckerPeakMB();
    // Refused while they run, the page needs them no more, and the window starts a new checker
    // after a refusal for time.
    if (preparingZoomed.valid() && preparingZoomed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) AnswerAndEnd(answer);
    return answer;
  };
  watch(&HelpLayoutAnswer::PrepareSeconds);
  clock.Restart();
  // The window's page, prepared as the window prepared it beside its thread: a step of its own.
  const HelpPreparedPage shown = HelpLayoutPage(Request);
  const bool prepared = shown.Pictures != nullptr;
  browser.ShowPictures(shown.Pictures);
  if (prepared) SpinIfAsked("preparing");
  const QString& html = shown.Page.Html;
  answer.Written = HelpWrittenKey(html);
  if (prepared) {
    answer.PrepareSeconds = clock.Step();
    if (past(answer.PrepareSeconds)) return answered();
    // At each notch the window prepares the page again for the new font, beside its thread, and
    // keys what it wrote, which it shows only after a check of its own: the slowest preparation
    // counts. Here too they wait for no step, nor the steps for them.
    preparingZoomed = clock.Beside(ZoomedPreparations(Request), [answer](double Seconds, double Reference) {
      AnswerPastLimit(answer, &HelpLayoutAnswer::PrepareSeconds, Seconds, Reference);
    });
  }
  watch(&HelpLayoutAnswer::ShowSeconds);
  browser.setHtml(html);
  answer.HeightPx = Settle(browser);
  SpinIfAsked("showing");
  answer.ShowSeconds = clock.Step();
  if (past(answer.ShowSeconds)) return answered();
  // Zoomed out and in again: Qt lays a page out again taller than at first where runs of small
  // capitals were shaped before, so the tallest of the three counts, and the slower zoom.
  for (const QString& font : {Request.SmallestFont, Request.Font}) {
    watch(&HelpLayoutAnswer::ZoomSeconds);
    browser.setFont(FontFor(font));
    answer.HeightPx = std::max(answer.HeightPx, Settle(browser));
    SpinIfAsked("zooming");
    answer.ZoomSeconds = std::max(answer.ZoomSeconds, clock.Step());
    if (past(answer.ZoomSeconds)) return answered();
  }
  if (preparingZoomed.valid()) {
    answer.PrepareSeconds = std::max(answer.PrepareSeconds, preparingZoomed.get());
    if (past(answer.PrepareSeconds)) return answered();
  }
  // Floats that stand beside each other where the browser is wide enough, and overlap where it is
  // narrower than they are, stand below one another between: the page is taller there than at
  // either end. A window laid out again at another width is timed as a zoom is.
  for (const int width : Request.Widths) {
    watch(&HelpLayoutAnswer::ZoomSeconds);
    browser.resize(std::max(width, narrowest.width()), narrowest.height());
    answer.HeightPx = std::max(answer.HeightPx, Settle(browser));
    answer.ZoomSeconds = std::max(answer.ZoomSeconds, clock.Step());
    if (past(answer.ZoomSeconds)) return answered();
  }
  // The largest view the window can have, laid out as a zoom is and drawn, at both ends of the zoom:
  // drawing, not layout, is what some pages cost, and the window draws its whole view at every
  // scroll and resize. The largest zoom first, the font the browser has: the view then costs one
  // layout, where a new font and a new width at once cost two.
  for (const QString& font : {Request.Font, Request.SmallestFont}) {
    watch(&HelpLayoutAnswer::ZoomSeconds);
    browser.setFont(FontFor(font));
    browser.resize(Request.View.expandedTo(narrowest).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
    answer.HeightPx = std::max(answer.HeightPx, LaidOut(browser));
    answer.ZoomSeconds = std::max(answer.ZoomSeconds, clock.Step());
    if (past(answer.ZoomSeconds)) return answered();
    watch(&HelpLayoutAnswer::DrawSeconds);
    Draw(browser);
    SpinIfAsked("drawing");
    answer.DrawSeconds = std::max(answer.DrawSeconds, clock.Step());
    if (past(answer.DrawSeconds)) return answered();
    // The view dearer to draw further down, where there is one: the user scrolls to it. Finding it
    // is no step of the window's, yet held to the limit as drawing.
    watch(&HelpLayoutAnswer::DrawSeconds);
    const bool further = ScrollToCostliestView(browser);
    if (const double finding = clock.Step(); past(finding)) {
      answer.DrawSeconds = std::max(answer.DrawSeconds, finding);
      return answered();
    }
    if (!further) continue;
    watch(&HelpLayoutAnswer::DrawSeconds);
    Draw(browser);
    answer.DrawSeconds = std::max(answer.DrawSeconds, clock.Step());
    if (past(answer.DrawSeconds)) return answered();
    browser.verticalScrollBar()->setValue(0);
  }
  watch(&HelpLayoutAnswer::CopySeconds);
  clock.Restart();
  // As the window's copy: all of it selected, onto the clipboard, and drawn selected; in the
  // largest view, where the page is laid out already, drawn at the most the window can draw.
  // Laid out again at the narrowest, it cost the verdict a layout for nothing.
  browser.selectAll();
  browser.copy();
  Settle(browser);
  SpinIfAsked("copying");
  answer.CopySeconds = clock.Step();
  return answered();
}

}  // namespace
}  // namespace tavrix

int main(int argc, char** argv) {
  using namespace tavrix;
  StartBusyNeighbours();
  // No display: whatever the environment says, the page is laid out off screen.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // What Qt says of a hostile page's values would only fill the program's terminal.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  std::optional<QByteArray> message = FirstMessage(argc, argv);
  if (!message) return 0;
  std::optional<HelpLayoutRequest> request = DecodeHelpLayoutRequest(*message);
  if (!request) return 2;
  const int dpi = DpiOf(*request);
  SetDpi(dpi);
  QApplication app(argc, argv);
  for (; message; message = ReadMessage()) {
    request = DecodeHelpLayoutRequest(*message);
    if (!request) return 2;
    if (DpiOf(*request) != dpi) {
      StartAgainWith(*message);
      return 4;
    }
    if (!request->Style.isEmpty()) QApplication::setStyle(request->Style);
    // Set again for each page, as empty too: the sheet of the page before is not this one's.
    if (app.styleSheet() != request->StyleSheet) app.setStyleSheet(request->StyleSheet);
    const HelpLayoutAnswer answer = LayOut(*request, HelpLayoutKey(*message));
    if (!WriteAll(STDOUT_FILENO, HelpLayoutFrame(EncodeHelpLayoutAnswer(answer)))) return 3;
  }
  return 0;
}
