#include "help/checker/HelpLayoutClock.h"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tavrix {
namespace {

// Layouts in a reading: about 15 ms together, past a moment's interruption.
constexpr int kReferenceRuns = 3;
constexpr int kMaxBusyNeighbours = 16;

// Paragraphs and a table as help pages have them, about 1/30 s at a quiet desktop's speed.
const QString& ReferencePage() {
  static const QString page = [] {
    const QString sentence = QStringLiteral("Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ");
    QString html = QStringLiteral("<h1>Planetengetriebe</h1>");
    for (int k = 0; k < 12; ++k) html += QStringLiteral("<p>%1</p>").arg(sentence.repeated(4));
    html += QStringLiteral("<table border=\"1\" cellpadding=\"2\">");
    for (int k = 0; k < 40; ++k)
      html += QStringLiteral("<tr><td>Z\u00e4hnezahl %1</td><td>%2,5&nbsp;mm</td><td>N&nbsp;m</td><td>gilt f\u00fcr die Stufe %3, "
                             "wenn der Steg treibt; siehe Tabelle&nbsp;%4</td></tr>")
                  .arg(k)
                  .arg(12 + k)
                  .arg(k % 7 + 1)
                  .arg(k % 12 + 1);
    return html + QStringLiteral("</table>");
  }();
  return page;
}

void ReferenceLayout() {
  QTextDocument document;
  QFont font;
  font.setPixelSize(16);
  document.setDefaultFont(font);
  document.setTextWidth(280);
  document.setHtml(ReferencePage());
  document.documentLayout()->documentSize();
}

}  // namespace

double CheckerCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

double ReferenceLayoutSeconds() {
  // The first layout of a process loads fonts and fills caches: three times the others.
  static const bool warm = (ReferenceLayout(), true);
  (void)warm;
  const double before = CheckerCpuSeconds();
  for (int run = 0; run < kReferenceRuns; ++run) ReferenceLayout();
  return (CheckerCpuSeconds() - before) / kReferenceRuns;
}

StepClock::StepClock() {
  // Kept where it is: a CPU spun on by the busy hook stays the checker's.
  const int here = sched_getcpu();
  if (here >= 0 && sched_getaffinity(0, sizeof Allowed, &Allowed) == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    Pinned = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  Read();
}

StepClock::~StepClock() {
  if (Pinned) sched_setaffinity(0, sizeof Allowed, &Allowed);
}

void StepClock::Read() {
  Readings.push_back(ReferenceLayoutSeconds());
  StepStart = CheckerCpuSeconds();
}

double StepClock::Step() {
  const double took = CheckerCpuSeconds() - StepStart;
  Read();
  return took;
}

void StepClock::Restart() { StepStart = CheckerCpuSeconds(); }

double StepClock::Reference() const {
  std::vector<double> sorted = Readings;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double CheckerPeakMB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
  return 0;
}

void LimitCheckerCpu(double Seconds) {
  itimerval limit{};
  limit.it_value.tv_sec = time_t(Seconds);
  limit.it_value.tv_usec = suseconds_t((Seconds - std::floor(Seconds)) * 1e6);
  setitimer(ITIMER_PROF, &limit, nullptr);
}

void StartBusyNeighbours() {
  const char* asked = std::getenv("TAVRIX_HELP_CHECK_BUSY");
  const int count = asked ? std::clamp(std::atoi(asked), 0, kMaxBusyNeighbours) : 0;
  if (count == 0) return;
  // All on the CPU the checker runs on now, the checker kept there too.
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(std::max(0, sched_getcpu()), &one);
  sched_setaffinity(0, sizeof one, &one);
  // Started again for another dpi, the checker keeps those it has.
  unsetenv("TAVRIX_HELP_CHECK_BUSY");
  const pid_t checker = getpid();
  for (int k = 0; k < count; ++k) {
    if (fork() != 0) continue;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != checker) _exit(0);
    // The window's pipes stay the checker's alone: its end closes them.
    close(STDIN_FILENO);
    close(STDOUT_FILENO);
    volatile unsigned long spin = 0;
    for (;;) spin = spin + 1;
  }
}

}  // namespace tavrix
