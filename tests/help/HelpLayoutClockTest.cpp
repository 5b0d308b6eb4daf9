// The layout checker's clock: what it reads while the checker's CPU limit is set, and the CPU it
// keeps a page's steps on.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "help/checker/HelpLayoutClock.h"

namespace tavrix {
namespace {

// Work that asks the kernel nothing while it runs: a clock read would bring its count up to date.
void Spin(unsigned long Rounds) {
  volatile unsigned long sink = 0;
  for (unsigned long k = 0; k < Rounds; ++k) sink = sink + k;
}

// With a CPU limit set, the process's clock moves only at the kernel's tick (every 4 ms here), so
// a reference layout of 5 ms read 4 or 8, and each page's measure with it. The clock must see
// every short span of work, set limit or not.
TEST(HelpLayoutClockTest, ShortSpansOfWorkAreCountedWhileTheCpuLimitIsSet) {
  for (const double limit : {0.0, 1000.0}) {
    LimitCheckerCpu(limit);
    int unseen = 0;
    for (int span = 0; span < 20; ++span) {
      const double before = CheckerCpuSeconds();
      Spin(200'000);
      if (!(CheckerCpuSeconds() > before)) ++unseen;
    }
    LimitCheckerCpu(0);
    EXPECT_EQ(unseen, 0) << "with a CPU limit of " << limit << " s";
  }
}

// The steps of a page are timed on the CPU the checker was on, beside readings of the reference
// layout taken there; afterwards the checker may run wherever it could before. A process kept on
// one CPU would show neither: the test widens its own to every CPU it may have, and says nothing
// where the machine gives it one alone.
TEST(HelpLayoutClockTest, AStepClockKeepsThePageOnOneCpuAndGivesTheOthersBack) {
  cpu_set_t given;
  ASSERT_EQ(sched_getaffinity(0, sizeof given, &given), 0);
  cpu_set_t every;
  CPU_ZERO(&every);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &every);
  // The kernel keeps the CPUs the process may not have out of the set.
  sched_setaffinity(0, sizeof every, &every);
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  if (CPU_COUNT(&before) < 2) {
    sched_setaffinity(0, sizeof given, &given);
    GTEST_SKIP() << "this process may run on one CPU only: keeping it on one shows nothing";
  }
  {
    StepClock clock;
    cpu_set_t during;
    ASSERT_EQ(sched_getaffinity(0, sizeof during, &during), 0);
    EXPECT_EQ(CPU_COUNT(&during), 1);
    Spin(1'000'000);
    EXPECT_GT(clock.Step(), 0);
    EXPECT_GT(clock.Reference(), 0);
  }
  cpu_set_t after;
  ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
  sched_setaffinity(0, sizeof given, &given);
  EXPECT_TRUE(CPU_EQUAL(&before, &after));
}

// A step is watched while it runs: one past its limit is told then, with its time so far, once;
// a step within it, and what runs between steps, are not.
TEST(HelpLayoutClockTest, AStepPastItsLimitIsToldWhileItRuns) {
  constexpr double kLimit = 4;  // reference layouts
  std::atomic<int> told = 0;
  std::atomic<double> toldSeconds = 0;
  StepClock clock;
  clock.Watch(kLimit, [&](double Seconds, double) {
    toldSeconds = Seconds;
    ++told;
  });
  // Spins until it is told, or Layouts have passed.
  const auto spin = [&](double Layouts) {
    const double start = CheckerCpuSeconds();
    while (told == 0 && CheckerCpuSeconds() - start < Layouts * clock.Reference()) Spin(10'000);
  };
  spin(kLimit / 2);
  clock.Step();
  clock.Pause();
  spin(3 * kLimit);
  EXPECT_EQ(told, 0) << "told within the limit, or between steps";
  clock.Restart();
  spin(25 * kLimit);
  const double reference = clock.Reference();
  const double taken = clock.Step();
  EXPECT_EQ(told, 1) << "a step past its limit ran on to " << taken / reference << " reference layouts untold";
  EXPECT_GT(toldSeconds, kLimit * reference);
  EXPECT_LE(toldSeconds, taken);
  spin(3 * kLimit);
  EXPECT_EQ(told, 1) << "told again";
}

// Steps run beside the clock's thread are each timed on their own thread's CPU clock: what the
// clock's thread does meanwhile is not theirs, nor theirs its. They may run on every CPU the
// process could before the clock kept it on one, and one past its limit is told while it runs,
// once, with its time so far.
TEST(HelpLayoutClockTest, StepsRunBesideAreTimedOnTheirOwnThreadAndWatched) {
  constexpr double kLimit = 4;  // reference layouts
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  std::atomic<int> told = 0;
  std::atomic<double> toldSeconds = 0;
  StepClock clock;
  clock.Watch(kLimit, nullptr);
  const double reference = clock.Reference();
  const auto spin = [&](double Layouts) {
    const double start = CheckerCpuSeconds();
    while (told == 0 && CheckerCpuSeconds() - start < Layouts * reference) Spin(10'000);
  };
  cpu_set_t beside;
  CPU_ZERO(&beside);
  std::vector<std::function<void()>> steps = {[&] {
                                                sched_getaffinity(0, sizeof beside, &beside);
                                                spin(kLimit / 2);
                                              },
                                              [&] { spin(25 * kLimit); }};
  clock.Restart();
  std::future<double> most = clock.Beside(std::move(steps), [&](double Seconds, double) {
    toldSeconds = Seconds;
    ++told;
  });
  const double taken = most.get();
  const double waited = clock.Step();
  EXPECT_EQ(told, 1) << "a step past its limit ran on to " << taken / reference << " reference layouts untold";
  EXPECT_GT(toldSeconds, kLimit * reference);
  EXPECT_LE(toldSeconds, taken);
  EXPECT_LT(waited, kLimit * reference) << "the steps beside counted as the clock's thread's";
  EXPECT_TRUE(CPU_EQUAL(&beside, &before)) << "the steps beside were kept on the clock's CPU";
}

// The fastest CPU is one of those allowed, and the thread that looked for it may run on all of
// them again afterwards; with one CPU allowed there is nothing to choose.
TEST(HelpLayoutClockTest, TheFastestCpuIsOneOfThoseAllowed) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) > 1) {
    const std::optional<int> fastest = FastestCpu(allowed);
    ASSERT_TRUE(fastest);
    EXPECT_TRUE(CPU_ISSET(*fastest, &allowed)) << *fastest;
    cpu_set_t after;
    ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&after, &allowed));
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  EXPECT_FALSE(FastestCpu(one));
}

