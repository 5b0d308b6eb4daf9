// Benchmarks of the bearing model on Mesa: the build (its four lists compiled, drawn once and
// deleted again, as a build frame and the model's last frame do), and one frame drawn from the
// lists in each display mode, at the window's scale and with the filled pass or both passes.
// ProcessCPU_ms counts llvmpipe's own threads too.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/ProcessCpu.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/RealGl.h"
#include "engine3d/jvOpenGL.h"
#include "models3d/BearingModel.h"
#include "models3d/GearboxState.h"

namespace tavrix {
// The window's variables, which the window defines where the models run in it.
int GearboxModeCount = 0;
bool GearboxSupportsHiddenLine = false;
bool HiddenLineMode = false;
}  // namespace tavrix

namespace {

using namespace tavrix;

constexpr int kSize = 256;
std::unique_ptr<OffscreenGl> context;

void SetUpView() {
  glViewport(0, 0, kSize, kSize);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.05, 0.05, -0.05, 0.05, 0.1, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -0.5f);
  glRotatef(-30, 0, 1, 0);
}

void BuildBench(benchmark::State& State) {
  HiddenLineMode = State.range(0) != 0;
  ScopedGl seam(RealGlApi());
  std::string caption;
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    SetUpView();
    std::uint8_t build = BuildStateCompile;
    DrawBearingModel(build, 0, 1, 0.1, 0, 0, caption);
    std::uint8_t last = BuildStateDelete;
    DrawBearingModel(last, 0, 1, 0.1, 0, 0, caption);
    glFinish();
  }
}

void FrameBench(benchmark::State& State) {
  const int mode = static_cast<int>(State.range(0));
  HiddenLineMode = State.range(1) != 0;
  ScopedGl seam(RealGlApi());
  std::string caption;
  std::uint8_t state = BuildStateCompile;
  SetUpView();
  DrawBearingModel(state, mode, 1, 0.1, 0, 0, caption);
  double time = 0;
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    SetUpView();
    time += 0.01;
    DrawBearingModel(state, mode, 1, 0.1, time, 0, caption);
    glFinish();
  }
  state = BuildStateDelete;
  DrawBearingModel(state, mode, 1, 0.1, time, 0, caption);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  context = std::make_unique<OffscreenGl>(kSize, kSize);
  if (!context->Ready()) {
    std::fprintf(stderr, "No GL context: %s\n", context->Error().c_str());
    return 1;
  }
  benchmark::RegisterBenchmark("BearingModelBuild", BuildBench)->ArgName("hiddenline")->Arg(0)->Arg(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BearingModelFrame", FrameBench)->ArgNames({"mode", "hiddenline"})
      ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  context.reset();
  return 0;
}
