#include "help/checker/HelpLayoutClock.h"

#include <pthread.h>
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
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tavrix {
namespace {

// Layouts in a reading: about 15 ms together, past a moment's interruption.
constexpr int kReferenceRuns = 3;
constexpr int kMaxBusyNeighbours = 16;
// How often the watch reads a step's CPU time: a step ends at most this much past its limit, about
// one reference layout.
constexpr std::chrono::milliseconds kWatchPeriod{5};
// The CPUs of a virtual machine share the host's cores: at one moment some take half as long
// again as others for the same work. A page is kept on the fastest of at most this many.
constexpr int kMaxProbedCpus = 16;
constexpr unsigned long kProbeRounds = 1'000'000;

double SecondsOf(const timespec& Time) { return double(Time.tv_sec) + 1e-9 * double(Time.tv_nsec); }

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

// The CPU time a fixed piece of work takes on the CPU this thread runs on: about 0.3 ms.
double ProbeSeconds() {
  const double start = CheckerCpuSeconds();
  volatile unsigned long sink = 0;
  for (unsigned long k = 0; k < kProbeRounds; ++k) sink = sink + k;
  return CheckerCpuSeconds() - start;
}

}  // namespace

std::optional<int> FastestCpu(const cpu_set_t& Allowed) {
  if (CPU_COUNT(&Allowed) < 2) return std::nullopt;
  std::optional<int> fastest;
  double least = 0;
  int probed = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && probed < kMaxProbedCpus; ++cpu) {
    if (!CPU_ISSET(cpu, &Allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) continue;
    ++probed;
    // The better of two: the first may still pay for the move.
    const double took = std::min(ProbeSeconds(), ProbeSeconds());
    if (!fastest || took < least) {
      fastest = cpu;
      least = took;
    }
  }
  sched_setaffinity(0, sizeof Allowed, &Allowed);
  return fastest;
}

double CheckerCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return SecondsOf(now);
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
  if (pthread_getcpuclockid(pthread_self(), &StepCpu) != 0) StepCpu = CLOCK_THREAD_CPUTIME_ID;
  if (sched_getaffinity(0, sizeof Allowed, &Allowed) == 0) {
    // Where none is faster, kept where it is: a CPU spun on by the busy hook stays the checker's.
    const int cpu = FastestCpu(Allowed).value_or(sched_getcpu());
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    Pinned = cpu >= 0 && sched_setaffinity(0, sizeof one, &one) == 0;
  }
  Read();
}

StepClock::~StepClock() {
  {
    const std::lock_guard lock(Lock);
    Stopping = true;
  }
  Wake.notify_all();
  if (Side.joinable()) Side.join();
  if (Watcher.joinable()) Watcher.join();
  if (Pinned) sched_setaffinity(0, sizeof Allowed, &Allowed);
}

void StepClock::Read() {
  const double reading = ReferenceLayoutSeconds();
  const std::lock_guard lock(Lock);
  Readings.push_back(reading);
  StepStart = CheckerCpuSeconds();
  Timing = true;
}

double StepClock::Step() {
  double took = 0;
  {
    const std::lock_guard lock(Lock);
    took = CheckerCpuSeconds() - StepStart;
    // The reference reading is no step's.
    Timing = false;
  }
  Read();
  return took;
}

void StepClock::Restart() {
  const std::lock_guard lock(Lock);
  StepStart = CheckerCpuSeconds();
  Timing = true;
}

void StepClock::Pause() {
  const std::lock_guard lock(Lock);
  Timing = false;
}

void StepClock::Watch(double Limit, PastLimit Past) {
  {
    const std::lock_guard lock(Lock);
    this->Limit = Limit;
    this->Past = std::move(Past);
  }
  if (!Watcher.joinable()) Watcher = std::thread([this] { Watching(); });
}

void StepClock::Watching() {
  std::unique_lock lock(Lock);
  while (!Stopping) {
    Wake.wait_for(lock, kWatchPeriod);
    if (Stopping) continue;
    if (Timing) TellIfPast(StepCpu, StepStart, Past);
    if (BesidePast) TellIfPast(BesideCpu, BesideStart, BesidePast);
  }
}

void StepClock::TellIfPast(clockid_t Cpu, double Start, PastLimit& Past) {
  timespec now{};
  if (!Past || clock_gettime(Cpu, &now) != 0) return;
  const double took = SecondsOf(now) - Start;
  const double reference = ReferenceLocked();
  if (!(took > Limit * reference)) return;
  // Told once; the checker's Past never returns.
  const PastLimit past = std::move(Past);
  Past = nullptr;
  past(took, reference);
}

void StepClock::StopWatching() {
  const std::lock_guard lock(Lock);
  Watched = false;
  Past = nullptr;
  BesidePast = nullptr;
}

std::future<double> StepClock::Beside(std::vector<std::function<void()>> Steps, PastLimit Past) {
  std::promise<double> most;
  std::future<double> result = most.get_future();
  if (Side.joinable()) Side.join();
  Side = std::thread([this, steps = std::move(Steps), past = std::move(Past), most = std::move(most)]() mutable {
    RunBeside(std::move(steps), std::move(past), std::move(most));
  });
  if (!Watcher.joinable()) Watcher = std::thread([this] { Watching(); });
  return result;
}

void StepClock::RunBeside(std::vector<std::function<void()>> Steps, PastLimit Past, std::promise<double> Most) {
  // Made on the clock's CPU, the thread would wait for it.
  if (Pinned) sched_setaffinity(0, sizeof Allowed, &Allowed);
  clockid_t cpu{};
  // Without a clock of its own, nothing could watch it; it is timed all the same.
  const bool watched = pthread_getcpuclockid(pthread_self(), &cpu) == 0;
  double most = 0;
  for (const std::function<void()>& step : Steps) {
    const double start = CheckerCpuSeconds();
    if (watched) {
      const std::lock_guard lock(Lock);
      if (!Watched) break;
      BesideCpu = cpu;
      BesideStart = start;
      BesidePast = Past;
    }
    step();
    most = std::max(most, CheckerCpuSeconds() - start);
    const std::lock_guard lock(Lock);
    BesidePast = nullptr;
  }
  Most.set_value(most);
}

double StepClock::Reference() const {
  const std::lock_guard lock(Lock);
  return ReferenceLocked();
}

double StepClock::ReferenceLocked() const {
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
