// Call flow: Check → SendNext (Start: the checker with its limits) → Read (a frame) → Decide →
// Keep → Verdict; Ended where the checker fails to start, dies, says what no answer says, or
// stops taking CPU time or takes too much (Overdue, at each Deadline).
#include "help/HelpLayoutCheck.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>

#include <limits>

namespace tavrix {
namespace {

QString Seconds(double Value) { return QString::number(Value, 'f', 2); }

// Why Answer keeps a page out for time, empty when each step kept its limit.
QString StepPastLimit(const HelpLayoutAnswer& Answer, const HelpLayoutLimits& Limits) {
  const std::pair<const char*, double> steps[] = {
      {"preparing", Answer.PrepareSeconds}, {"showing", Answer.ShowSeconds}, {"zooming out", Answer.ZoomSeconds},
      {"copying", Answer.CopySeconds}, {"drawing", Answer.DrawSeconds}};
  for (const auto& [step, seconds] : steps)
    if (!(seconds <= Limits.StepWork * Answer.ReferenceSeconds))
      return QStringLiteral("%1 took %2 s, %3 reference layouts")
          .arg(QLatin1String(step), Seconds(seconds), QString::number(seconds / Answer.ReferenceSeconds, 'f', 1));
  return {};
}

// Why Answer keeps a page out, empty when it fits the limits.
QString PastLimits(const HelpLayoutAnswer& Answer, const HelpLayoutLimits& Limits) {
  if (Answer.HeightPx > Limits.HeightPx) return QStringLiteral("laid out %1 px high").arg(Answer.HeightPx, 0, 'f', 0);
  return StepPastLimit(Answer, Limits);
}

// The kernel counts a process's CPU time in ticks.
constexpr double kCpuTickSlack = 0.05;

// What the kernel says of process Id from its third field on, the state first; nothing where it
// says nothing.
QList<QByteArray> ProcessStat(qint64 Id) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(Id));
  if (Id <= 0 || !stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = stat.readAll();
  // The program's name may hold anything, a ')' too: the fields follow the last one.
  return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// CPU seconds process Id has taken so far, its user and system time (the 14th and 15th fields);
// nothing where the kernel does not say.
std::optional<double> ProcessCpuSeconds(qint64 Id) {
  const QList<QByteArray> fields = ProcessStat(Id);
  if (fields.size() < 13) return std::nullopt;
  bool user = false, system = false;
  const double ticks = double(fields[11].toULongLong(&user)) + double(fields[12].toULongLong(&system));
  if (!user || !system) return std::nullopt;
  return ticks / double(sysconf(_SC_CLK_TCK));
}

// Process Id runs or waits only for a CPU. A checker of the lowest priority beside busy neighbours
// may wait many times the answer time for a few ms of CPU, less than the tick its time is counted
// in: it works all the same, where a stopped or hung one sleeps.
bool ProcessRunnable(qint64 Id) {
  const QList<QByteArray> fields = ProcessStat(Id);
  return !fields.isEmpty() && fields[0] == "R";
}

// What no answer can say, empty where Answer can: a value outside its range, a time past the CPU
// time the checker took in all (Taken, where the kernel says).
QString Impossible(const HelpLayoutAnswer& Answer, const HelpLayoutLimits& Limits, std::optional<double> Taken) {
  constexpr double kAny = std::numeric_limits<double>::max();
  const double taken = Taken ? *Taken + kCpuTickSlack : kAny;
  const double memoryMb = Limits.MemoryBytes > 0 ? Limits.MemoryBytes / double(1 << 20) : kAny;
  const struct {
    const char* Name;
    double Value, Least, Most;
  } values[] = {
      {"height", Answer.HeightPx, 0, kAny},
      {"time to show", Answer.ShowSeconds, 0, taken},
      {"time to zoom", Answer.ZoomSeconds, 0, taken},
      {"time to copy", Answer.CopySeconds, 0, taken},
      {"time to prepare", Answer.PrepareSeconds, 0, taken},
      {"time to draw", Answer.DrawSeconds, 0, taken},
      {"reference layout's time", Answer.ReferenceSeconds, std::numeric_limits<double>::min(), taken},
      {"peak memory", Answer.PeakMB, 0, memoryMb},
  };
  // NaN is within no range.
  for (const auto& value : values)
    if (!(value.Value >= value.Least && value.Value <= value.Most))
      return QStringLiteral("the checker answered a %1 of %2").arg(QLatin1String(value.Name)).arg(value.Value);
  return {};
}

// Named before main, where it is named at all.
QString& CheckerFallback() {
  static QString path;
  return path;
}

}  // namespace

QString HelpLayoutCheckerPath() {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrix-help-layout");
  if (QFileInfo(beside).isExecutable() || CheckerFallback().isEmpty()) return beside;
  return CheckerFallback();
}

void SetHelpLayoutCheckerFallback(const QString& Path) { CheckerFallback() = Path; }

HelpLayoutCheck::HelpLayoutCheck(HelpLayoutLimits Limits, QObject* Parent)
    : QObject(Parent), Limits(Limits), Deadline(new QTimer(this)) {
  Deadline->setSingleShot(true);
  connect(Deadline, &QTimer::timeout, this, [this] { Overdue(); });
}

HelpLayoutCheck::~HelpLayoutCheck() { Stop(); }

HelpLayoutQuestion HelpLayoutCheck::Question(const HelpLayoutRequest& Request, const QString& Written) {
  const QByteArray message = EncodeHelpLayoutRequest(Request);
  return {HelpLayoutKey(message), HelpLayoutFrame(message), HelpWrittenKey(Written)};
}

const HelpLayoutVerdict* HelpLayoutCheck::Kept(const QByteArray& Key) const {
  const auto found = Verdicts.constFind(Key);
  return found == Verdicts.constEnd() ? nullptr : &*found;
}

void HelpLayoutCheck::Check(const HelpLayoutQuestion& Asked) {
  if (Verdicts.contains(Asked.Key) || (Running && Running->Key == Asked.Key)) return;
  Waiting = Asked;
  SendNext();
}

void HelpLayoutCheck::Start() {
  if (Process) return;
  Process = new QProcess(this);
  Process->setProgram(ProgramPath());
  Process->setArguments(Arguments);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  Process->setProcessEnvironment(environment);
  Process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const rlim_t memory = Limits.MemoryBytes > 0 ? rlim_t(Limits.MemoryBytes) : RLIM_INFINITY;
  Process->setChildProcessModifier([memory] {
    // Between fork and exec: only calls safe there.
    const rlimit space{memory, memory}, core{0, 0};
    setrlimit(RLIMIT_AS, &space);
    setrlimit(RLIMIT_CORE, &core);
  });
  QProcess* process = Process;
  connect(process, &QProcess::readyReadStandardOutput, this, [this] { Read(); });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError Error) {
    if (process != Process) return;
    if (Error == QProcess::FailedToStart)
      Ended(QStringLiteral("the checker %1 could not be started").arg(process->program()), HelpLayoutVerdict::Outcome::NotChecked);
    else if (Error == QProcess::Crashed || Error == QProcess::WriteError)
      Ended(QStringLiteral("the checker ended"), HelpLayoutVerdict::Outcome::TooLarge);
  });
  connect(process, &QProcess::finished, this, [this, process] {
    if (process == Process) Ended(QStringLiteral("the checker ended"), HelpLayoutVerdict::Outcome::TooLarge);
  });
  Received.clear();
  Process->start(QIODevice::ReadWrite);
}

