// Speed of the 3D window's frame on Mesa (llvmpipe under Xvfb): the test scene, about three
// thousand facets held in display lists, drawn at 745 × 581 as a repaint draws it (viewport,
// background, modelview, material, the model entry's list calls) and finished; once bare and once
// with the corner axes, the box and its zero lines. The bearing model (model id 11) in each of its
// display modes, filled and in hidden-line drawing; the gearbox models in their plain and their
// see-through mode, the same two ways. Builds are timed on their own. Each reports
// ProcessCPU_ms too: llvmpipe rasterises on threads of its own.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/ProcessCpu.h"
#include "engine3d/GLFont.h"
#include "engine3d/GearboxDispatch.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/RealGl.h"
#include "engine3d/TestScene.h"
#include "engine3d/ViewControl.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelDispatch.h"

namespace {

using namespace tavrix;

constexpr int kWidth = 745;
constexpr int kHeight = 581;
constexpr int kBearingModel = 11;

// The gearbox models timed: the id and the mode that draws the most (blended, exploded, or the
// six carriers side by side).
struct GearboxBenchDat {
  int Id;
  int SeeThroughMode;
};
constexpr std::array<GearboxBenchDat, 19> GearboxBenchModels{
    {{1, 4}, {31, 1}, {111, 1}, {61, 4}, {21, 4}, {22, 9}, {55, 1}, {41, 1}, {45, 1}, {1040, 1}, {25, 6}, {1050, 1}, {1060, 2}, {1030, 1}, {1010, 2}, {1020, 2}, {81, 1}, {51, 2}, {1070, 0}}};

// Mode 0 and the model's heaviest mode, once each.
std::vector<std::int64_t> Modes(const GearboxBenchDat& Model) {
  if (Model.SeeThroughMode == 0) return {0};
  return {0, Model.SeeThroughMode};
}

std::unique_ptr<OffscreenGl> context;

TFrame3D BuiltScene(bool Overlays, int ModelId = TestSceneModelId, int Mode = 0) {
  TFrame3D frame;
  frame.Width = kWidth;
  frame.Height = kHeight;
  frame.Tag = ModelId;
  frame.CoordSystem = frame.BoundingBox = frame.MarkCoord0 = Overlays;
  ResetView(frame);
  frame.ModeTag = Mode;
  ShowResetView();
  PaintFrame(frame);
  PaintFrame(frame);
  Gl().Finish();
  return frame;
}

void FrameBench(benchmark::State& State) {
  const ScopedGl seam(RealGlApi());
  TFrame3D frame = BuiltScene(State.range(0) != 0);
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    DrawTimerTick();
    PaintFrame(frame);
    Gl().Finish();
  }
  DeleteModelLists(frame);
}

// A model's frame: model id, display mode, hidden-line drawing.
void ModelFrameBench(benchmark::State& State) {
  const ScopedGl seam(RealGlApi());
  HiddenLineMode = State.range(2) != 0;
  TFrame3D frame = BuiltScene(false, static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    DrawTimerTick();
    PaintFrame(frame);
    Gl().Finish();
  }
  DeleteModelLists(frame);
  HiddenLineMode = false;
}

void BuildBench(benchmark::State& State) {
  const ScopedGl seam(RealGlApi());
  HiddenLineMode = State.range(1) != 0;
  TFrame3D frame = BuiltScene(false, static_cast<int>(State.range(0)));
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    DeleteModelLists(frame);
    GearboxBuildState = 0;
    PaintFrame(frame);
    Gl().Finish();
  }
  DeleteModelLists(frame);
  HiddenLineMode = false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  context = std::make_unique<OffscreenGl>(kWidth, kHeight);
  if (!context->Ready()) {
    std::fprintf(stderr, "No GL context: %s\n", context->Error().c_str());
    return 1;
  }
  SetGearboxEntries(GearboxModelEntries(), {TestSceneModel()});
  {
    const ScopedGl seam(RealGlApi());
    InitGLState();
    CreateGLFont(1.0);
  }
  benchmark::RegisterBenchmark("Frame", FrameBench)->Arg(0)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FrameWithOverlays", FrameBench)->Arg(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Build", BuildBench)->Args({TestSceneModelId, 0})->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BearingModelFrame", ModelFrameBench)->ArgNames({"model", "mode", "hiddenline"})
      ->ArgsProduct({{kBearingModel}, {0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BearingModelBuild", BuildBench)->ArgNames({"model", "hiddenline"})
      ->ArgsProduct({{kBearingModel}, {0, 1}})->Unit(benchmark::kMillisecond);
  for (const GearboxBenchDat& model : GearboxBenchModels) {
    benchmark::RegisterBenchmark("GearboxModelFrame", ModelFrameBench)->ArgNames({"model", "mode", "hiddenline"})
        ->ArgsProduct({{model.Id}, Modes(model), {0, 1}})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GearboxModelBuild", BuildBench)->ArgNames({"model", "hiddenline"})
        ->ArgsProduct({{model.Id}, {0, 1}})->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  context.reset();
  return 0;
}
