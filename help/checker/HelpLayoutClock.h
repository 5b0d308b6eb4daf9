// How the layout checker measures what a page costs, in a measure the machine's load does not
// change: CPU time counted beside a fixed reference layout timed in the same process at the same
// moment, so that a machine busy with other work, or slower throughout, makes both slower alike.
#pragma once

namespace tavrix {

// CPU time of this process so far.
double CheckerCpuSeconds();
// CPU seconds one reference layout takes here now: the least of a few runs.
double ReferenceLayoutSeconds();
// The largest resident size of this program so far, in MB: not the usage the kernel hands down
// from the process that started it, whose size it would tell.
double CheckerPeakMB();
// Ends this process once it has taken Seconds more CPU time; 0 lifts the limit.
void LimitCheckerCpu(double Seconds);
// A test hook that makes the checker's machine busy: with TAVRIX_HELP_CHECK_BUSY=N in the
// environment, N processes spin on the CPU the checker is kept on, for as long as it runs.
void StartBusyNeighbours();

}  // namespace tavrix
