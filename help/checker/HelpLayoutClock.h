// How the layout checker measures what a page costs, in a measure the machine's load does not
// change: CPU time counted beside a fixed reference layout timed on the same CPU between the page's
// steps, so that a machine busy with other work, or slower throughout, makes both slower alike.
#pragma once

#include <sched.h>
#include <time.h>

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tavrix {

// CPU time of the thread that lays pages out, to the nanosecond. The process's own clock is
// counted in ticks once a CPU timer is set, as LimitCheckerCpu sets one.
double CheckerCpuSeconds();
// CPU seconds one reference layout takes here now: the mean of a few runs in a row.
double ReferenceLayoutSeconds();
// Of the CPUs Allowed, the one that does a fixed piece of work quickest now; nothing where there
// is one alone, or none could be tried. The calling thread may run on all of Allowed afterwards.
std::optional<int> FastestCpu(const cpu_set_t& Allowed);

// Times the steps of one page, reading the reference layout before the first and after each, all
// on one CPU: the fastest when the page came, where the checker may have more than one. CPUs of
// one machine differ by half as much again (a virtual machine's share different cores of its
// host), and the process would otherwise move between them within a page; a reading beside each
// step follows a CPU that gets busier.
// A step is watched while it runs, from a thread of the clock's own, on the CPU clock of the
// thread that made the clock: one that passes its limit is ended then, not once it is done, which
// for a hostile page may be minutes later.
class StepClock {
 public:
  StepClock();
  ~StepClock();
  StepClock(const StepClock&) = delete;
  StepClock& operator=(const StepClock&) = delete;

  // The CPU seconds since the clock started or the last step ended; the reference is read again.
  double Step();
  // What the process does from here on until the next step ends is that step's alone.
  void Restart();
  // What the process does from here on until Restart is no step of the page's: nothing watches it.
  void Pause();
  // The reference layout's CPU seconds: the middle reading so far, where a moment's interruption
  // of one of them moves it least.
  double Reference() const;

  // From here on, once the step running has taken more than Limit reference layouts, Past is
  // called at once, on the watching thread, with the step's CPU seconds so far and the reference
  // layout's; Past answers for the page and ends the process. Called again, it replaces Past.
  using PastLimit = std::function<void(double Seconds, double Reference)>;
  void Watch(double Limit, PastLimit Past);
  // Nothing is told from here on, of the clock's thread or of the steps beside: the page is
  // answered, and only one answer may go.
  void StopWatching();

  // Runs each of Steps in turn on a thread of its own, beside the steps of the clock's thread and
  // on any CPU the process was allowed: steps that wait for nothing of the others' need not wait
  // for them either. Each is timed on that thread's CPU clock and watched as a step is, under
  // Watch's limit, with Past told if it passes it. The most CPU seconds one of them took; the
  // clock waits for the thread before it goes.
  std::future<double> Beside(std::vector<std::function<void()>> Steps, PastLimit Past);

 private:
  void Read();
  double ReferenceLocked() const;
  void Watching();
  // Tells Past once the step timed on Cpu from Start has passed the limit; Lock held.
  void TellIfPast(clockid_t Cpu, double Start, PastLimit& Past);
  void RunBeside(std::vector<std::function<void()>> Steps, PastLimit Past, std::promise<double> Most);

  cpu_set_t Allowed{};  // the CPUs the process was allowed before, given back at the end
  bool Pinned = false;
  clockid_t StepCpu{};  // the CPU clock of the thread that times the steps

  mutable std::mutex Lock;  // what the watching thread reads, below
  std::condition_variable Wake;
  std::vector<double> Readings;
  double StepStart = 0;
  bool Timing = false;  // a step runs: between its start and its end, reference readings excluded
  bool Stopping = false;
  double Limit = 0;     // reference layouts
  PastLimit Past;
  // The step run beside, where one runs: its thread's CPU clock, its start, and whom to tell.
  clockid_t BesideCpu{};
  double BesideStart = 0;
  PastLimit BesidePast;
  bool Watched = true;  // until StopWatching
  std::thread Watcher;  // started by the first Watch
  std::thread Side;     // runs the steps given to Beside
};
// The largest resident size of this program so far, in MB: not the usage the kernel hands down
// from the process that started it, whose size it would tell.
double CheckerPeakMB();
// Ends this process once it has taken Seconds more CPU time; 0 lifts the limit.
void LimitCheckerCpu(double Seconds);
// A test hook that makes the checker's machine busy: with TAVRIX_HELP_CHECK_BUSY=N in the
// environment, N processes spin on the CPU the checker is kept on, for as long as it runs.
void StartBusyNeighbours();

}  // namespace tavrix