// Once the clock stops watching, the page is answered: a step beside past its limit is told
// nothing, and the steps beside not yet begun are not run.
TEST(HelpLayoutClockTest, OnceTheClockStopsWatchingNothingBesideIsToldOrBegun) {
  constexpr double kLimit = 4;  // reference layouts
  std::atomic<int> told = 0;
  std::atomic<bool> stopped = false;
  std::atomic<int> begun = 0;
  StepClock clock;
  clock.Watch(kLimit, nullptr);
  const double reference = clock.Reference();
  std::vector<std::function<void()>> steps = {[&] {
                                                ++begun;
                                                // Waiting takes no CPU: the step passes its limit only after.
                                                while (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                                const double start = CheckerCpuSeconds();
                                                while (CheckerCpuSeconds() - start < 10 * kLimit * reference) Spin(10'000);
                                              },
                                              [&] { ++begun; }};
  std::future<double> most = clock.Beside(std::move(steps), [&](double, double) { ++told; });
  while (begun == 0) std::this_thread::yield();
  clock.StopWatching();
  stopped = true;
  most.get();
  EXPECT_EQ(told, 0) << "told after the clock stopped watching";
  EXPECT_EQ(begun, 1) << "a step beside begun after the clock stopped watching";
}

}  // namespace
}  // namespace tavrix
