// tavrix-help-layout: lays a help page out with Qt's own layout before the help window takes it.
// Qt's layout of a page past 8,388,607 px never ends, and no model of it from outside has held,
// so the window asks Qt itself, here, in a process it can end. Pages come on standard input, one
// frame each, and each answer goes to standard output: the height at the narrowest width and
// largest zoom the window offers, and what reading, laying out and copying the page cost. The
// window gives this process no display, limits its memory, and ends it when it does not answer
// in time; the CPU limit of each page it enforces itself, a page past it ending the process.
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QUrl>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "help/HelpLayoutProtocol.h"

namespace tavrix {
namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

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

// The next message on standard input; nothing at its end or on a frame that is none of ours.
std::optional<QByteArray> ReadMessage() {
  char head[4];
  if (!ReadExactly(STDIN_FILENO, head, 4)) return std::nullopt;
  std::uint32_t length = 0;
  for (char c : head) length = (length << 8) | std::uint8_t(c);
  if (length > kMaxHelpLayoutFrame) return std::nullopt;
  QByteArray message(qsizetype(length), Qt::Uninitialized);
  if (!ReadExactly(STDIN_FILENO, message.data(), length)) return std::nullopt;
  return message;
}

// Pictures by the URL the page names them with, at the size the window shows them; nothing is
// ever read from anywhere else.
class CheckedDocument final : public QTextDocument {
 public:
  explicit CheckedDocument(const HelpLayoutRequest& Request) {
    for (const auto& [url, size] : Request.Pictures) Sizes.emplace(url, size);
  }

 protected:
  QVariant loadResource(int Type, const QUrl& Name) override {
    if (Type != QTextDocument::ImageResource) return QString();
    const auto found = Sizes.find(Name.toString(QUrl::FullyEncoded));
    const QSize size = found != Sizes.end() ? found->second : QSize(1, 1);
    // One bit a pixel: the size is what counts, not the picture.
    return QImage(size.expandedTo(QSize(1, 1)), QImage::Format_Mono);
  }

 private:
  std::unordered_map<QString, QSize> Sizes;
};

// The window's font at its largest zoom, for this process's dpi.
QFont FontFor(const HelpLayoutRequest& Request) {
  QFont font;
  font.fromString(Request.Font);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
  if (font.pointSizeF() > 0 && dpi > 0 && Request.Dpi > 0) font.setPointSizeF(font.pointSizeF() * Request.Dpi / dpi);
  return font;
}

void LimitCpu(double Seconds) {
  itimerval limit{};
  limit.it_value.tv_sec = time_t(Seconds);
  limit.it_value.tv_usec = suseconds_t((Seconds - std::floor(Seconds)) * 1e6);
  setitimer(ITIMER_PROF, &limit, nullptr);
}

HelpLayoutAnswer LayOut(const HelpLayoutRequest& Request) {
  HelpLayoutAnswer answer;
  CheckedDocument document(Request);
  document.setDocumentMargin(Request.DocumentMargin);
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WrapMode(Request.WrapMode));
  document.setDefaultTextOption(option);
  document.setDefaultFont(FontFor(Request));
  document.setPageSize(QSizeF(Request.ViewportWidth, -1));
  double before = CpuSeconds();
  document.setHtml(Request.Html);
  double after = CpuSeconds();
  answer.ReadSeconds = after - before;
  before = after;
  QAbstractTextDocumentLayout& layout = *document.documentLayout();
  layout.blockBoundingRect(document.lastBlock());
  const QSizeF size = layout.documentSize();
  after = CpuSeconds();
  answer.LayoutSeconds = after - before;
  answer.HeightPx = size.height();
  answer.WidthPx = size.width();
  before = after;
  QTextCursor all(&document);
  all.select(QTextCursor::Document);
  const QTextDocumentFragment copied(all);
  const QString html = copied.toHtml(), text = copied.toPlainText();
  answer.CopySeconds = CpuSeconds() - before;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  answer.PeakMB = double(usage.ru_maxrss) / 1024;
  return answer;
}

}  // namespace
}  // namespace tavrix

int main(int argc, char** argv) {
  using namespace tavrix;
  // No display: whatever the environment says, the page is laid out off screen.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // What Qt says of a hostile page's values would only fill the program's terminal.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QGuiApplication app(argc, argv);
  while (const std::optional<QByteArray> message = ReadMessage()) {
    const std::optional<HelpLayoutRequest> request = DecodeHelpLayoutRequest(*message);
    if (!request) return 2;
    LimitCpu(request->CpuSeconds);
    const HelpLayoutAnswer answer = LayOut(*request);
    LimitCpu(0);
    if (!WriteAll(STDOUT_FILENO, HelpLayoutFrame(EncodeHelpLayoutAnswer(answer)))) return 3;
  }
  return 0;
}
