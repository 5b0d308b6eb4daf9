// Benchmarks of the GL seam on Mesa (llvmpipe under Xvfb, or whatever GL the display offers): a
// cylinder mantle of N facets sent through the drawing layer into a display list, the same sent by
// direct GL calls as the baseline of the seam's cost, the same captured by the command recorder,
// and one call of the compiled list drawn into a 256 × 256 framebuffer and finished. Each reports
// ProcessCPU_ms too: llvmpipe rasterises on threads of its own.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "bench/ProcessCpu.h"
#include "engine3d/CommandRecorder.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/RealGl.h"
#include "engine3d/jvOpenGL.h"

namespace {

using namespace tavrix;

constexpr int kFramebufferSize = 256;

std::unique_ptr<OffscreenGl> context;

// A mantle of radius 0.5 and height 1 round the z axis, one quad strip with a normal per vertex.
void MantleThroughSeam(int Facets) {
  RecColor(0x3080C0);
  RecBegin(GL_QUAD_STRIP);
  for (int j = 0; j <= Facets; ++j) {
    const double a = j * 2.0 * std::numbers::pi / Facets;
    RecNormal(std::cos(a), std::sin(a), 0.0);
    RecVertex(0.5 * std::cos(a), 0.5 * std::sin(a), -0.5);
    RecVertex(0.5 * std::cos(a), 0.5 * std::sin(a), 0.5);
  }
  RecEnd();
}

void MantleDirect(int Facets) {
  glColor4ub(0xC0, 0x80, 0x30, 255);
  glBegin(GL_QUAD_STRIP);
  for (int j = 0; j <= Facets; ++j) {
    const double a = j * 2.0 * std::numbers::pi / Facets;
    glNormal3d(std::cos(a), std::sin(a), 0.0);
    glVertex3d(0.5 * std::cos(a), 0.5 * std::sin(a), -0.5);
    glVertex3d(0.5 * std::cos(a), 0.5 * std::sin(a), 0.5);
  }
  glEnd();
}

void SetUpView() {
  glViewport(0, 0, kFramebufferSize, kFramebufferSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(60, 1, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  GLAlpha = 1.0;
}

template <void (*Mantle)(int)>
void CompileBench(benchmark::State& State) {
  const int facets = static_cast<int>(State.range(0));
  ScopedGl seam(RealGlApi());
  SetUpView();
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    Mantle(facets);
    glEndList();
    glDeleteLists(list, 1);
  }
  State.counters["facets/s"] =
      benchmark::Counter(static_cast<double>(facets), benchmark::Counter::kIsIterationInvariantRate);
}

void CallListBench(benchmark::State& State) {
  const int facets = static_cast<int>(State.range(0));
  ScopedGl seam(RealGlApi());
  SetUpView();
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  MantleThroughSeam(facets);
  glEndList();
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(list);
    glFinish();
  }
  glDeleteLists(list, 1);
}

void RecordBench(benchmark::State& State) {
  const int facets = static_cast<int>(State.range(0));
  ScopedGl seam(RealGlApi());
  SetUpView();
  for (auto _ : State) {
    ClearRecording();
    StartRecording();
    MantleThroughSeam(facets);
    StopRecording();
  }
  State.counters["facets/s"] =
      benchmark::Counter(static_cast<double>(facets), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  context = std::make_unique<OffscreenGl>(kFramebufferSize, kFramebufferSize);
  if (!context->Ready()) {
    std::fprintf(stderr, "No GL context: %s\n", context->Error().c_str());
    return 1;
  }
  for (const int facets : {1000, 4000, 16000}) {
    benchmark::RegisterBenchmark("CompileThroughSeam", CompileBench<MantleThroughSeam>)
        ->Arg(facets)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CompileDirect", CompileBench<MantleDirect>)
        ->Arg(facets)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Record", RecordBench)->Arg(facets)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CallList", CallListBench)->Arg(facets)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  context.reset();
  return 0;
}