QString HelpLayoutCheck::ProgramPath() const { return Program.isEmpty() ? HelpLayoutCheckerPath() : Program; }

qint64 HelpLayoutCheck::ProcessId() const { return Process ? Process->processId() : 0; }

void HelpLayoutCheck::SendNext() {
  if (Running || !Waiting) return;
  Running = std::move(Waiting);
  Waiting.reset();
  Start();
  // Starting may already have failed, and told so.
  if (!Process || !Running) return;
  Process->write(Running->Frame);
  StartDeadline();
}

void HelpLayoutCheck::StartDeadline() {
  CpuAtSend = CpuAtTick = ProcessCpuSeconds(Process->processId()).value_or(0);
  Deadline->start(Limits.AnswerMs);
}

void HelpLayoutCheck::Overdue() {
  if (!Process || !Running) return;
  // On a loaded machine the look may come before the window has taken an answer written since the
  // last look, the checker now waiting for the next page, or before it has sent the checker all of
  // the page: the answer is taken first, which may send the next page with a deadline of its own,
  // and the page's answer time starts once the checker has the page.
  QProcess* const process = Process;
  const QByteArray asked = Running->Key;
  const qint64 unsent = process->bytesToWrite();
  process->waitForReadyRead(0);
  if (Process != process || !Running || Running->Key != asked) return;
  if (process->bytesToWrite() < unsent) {
    CpuAtTick = ProcessCpuSeconds(process->processId()).value_or(CpuAtTick);
    Deadline->start(Limits.AnswerMs);
    return;
  }
  // A busy machine slows the checker down, and the page's own limit is the checker's to keep; one
  // that took no CPU time since the last look and waits for anything but a CPU is stopped, hung or
  // waiting for something else.
  const std::optional<double> cpu = ProcessCpuSeconds(Process->processId());
  if (!cpu || (*cpu <= CpuAtTick && !ProcessRunnable(Process->processId()))) {
    Ended(QStringLiteral("no answer within %1 s").arg(Seconds(Limits.AnswerMs / 1000.0)), HelpLayoutVerdict::Outcome::TooLarge);
    return;
  }
  if (*cpu - CpuAtSend > Limits.CpuSeconds) {
    Ended(QStringLiteral("no answer within %1 s of CPU time").arg(Seconds(Limits.CpuSeconds)), HelpLayoutVerdict::Outcome::TooLarge);
    return;
  }
  CpuAtTick = *cpu;
  Deadline->start(Limits.AnswerMs);
}

