// Speed of the 3D window's frame on Mesa (llvmpipe under Xvfb): the test scene, about three
// thousand facets held in display lists, drawn at 745 × 581 as a repaint draws it (viewport,
// background, modelview, material, the model entry's list calls) and finished; once bare and once
// with the corner axes, the box and its zero lines. The bearing model (both its model ids) in each
// of its display modes, filled and in hidden-line drawing; every other model of the window's
// dispatch table in its plain and its heaviest mode, the same two ways. Builds are timed on their
// own. Each reports ProcessCPU_ms too: llvmpipe rasterises on threads of its own.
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
#include "models3d/BearingModel.h"
#include "models3d/ModelDispatch.h"

namespace {

using namespace tavrix;

constexpr int kWidth = 745;
constexpr int kHeight = 581;

// The mode of each gearbox model timed beside its plain one, the one that draws the most (blended,
// exploded, or the six carriers side by side); 0 where the model has no other. Which models are
// timed comes from the window's dispatch table; one missing here is timed in its plain mode only.
struct GearboxBenchDat {
  int Id;
  int SeeThroughMode;
};
constexpr std::array<GearboxBenchDat, 29> GearboxBenchModels{
    {{1, 4},    {21, 4},   {22, 9},   {25, 6},   {31, 1},   {41, 1},   {42, 1},   {45, 1},
     {46, 1},   {51, 2},   {52, 2},   {55, 1},   {61, 4},   {65, 5},   {71, 2},   {72, 2},
     {73, 2},   {80, 1},   {81, 1},   {91, 0},   {111, 1},  {1010, 2}, {1020, 2}, {1030, 1},
     {1040, 1}, {1041, 1}, {1050, 1}, {1060, 2}, {1070, 0}}};

// Mode 0 and the model's heaviest mode, once each.
std::vector<std::int64_t> Modes(int Id) {
  for (const GearboxBenchDat& model : GearboxBenchModels)
    if (model.Id == Id && model.SeeThroughMode != 0) return {0, model.SeeThroughMode};
  return {0};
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
    GearboxBuildState = BuildStateCompile;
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
  std::vector<GearboxModelDat> models(GearboxModels().begin(), GearboxModels().end());
  models.push_back(TestSceneModel());
  SetGearboxModels(models);
  {
    const ScopedGl seam(RealGlApi());
    InitGLState();
    CreateGLFont(1.0);
  }
  benchmark::RegisterBenchmark("Frame", FrameBench)->Arg(0)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FrameWithOverlays", FrameBench)->Arg(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Build", BuildBench)->Args({TestSceneModelId, 0})->Unit(benchmark::kMillisecond);
  std::vector<std::int64_t> bearingIds;
  for (const GearboxModelDat& model : GearboxModels())
    if (model.VariantEntry == DrawBearingModel) bearingIds.push_back(model.ModelId);
  benchmark::RegisterBenchmark("BearingModelFrame", ModelFrameBench)->ArgNames({"model", "mode", "hiddenline"})
      ->ArgsProduct({bearingIds, {0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BearingModelBuild", BuildBench)->ArgNames({"model", "hiddenline"})
      ->ArgsProduct({bearingIds, {0, 1}})->Unit(benchmark::kMillisecond);
  for (const GearboxModelDat& model : GearboxModels()) {
    if (model.VariantEntry == DrawBearingModel) continue;  // timed in every mode above
    benchmark::RegisterBenchmark("GearboxModelFrame", ModelFrameBench)->ArgNames({"model", "mode", "hiddenline"})
        ->ArgsProduct({{model.ModelId}, Modes(model.ModelId), {0, 1}})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GearboxModelBuild", BuildBench)->ArgNames({"model", "hiddenline"})
        ->ArgsProduct({{model.ModelId}, {0, 1}})->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  context.reset();
  return 0;
}
