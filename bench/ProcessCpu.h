// CPU time of the whole process (all its threads) per iteration, as a benchmark counter beside
// the wall time and the calling thread's CPU time that Google Benchmark reports itself. Work that
// Qt hands to its thread pool shows only here.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/ProcessCpuTime.h"

namespace tavrix {

// Declare right before a benchmark's loop; it adds the counter "ProcessCPU_ms" (milliseconds per
// iteration, the unit of the tick and grid benchmarks) when the loop is done. Set-up before it and
// clean-up after it are not counted.
class ProcessCpuCounter {
 public:
  explicit ProcessCpuCounter(benchmark::State& State) : Owner(State), Start(ProcessCpuSeconds()) {}
  ~ProcessCpuCounter() {
    Owner.counters["ProcessCPU_ms"] = benchmark::Counter(1000 * (ProcessCpuSeconds() - Start),
                                                         benchmark::Counter::kAvgIterations);
  }
  ProcessCpuCounter(const ProcessCpuCounter&) = delete;
  ProcessCpuCounter& operator=(const ProcessCpuCounter&) = delete;

 private:
  benchmark::State& Owner;
  double Start;  // seconds of process CPU time when the loop started
};

}  // namespace tavrix
