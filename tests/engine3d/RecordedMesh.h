// Reads a recording back as primitives: each vertex with the normal and colour in force when it was
// recorded, so the generator tests can check kinds, counts, radii, normals and colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine3d/CommandRecorder.h"
#include "engine3d/jvOpenGL.h"

namespace tavrix {

struct MeshVertex {
  Vec3D P;
  Vec3D N;
  TColor Color = 0;
};

struct MeshPrimitive {
  GLenum Mode = 0;
  std::vector<MeshVertex> V;
};

// Replays the recording as a small state machine: the current normal and colour carry over from
// one primitive to the next, as in OpenGL, and a vertex copies both when it is met.
inline std::vector<MeshPrimitive> RecordedPrimitives(const TRecBuffer& Buffer = RecBuffer) {
  std::vector<MeshPrimitive> prims;
  Vec3D normal;
  TColor color = 0;
  bool open = false;
  // Entries are numbered from 1, so Count itself is the last valid index.
  for (int n = 1; n <= Buffer.Count; ++n) {
    const GLRecEntry& e = Buffer.Entries[n];
    // Kinds 0 to 9 are the OpenGL primitive modes GL_POINTS to GL_POLYGON, so the kind of an
    // opening entry serves as the mode.
    if (e.Kind <= 9) {
      prims.push_back({e.Kind, {}});
      open = true;
    } else if (e.Kind == RecKindEnd) {
      open = false;
    } else if (e.Kind == RecKindNormal) {
      normal = {e.X, e.Y, e.Z};
    } else if (e.Kind == RecKindColor) {
      // A colour entry keeps its value in X.
      color = static_cast<TColor>(e.X);
    } else if (e.Kind == RecKindVertex && open) {
      // A vertex outside an open primitive is skipped, which also keeps back() from being called
      // on an empty list.
      prims.back().V.push_back({{e.X, e.Y, e.Z}, normal, color});
    }
  }
  return prims;
}

// Records what Draw sends, from an empty buffer, and reads it back.
inline std::vector<MeshPrimitive> Record(const std::function<void()>& Draw) {
  ClearRecording();
  StartRecording();
  Draw();
  StopRecording();
  return RecordedPrimitives();
}

inline int CountMode(const std::vector<MeshPrimitive>& Prims, GLenum Mode) {
  return static_cast<int>(std::count_if(Prims.begin(), Prims.end(), [&](const MeshPrimitive& p) { return p.Mode == Mode; }));
}

inline std::vector<MeshVertex> AllVertices(const std::vector<MeshPrimitive>& Prims) {
  std::vector<MeshVertex> all;
  for (const MeshPrimitive& p : Prims) all.insert(all.end(), p.V.begin(), p.V.end());
  return all;
}

// Distance from the z axis; Z plays no part.
inline double Radius(const Vec3D& P) { return std::hypot(P.X, P.Y); }
inline double Length(const Vec3D& P) { return std::sqrt(P.X * P.X + P.Y * P.Y + P.Z * P.Z); }

struct Box {
  // The bounds start inverted, so the first vertex sets both; with no vertices Lo stays above Hi.
  Vec3D Lo{1e300, 1e300, 1e300};
  Vec3D Hi{-1e300, -1e300, -1e300};
};

inline Box BoxOf(const std::vector<MeshVertex>& Vertices) {
  Box b;
  for (const MeshVertex& v : Vertices) {
    b.Lo = {std::min(b.Lo.X, v.P.X), std::min(b.Lo.Y, v.P.Y), std::min(b.Lo.Z, v.P.Z)};
    b.Hi = {std::max(b.Hi.X, v.P.X), std::max(b.Hi.Y, v.P.Y), std::max(b.Hi.Z, v.P.Z)};
  }
  return b;
}

inline double Dot(const Vec3D& A, const Vec3D& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
inline Vec3D Diff(const Vec3D& A, const Vec3D& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }

}  // namespace tavrix
