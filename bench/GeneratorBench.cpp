// Benchmarks of the heaviest part-generator calls the models make, each compiled into a display list
// on Mesa through the drawing layer (and, for the heaviest, captured by the command recorder): a
// lathe body of 150 profile points, a sector wheel of 24 lightweight sectors with chamfers and
// ribs, a spoked, ribbed wheel body, a shaft with two grooves and a helical wheel of 100 teeth
// in as many bands (the argument) as the finest models take. ProcessCPU_ms counts llvmpipe's
// own threads too.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

#include "bench/ProcessCpu.h"
#include "engine3d/CommandRecorder.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/PartParams.h"
#include "engine3d/RealGl.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/Shafts.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"

namespace {

using namespace tavrix;

// Global because the benchmark library calls plain functions. main fills it before the runs and
// empties it before the QGuiApplication ends.
std::unique_ptr<OffscreenGl> context;

// The function-local static is filled on the first call only, so later passes measure the lathe
// body and not the sine loop.
const LatheProfile& WavyProfile() {
  static const LatheProfile profile = [] {
    LatheProfile p{};
    // Points count from 1 and entry 0 stays zero. k = 1 gives {0.1, 2.06}; the second value swings
    // between 1.7 and 2.3, so it never reaches zero.
    for (int k = 1; k <= MaxLathePoints; ++k) p[k] = {0.1 * k, 2 + 0.3 * std::sin(0.2 * k)};
    return p;
  }();
  return profile;
}

void Lathe(int Facets) { DrawLatheBody(WavyProfile(), MaxLathePoints, Facets, 0, 0x808080, 0x0000FF, ""); }

void SectorWheel(int Facets) {
  // Chamfers and ribs reach the generator through these globals, not as arguments, so they are set
  // before the draw call.
  ChamferSizes = {0, 0.1, 0.1};
  RibsData = {24, 0.5, 0, 0.8, 0.3, 0.2, 0.1, 0x00FF00};
  DrawSectorWheel(Facets, 0x808080, 24, 10, 1, 1, 0, 8, 0.8, 0, 0x0000FF, "LightWeight, Chamfer1, Chamfer2, Ribbing1");
}

void SpokedWheel(int Facets) {
  // Cleared first, so that fields not named below hold no values from an earlier use.
  SpokesData = {};
  SpokesData.Count = 8;
  SpokesData.Facets = Facets;
  SpokesData.HubRadius = 1;
  SpokesData.BoreRadius = 0.4;
  SpokesData.HubWidth = 1;
  SpokesData.OuterRadius = 4.5;
  SpokesData.InnerWidthFactor = 0.3;
  SpokesData.OuterWidthFactor = -1;
  SpokesData.Thickness = 0.4;
  SpokesData.EdgeChamfer = 0.05;
  RibsData = {8, 0.3, 0, 0.6, 0.2, 0.2, 0.1, 0x00FF00};
  ChamferSizes = {0, 0.1, 0.1};
  DrawWheelBody2(Facets, 0x808080, 0x0000FF, 5, 4.5, 1, 0, "Spokes, Chamfer1, Chamfer2, Ribbing0, Ribbing1");
}

void GroovedShaft(int Facets) {
  GrooveParams = {1, 0.2, 0.1, 3, 0.2, 0.1};
  ChamferSizes = {0, 0.1, 0.1};
  DrawShaft2(Facets, 0x808080, 0x0000FF, 1, 5, "Chamfer1, Chamfer2, Groove");
}

// Bands fills the first two arguments, so going from 20 to 100 raises both together.
void HelicalWheel(int Bands) { DrawGearWheel(Bands, Bands, 0x808080, 100, 50, 0.35, 40, 1, 12, 0, 0x0000FF, "", ""); }

// With the part as a template argument, each instance has the plain signature that
// RegisterBenchmark takes.
template <void (*Part)(int)>
void CompileBench(benchmark::State& State) {
  const int facets = static_cast<int>(State.range(0));
  ScopedGl seam(RealGlApi());
  GLAlpha = 1.0;
  ResetPartParams();
  ProcessCpuCounter cpu(State);
  for (auto _ : State) {
    // GL_COMPILE stores the commands without executing them, so no pixels are drawn in the loop.
    // Deleting the list in the same pass keeps lists from piling up over the iterations; making
    // and deleting it is timed too.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    Part(facets);
    glEndList();
    glDeleteLists(list, 1);
  }
}

template <void (*Part)(int)>
void RecordBench(benchmark::State& State) {
  const int facets = static_cast<int>(State.range(0));
  ScopedGl seam(RealGlApi());
  ResetPartParams();
  for (auto _ : State) {
    // Each pass starts from a cleared recording, so the count read after the loop is that of one
    // part, not of all iterations.
    ClearRecording();
    StartRecording();
    Part(facets);
    StopRecording();
  }
  State.counters["entries"] = RecBuffer.Count;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QGuiApplication, which picks its platform when constructed. A platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Takes the library's own options out of argv; whatever is left over then ends the program with
  // 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  context = std::make_unique<OffscreenGl>(64, 64);
  if (!context->Ready()) {
    std::fprintf(stderr, "No GL context: %s\n", context->Error().c_str());
    return 1;
  }
  // Registering only queues the runs. The argument joins the name, as in CompileLatheBody150/36.
  for (const int facets : {36, 72}) {
    benchmark::RegisterBenchmark("CompileLatheBody150", CompileBench<Lathe>)->Arg(facets)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RecordLatheBody150", RecordBench<Lathe>)->Arg(facets)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CompileSectorWheel24", CompileBench<SectorWheel>)->Arg(facets)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CompileSpokedWheel", CompileBench<SpokedWheel>)->Arg(facets)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CompileGroovedShaft", CompileBench<GroovedShaft>)->Arg(facets)->Unit(benchmark::kMillisecond);
  }
  for (const int bands : {20, 100}) {
    benchmark::RegisterBenchmark("CompileHelicalWheel100", CompileBench<HelicalWheel>)->Arg(bands)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RecordHelicalWheel100", RecordBench<HelicalWheel>)->Arg(bands)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Globals are destroyed after main's locals, so without this the context would outlive app.
  context.reset();
  return 0;
}
