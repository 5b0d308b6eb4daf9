// The primitives of a software-GL log regrouped as the generators drew them: one block per
// begin/end with its vertices, each carrying the normal and colour in force at it.
#pragma once

#include <cmath>
#include <vector>

#include "engine3d/TraceGl.h"
#include "foundation/Types.h"

namespace tavrix {

struct TracedVertex {
  Vec3D P;       // eye space
  Vec3D N;       // eye space
  TColor Color = 0;
};

struct TracedStrip {
  GLenum Mode = 0;
  std::vector<TracedVertex> Vertices;
};

inline std::vector<TracedStrip> TracedStrips(const TraceGl& Gl) {
  std::vector<TracedStrip> strips;
  Vec3D normal{0, 0, 1};
  TColor color = 0xFFFFFF;
  for (const GlCall& call : Gl.Log()) {
    switch (call.Op) {
      case GlOp::Begin:
        strips.push_back({static_cast<GLenum>(call.Args[0]), {}});
        break;
      case GlOp::Normal:
        normal = call.Eye;
        break;
      case GlOp::Color:
        color = static_cast<TColor>(call.Args[0]) | static_cast<TColor>(call.Args[1]) << 8 |
                static_cast<TColor>(call.Args[2]) << 16;
        break;
      case GlOp::Vertex:
        if (!strips.empty()) strips.back().Vertices.push_back({call.Eye, normal, color});
        break;
      default:
        break;
    }
  }
  return strips;
}

inline double AxisDistance(const Vec3D& P) { return std::hypot(P.X, P.Y); }
inline double Azimuth(const Vec3D& P) { return std::atan2(P.Y, P.X); }

}  // namespace tavrix
