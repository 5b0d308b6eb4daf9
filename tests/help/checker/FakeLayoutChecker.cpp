// A layout checker that answers as a test tells it, to show what the help window makes of answers
// the real checker never gives.
//
//   tavrix_fake_help_layout MODE [HEIGHT SHOW ZOOM COPY PEAK REFERENCE PREPARE DRAW]
//
// Each request on standard input is answered with the values given (by default a page that fits,
// in no time), its key echoed and the page it shows named, as MODE says:
//   answer     as asked                     other-key  with the key of another request
//   other-page naming another page than the one the request shows
//   twice      two answers to each request  unasked    an answer before any request, then as asked
//   twice-at-once  two answers to each request, written at once
//   long-frame a frame one byte longer than any answer
//   stream     a frame as long as a request may be, and bytes without end
//   burn S     as asked, once it has taken S seconds of CPU time
#include <time.h>
#include <unistd.h>

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "help/HelpLayoutProtocol.h"

namespace {

using namespace tavrix;

std::optional<QByteArray> Read() {
  unsigned char head[4];
  if (std::fread(head, 1, 4, stdin) != 4) return std::nullopt;
  const std::uint32_t length = std::uint32_t(head[0]) << 24 | std::uint32_t(head[1]) << 16 | std::uint32_t(head[2]) << 8 | head[3];
  QByteArray message(qsizetype(length), Qt::Uninitialized);
  if (std::fread(message.data(), 1, length, stdin) != length) return std::nullopt;
  return message;
}

void Write(const QByteArray& Bytes) {
  std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), stdout);
  std::fflush(stdout);
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "answer";
  double burn = 0;
  int first = 2;
  if (mode == "burn" && argc > 2) burn = std::strtod(argv[first++], nullptr);
  HelpLayoutAnswer answer;
  answer.HeightPx = 100;
  answer.PeakMB = 1;
  answer.ReferenceSeconds = 0.001;
  double* values[] = {&answer.HeightPx, &answer.ShowSeconds,      &answer.ZoomSeconds,     &answer.CopySeconds,
                      &answer.PeakMB,   &answer.ReferenceSeconds, &answer.PrepareSeconds, &answer.DrawSeconds};
  for (double* value : values)
    if (first < argc) *value = std::strtod(argv[first++], nullptr);
  auto answered = [&](const QByteArray& Key) {
    answer.Key = Key;
    return HelpLayoutFrame(EncodeHelpLayoutAnswer(answer));
  };
  answer.Written = HelpWrittenKey({});
  if (mode == "unasked") Write(answered(HelpLayoutKey("unasked")));
  while (const std::optional<QByteArray> message = Read()) {
    const QByteArray key = HelpLayoutKey(*message);
    const std::optional<HelpLayoutRequest> request = DecodeHelpLayoutRequest(*message);
    const QString page = request ? HelpLayoutPage(*request).Page.Html : QString();
    answer.Written = HelpWrittenKey(mode == "other-page" ? page + QLatin1Char(' ') : page);
    if (mode == "long-frame") {
      Write(HelpLayoutFrame(QByteArray(qsizetype(kHelpLayoutAnswerBytes) + 1, 'x')));
    } else if (mode == "stream") {
      Write(HelpLayoutFrame({}).replace(0, 4, QByteArray("\x0f\xff\xff\xff", 4)));
      const QByteArray chunk(1 << 16, 'x');
      for (;;) Write(chunk);
    } else if (mode == "other-key") {
      Write(answered(HelpLayoutKey(*message + 'x')));
    } else {
      while (CpuSeconds() < burn) {
      }
      if (mode == "twice-at-once") {
        Write(answered(key) + answered(key));
        continue;
      }
      Write(answered(key));
      if (mode == "twice") Write(answered(key));
    }
  }
  return 0;
}
