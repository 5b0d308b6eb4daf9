// Benchmarks of the summary grid in a main window off the screen: a full redraw of the collection
// "Standard" (7 × 7 cells), which builds and draws every cell; a hover move from one of its cells
// into the neighbour, which redraws the two cells and builds the selection again; and a full
// redraw of the collection "Summary", whose grid holds every entry of the catalogue. Beside the
// wall time and the calling thread's CPU time each reports ProcessCPU_ms, the CPU time of all
// threads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "app/plv_main.h"
#include "bench/ProcessCpu.h"
#include "model/plv_var.h"

namespace {

using namespace tavrix;

std::unique_ptr<TMainForm> Window;

// The window shows the grid of the collection Key.
void ShowCollection(const std::string& Key) {
  CurrentMode.Key = Key;
  BuildCatalogue();
  Window->SummaryItemClick();
}

void FullRedraw(benchmark::State& State) {
  ShowCollection("Standard");
  ProcessCpuCounter cpu(State);
  for (auto _ : State) benchmark::DoNotOptimize(Window->DrawSummary(-999, -999));
}

void HoverMove(benchmark::State& State) {
  ShowCollection("Standard");
  Window->DrawSummary(50, 50);
  bool right = false;
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    right = !right;
    benchmark::DoNotOptimize(Window->DrawSummary(right ? 150 : 50, 50));
  }
}

void SummaryFullRedraw(benchmark::State& State) {
  ShowCollection("Summary");
  State.counters["Cells"] = CatalogueCount;
  {
    ProcessCpuCounter cpu(State);
    for (auto _ : State) benchmark::DoNotOptimize(Window->DrawSummary(-999, -999));
  }
  ShowCollection("Standard");
}

}  // namespace

BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(HoverMove)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryFullRedraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Window = std::make_unique<TMainForm>(TMainFormSetup{{}, "/nonexistent", QSize(1280, 1024), QSize(16, 60)});
  Window->FormShow(Window.get());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Window.reset();
  return 0;
}
