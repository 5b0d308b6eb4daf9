// Benchmarks of the summary grid of the collection "Standard" (49 cells) in a 700 × 700 main
// window off the screen: a full redraw, which builds and draws every cell, and a hover move from
// one cell into its neighbour, which redraws the two cells and builds the selection again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/plv_main.h"
#include "model/plv_var.h"

namespace {

using namespace tavrix;

std::unique_ptr<TMainForm> Window;

void FullRedraw(benchmark::State& State) {
  Window->SummaryItemClick();
  for (auto _ : State) benchmark::DoNotOptimize(Window->DrawSummary(-999, -999));
}

void HoverMove(benchmark::State& State) {
  Window->SummaryItemClick();
  Window->DrawSummary(50, 50);
  bool right = false;
  for (auto _ : State) {
    right = !right;
    benchmark::DoNotOptimize(Window->DrawSummary(right ? 150 : 50, 50));
  }
}

}  // namespace

BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(HoverMove)->Unit(benchmark::kMillisecond);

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
