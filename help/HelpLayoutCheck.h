// The help window's side of its layout checker: before the window takes a page, Qt lays the page
// out in the checker, a process of ours (tavrix-help-layout) with no display and a limit on its
// memory, at the narrowest width and largest zoom the window offers, and draws it in the largest
// view the window can have, after preparing it again from what the window read of it. The window takes the page only when the answer tells a height
// safely below the one past which Qt's layout never ends, and each step within its work. It trusts
// only an answer to the question it asked, one frame as long as an answer, echoing the request's
// key and naming the page the window shows, every value within its range. A checker that says
// anything else, stops taking CPU time before it answers or takes far more than any page may is
// ended by its id, one that dies ends with it; either way the page is refused and the next page
// gets a new one. One check runs at a time; the newest page asked for waits behind it. A page
// found to fit, or too tall, is kept so for its content, so that showing it again needs no check;
// a page refused for the time a step took, or whose check ended without an answer, may come out
// otherwise another time, and is checked again when asked again.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "help/HelpLayoutProtocol.h"

class QTimer;

namespace tavrix {

struct HelpLayoutLimits {
  double HeightPx = 0;         // the tallest a page may be laid out at
  double StepWork = 0;         // reference layouts reading, laying out or copying the page may cost
  int AnswerMs = 0;            // wall time in which a checker that has not answered takes some CPU
                               // or waits for one
  double MemoryBytes = 0;      // the checker's address space
  double CpuSeconds = 0;       // the checker's CPU time on one page, far past what its own limit lets
                               // it take, for a checker that fails to keep that
};

// A page's request encoded once, as the checker is sent it, with the key its verdict is kept under:
// the key is always that of the request checked.
struct HelpLayoutQuestion {
  QByteArray Key;      // everything the page's layout depends on
  QByteArray Frame;    // the request, framed
  QByteArray Written;  // HelpWrittenKey of the page the window shows, which the answer names
};

struct HelpLayoutVerdict {
  enum class Outcome : std::uint8_t {
    Fits,        // laid out within the limits
    TooLarge,    // past a limit, or the checker did not answer in time or died on it
    NotChecked,  // no checker could be started
  };
  // Without an answer the page is refused this time and checked again when asked again.
  Outcome Result = Outcome::NotChecked;
  std::optional<HelpLayoutAnswer> Answer;  // what the checker said, where it said anything
  QString Why;                              // for the log and the user: what ended the check
  // Kept for the page's content: an answer that lets the page through, or refuses its height. A
  // refusal for time may have been a moment's load, and a check without an answer said nothing of
  // the page: either is said once, and the page asked again is checked again.
  bool Lasting = false;
};

class HelpLayoutCheck final : public QObject {
 public:
  HelpLayoutCheck(HelpLayoutLimits Limits, QObject* Parent = nullptr);
  ~HelpLayoutCheck() override;

  // Written: the page the window shows for Request, which the checker's answer must name as the
  // page it laid out.
  static HelpLayoutQuestion Question(const HelpLayoutRequest& Request, const QString& Written);
  static HelpLayoutQuestion Question(const HelpLayoutRequest& Request) { return Question(Request, Request.Html); }
  const HelpLayoutVerdict* Kept(const QByteArray& Key) const;

  // Checks the page asked about unless its verdict is kept or it is being checked; Verdict is
  // called with its key and its verdict once there is one.
  void Check(const HelpLayoutQuestion& Asked);
  // Blocks until the page under Key waits for its verdict no more, told or kept, or Msecs have
  // passed; true when it waits no more.
  bool WaitFor(const QByteArray& Key, int Msecs);
  // Starts the checker ahead of the first page, so that the first page waits for no start.
  void Start();
  // The checker running, for a test that ends it from outside; 0 when none runs.
  qint64 ProcessId() const;

  std::function<void(const QByteArray& Key, const HelpLayoutVerdict& Verdict)> Verdict;

  // The program started as the checker.
  QString ProgramPath() const;

  // Test hooks: the program run as the checker and its arguments.
  QString Program;
  QStringList Arguments;

 private:
  void SendNext();
  void Read();
  void Ended(const QString& Why, HelpLayoutVerdict::Outcome Result);
  // At each AnswerMs while a page is checked: ends a checker that took no CPU time since the last
  // and waits for anything but a CPU, or took too much in all.
  void Overdue();
  void StartDeadline();
  void Decide(const HelpLayoutAnswer& Answer);
  void Keep(const QByteArray& Key, HelpLayoutVerdict Verdict);
  void Stop();

  HelpLayoutLimits Limits;
  QProcess* Process = nullptr;  // child; none until the first page, or after one ended
  QTimer* Deadline = nullptr;   // child
  QByteArray Received;
  double CpuAtSend = 0;   // the checker's CPU seconds when the running page was sent
  double CpuAtTick = 0;   // and at the last deadline
  std::optional<HelpLayoutQuestion> Running;  // sent, its answer awaited
  std::optional<HelpLayoutQuestion> Waiting;  // the newest page asked for while another ran
  QHash<QByteArray, HelpLayoutVerdict> Verdicts;
};

// The checker beside the running program; where none is there, the fallback named, if any.
QString HelpLayoutCheckerPath();
// For the tests, tools and benchmarks that run from the build tree: the program names none, so
// that it never runs a checker from the builder's tree.
void SetHelpLayoutCheckerFallback(const QString& Path);

}  // namespace tavrix
