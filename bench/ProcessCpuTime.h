// CPU time of the whole process, all its threads, from exec on. Apart from ProcessCpu.h so that
// the bare start program links Qt alone.
#pragma once

#include <ctime>

namespace tavrix {

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace tavrix
