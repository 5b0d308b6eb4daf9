// A fixture that draws into a fresh software GL, with the drawing layer and the recorder in their
// start state, so a test sees only its own calls.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine3d/CommandRecorder.h"
#include "engine3d/TraceGl.h"
#include "engine3d/jvOpenGL.h"

namespace tavrix {

class TraceFixture : public testing::Test {
 protected:
  TraceFixture() : scope(gl) {
    StopRecording();
    ClearRecording();
    GLAlpha = 1.0;
    GLLanguage = "de";
    BoundsTracking = false;
    BoundsMin = ZeroVec;
    BoundsMax = ZeroVec;
    FontListBase = 0;
    CharABC = {};
  }
  ~TraceFixture() override { StopRecording(); }

  // The calls of one kind, in order.
  std::vector<GlCall> Calls(GlOp Op) const {
    std::vector<GlCall> found;
    for (const GlCall& call : gl.Log())
      if (call.Op == Op) found.push_back(call);
    return found;
  }

  // The line segments of the GL_LINES blocks, as pairs of eye-space vertices.
  std::vector<std::pair<Vec3D, Vec3D>> Segments() const {
    const std::vector<Vec3D> points = gl.EyeVertices();
    std::vector<std::pair<Vec3D, Vec3D>> lines;
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) lines.emplace_back(points[k], points[k + 1]);
    return lines;
  }

  TraceGl gl;

 private:
  ScopedGl scope;
};

inline void ExpectNear(const Vec3D& Actual, const Vec3D& Expected, double Tolerance) {
  EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
  EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
  EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

}  // namespace tavrix