void HelpLayoutCheck::Read() {
  if (!Process) return;
  Received += Process->readAllStandardOutput();
  const auto refuse = [this](const QString& Why) { Ended(Why, HelpLayoutVerdict::Outcome::TooLarge); };
  if (!Running) {
    if (!Received.isEmpty()) refuse(QStringLiteral("the checker answered a question not asked"));
    return;
  }
  bool broken = false;
  const std::optional<QByteArray> message = TakeHelpLayoutFrame(Received, kHelpLayoutAnswerBytes, broken);
  if (broken) return refuse(QStringLiteral("the checker answered more than an answer holds"));
  if (!message) return;
  if (!Received.isEmpty()) return refuse(QStringLiteral("the checker answered more than it was asked"));
  const std::optional<HelpLayoutAnswer> answer = DecodeHelpLayoutAnswer(*message);
  if (!answer) return refuse(QStringLiteral("the checker answered with nothing readable"));
  if (answer->Key != Running.value().Key) return refuse(QStringLiteral("the checker answered another question"));
  // A page is let through only by an answer about it; an answer that refuses refuses this page,
  // whichever the checker had written by then, none where it ended a step of preparing.
  if (answer->Written != Running->Written && PastLimits(*answer, Limits).isEmpty())
    return refuse(QStringLiteral("the checker laid out another page"));
  if (const QString impossible = Impossible(*answer, Limits, ProcessCpuSeconds(Process->processId())); !impossible.isEmpty())
    return refuse(impossible);
  Deadline->stop();
  Decide(*answer);
}

void HelpLayoutCheck::Decide(const HelpLayoutAnswer& Answer) {
  HelpLayoutVerdict verdict;
  verdict.Answer = Answer;
  verdict.Why = PastLimits(Answer, Limits);
  verdict.Result = verdict.Why.isEmpty() ? HelpLayoutVerdict::Outcome::Fits : HelpLayoutVerdict::Outcome::TooLarge;
  verdict.Lasting = verdict.Result == HelpLayoutVerdict::Outcome::Fits || Answer.HeightPx > Limits.HeightPx;
  const QByteArray key = Running->Key;
  Running.reset();
  // A checker that finds a step past its limit while it runs answers and ends: the next page is
  // given a new one, not the one on its way out, which would refuse it for ending.
  if (!StepPastLimit(Answer, Limits).isEmpty()) Stop();
  Keep(key, std::move(verdict));
}

void HelpLayoutCheck::Ended(const QString& Why, HelpLayoutVerdict::Outcome Result) {
  Deadline->stop();
  Stop();
  if (!Running) return;
  const QByteArray key = Running->Key;
  Running.reset();
  HelpLayoutVerdict verdict;
  verdict.Result = Result;
  verdict.Why = Why;
  Keep(key, std::move(verdict));
}

void HelpLayoutCheck::Keep(const QByteArray& Key, HelpLayoutVerdict Verdict) {
  // Only the checker's answer of a height, or of a page that fits, speaks of the page alone: a
  // checker that could not start, was ended or crashed, or found a step slow on a loaded machine
  // may do otherwise another time.
  if (Verdict.Lasting) Verdicts.insert(Key, Verdict);
  if (this->Verdict) this->Verdict(Key, Verdict);
  SendNext();
}

void HelpLayoutCheck::Stop() {
  if (!Process) return;
  QProcess* process = Process;
  Process = nullptr;
  process->disconnect(this);
  process->kill();
  // Reaped once its signals are done with; it may be the sender of the signal that ended it.
  process->waitForFinished(1000);
  process->deleteLater();
  Received.clear();
}

bool HelpLayoutCheck::WaitFor(const QByteArray& Key, int Msecs) {
  QElapsedTimer waited;
  waited.start();
  auto waiting = [&] { return (Running && Running->Key == Key) || (Waiting && Waiting->Key == Key); };
  while (waiting() && waited.elapsed() < Msecs) {
    if (!Process) {
      SendNext();
      continue;
    }
    const int left = int(std::max<qint64>(1, Msecs - waited.elapsed()));
    // A timer does not fire while this waits: the deadline is kept here too.
    const int untilDeadline = Deadline->isActive() ? Deadline->remainingTime() : left;
    if (untilDeadline <= 0) {
      Deadline->stop();
      Overdue();
      continue;
    }
    QProcess* process = Process;
    if (!process->waitForReadyRead(std::min(left, untilDeadline)) && process == Process &&
        process->state() == QProcess::NotRunning)
      Ended(QStringLiteral("the checker ended"), HelpLayoutVerdict::Outcome::TooLarge);
  }
  return !waiting();
}

}  // namespace tavrix
