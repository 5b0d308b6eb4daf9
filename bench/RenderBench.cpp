// Benchmarks of the catalogue start-up, of building each defined example and of one animation
// tick of it at 700 × 700 pixels: the picture drawn through the QPainter canvas, then the angles
// advanced, as the main window's timer does. The examples are every variant of the collection
// "Summary". Beside the wall
// time and the calling thread's CPU time each reports ProcessCPU_ms, the CPU time of all threads;
// a tick runs five times and reports mean, median, spread and the slowest of the five. Examples
// with traced curves also time the tick after 2000 ticks (Tick700After2000), when their curves
// have grown: a pen adds a vertex every 13th picture, so their ticks get slower as they run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "bench/ProcessCpu.h"
#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "catalogue/CatalogueStartup.h"
#include "foundation/QImageCanvas.h"
#include "model/MainFormPort.h"
#include "model/plv_gph.h"
#include "model/plv_var.h"

namespace {

using namespace tavrix;

constexpr int kPictureSize = 700;  // pixels, the main window's default

struct ExampleVariant {
  int Id;
  int Variant;
};

// The program as the main window starts it, before the example is chosen.
void StartProgram(PlainMainForm& Form) {
  MainForm = &Form;
  SetStartupDefaults();
  Form.SetItemTag(MenuItem::CarrierItem, 1);
}

std::vector<ExampleVariant> DefinedExamples() {
  std::vector<ExampleVariant> examples;
  CurrentMode.Key = "Summary";
  BuildCatalogue();
  for (int k = 1; k <= CatalogueCount; ++k) {
    const CatalogueEntry entry = Catalogue[k];
    if (FindGearboxEntry(entry.ExampleId) == nullptr) continue;
    for (int v = entry.FirstVariant; v <= entry.LastVariant; ++v)
      examples.push_back({entry.ExampleId, v});
  }
  return examples;
}

void InitCatalogueBench(benchmark::State& State) {
  PlainMainForm form;
  MainForm = &form;
  {
    ProcessCpuCounter cpu(State);
    for (auto _ : State) InitCatalogue({}, "/nonexistent");
  }
  MainForm = nullptr;
}

void BuildBench(benchmark::State& State, ExampleVariant Example) {
  PlainMainForm form;
  StartProgram(form);
  {
    ProcessCpuCounter cpu(State);
    for (auto _ : State) BuildGearbox(Example.Id, Example.Variant, true);
  }
  MainForm = nullptr;
}

void TickBench(benchmark::State& State, ExampleVariant Example) {
  PlainMainForm form;
  StartProgram(form);
  BuildGearbox(Example.Id, Example.Variant, true);
  QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
  {
    QImageCanvas canvas(image);
    ProcessCpuCounter cpu(State);
    for (auto _ : State) {
      DrawGearTrain(canvas, 0, 0, kPictureSize, kPictureSize, true, false);
      AdvanceAnimation(AnimationStep());
    }
  }
  MainForm = nullptr;
}

// The tick of an example whose curves have grown over Warmup ticks, drawn and advanced first.
void TickAfterBench(benchmark::State& State, ExampleVariant Example, int Warmup) {
  PlainMainForm form;
  StartProgram(form);
  BuildGearbox(Example.Id, Example.Variant, true);
  QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
  {
    QImageCanvas canvas(image);
    for (int t = 0; t < Warmup; ++t) {
      DrawGearTrain(canvas, 0, 0, kPictureSize, kPictureSize, true, false);
      AdvanceAnimation(AnimationStep());
    }
    ProcessCpuCounter cpu(State);
    for (auto _ : State) {
      DrawGearTrain(canvas, 0, 0, kPictureSize, kPictureSize, true, false);
      AdvanceAnimation(AnimationStep());
    }
  }
  MainForm = nullptr;
}

// Whether the example's build has a pen that traces a curve.
bool TracesCurves(ExampleVariant Example) {
  PlainMainForm form;
  StartProgram(form);
  BuildGearbox(Example.Id, Example.Variant, true);
  bool traces = false;
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k)
    traces = traces || Gears[k].TracedCurve > 0;
  MainForm = nullptr;
  return traces;
}

// Beside mean, median and spread of the five repetitions of a tick: the slowest of them.
double SlowestRepetition(const std::vector<double>& Values) {
  return Values.empty() ? 0.0 : *std::max_element(Values.begin(), Values.end());
}

void RegisterExamples() {
  for (const ExampleVariant& example : DefinedExamples()) {
    const std::string name = std::to_string(example.Id) + "/" + std::to_string(example.Variant);
    benchmark::RegisterBenchmark(("Build/" + name).c_str(), BuildBench, example)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Tick700/" + name).c_str(), TickBench, example)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ComputeStatistics("max", SlowestRepetition)
        ->ReportAggregatesOnly(true);
    if (TracesCurves(example))
      benchmark::RegisterBenchmark(("Tick700After2000/" + name).c_str(), TickAfterBench, example,
                                   2000)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(300)  // each repetition warms up afresh; no run to size the iterations
          ->Repetitions(5)
          ->ComputeStatistics("max", SlowestRepetition)
          ->ReportAggregatesOnly(true);
  }
  benchmark::RegisterBenchmark("InitCatalogue", InitCatalogueBench)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterExamples();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
