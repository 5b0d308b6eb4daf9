// The command recorder: appending the drawing layer's primitives in the recording frame, and
// replaying them to GL.
#include "engine3d/CommandRecorder.h"

#include <algorithm>

#include "foundation/Numeric.h"

namespace tavrix {

bool Recording = false;
TRecBuffer RecBuffer;
GLMatrix RecBaseMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
GLMatrix RecMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

namespace {

GLMatrix CurrentModelview() {
  GLMatrix m{};
  Gl().GetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

// A · B in column order, each element four products summed in double and kept as a single.
GLMatrix Product(const GLMatrix& A, const GLMatrix& B) {
  GLMatrix p{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(A[4 * k + row]) * B[4 * col + k];
      p[4 * col + row] = static_cast<float>(sum);
    }
  }
  return p;
}

// The next free entry, or nullptr when the buffer is full.
GLRecEntry* Append(std::uint8_t Kind) {
  if (RecBuffer.Count >= RecBufferCapacity) {
    RecBuffer.Overflowed = true;
    return nullptr;
  }
  ++RecBuffer.Count;
  auto& entries = RecBuffer.Entries;
  if (entries.size() <= static_cast<std::size_t>(RecBuffer.Count)) entries.resize(RecBuffer.Count + 1);
  GLRecEntry& e = entries[RecBuffer.Count];
  e = GLRecEntry{};
  e.Kind = Kind;
  return &e;
}

// RecMatrix · (X, Y, Z, W) in single precision; the fourth component is dropped, not divided by.
void AppendTransformed(std::uint8_t Kind, double X, double Y, double Z, float W) {
  GLRecEntry* e = Append(Kind);
  if (e == nullptr) return;
  const float v[4] = {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z), W};
  float r[3];
  for (int row = 0; row < 3; ++row) {
    r[row] = RecMatrix[row] * v[0] + RecMatrix[4 + row] * v[1] + RecMatrix[8 + row] * v[2] +
             RecMatrix[12 + row] * v[3];
  }
  e->X = r[0];
  e->Y = r[1];
  e->Z = r[2];
}

void ReplayColor(const GLRecEntry& E) {
  const auto c = static_cast<std::uint32_t>(Round(E.X));
  Gl().Color4ub(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, static_cast<std::uint8_t>(Round(255.0 * E.Y)));
}

void ReplayEntry(const GLRecEntry& E) {
  switch (E.Kind) {
    case RecKindVertex: return Gl().Vertex3d(E.X, E.Y, E.Z);
    case RecKindNormal: return Gl().Normal3d(E.X, E.Y, E.Z);
    case RecKindColor: return ReplayColor(E);
    case RecKindEnd: return Gl().End();
    case RecKindFillMode: return RecFillMode(RoundInt(E.X));
    default: return Gl().Begin(E.Kind);
  }
}

}  // namespace

void ClearRecording() {
  RecBuffer.Count = 0;
  RecBuffer.Overflowed = false;
}

void StartRecording() {
  Recording = true;
  const GLMatrix modelview = CurrentModelview();
  RecBaseMatrix = modelview;
  InvertRigidMatrix(RecBaseMatrix);
  // A normal or vertex before the first begin is taken in the frame it was given in.
  RecMatrix = Product(RecBaseMatrix, modelview);
}

void StopRecording() { Recording = false; }

void ReplayRecording(const TRecBuffer& Buffer, int First, int Last) {
  const int held = static_cast<int>(Buffer.Entries.size()) - 1;
  First = std::max(First, 1);
  Last = std::min({Last, Buffer.Count, held});
  for (int n = First; n <= Last; ++n) ReplayEntry(Buffer.Entries[n]);
}

void RecordBegin(GLenum Mode) {
  // The modelview is read once per primitive, not per vertex.
  const GLMatrix m = CurrentModelview();
  GLRecEntry* e = Append(static_cast<std::uint8_t>(Mode));
  if (e != nullptr) RecMatrix = Product(RecBaseMatrix, m);
}

void RecordEnd() { Append(RecKindEnd); }

void RecordNormal(double X, double Y, double Z) { AppendTransformed(RecKindNormal, X, Y, Z, 0.0f); }

void RecordVertex(double X, double Y, double Z) { AppendTransformed(RecKindVertex, X, Y, Z, 1.0f); }

void RecordColor(TColor Color) {
  GLRecEntry* e = Append(RecKindColor);
  if (e == nullptr) return;
  // Stored as RecColor would draw it, so a replay of a negative colour is black as well.
  e->X = (Color & 0x80000000u) != 0 ? 0.0 : static_cast<double>(Color);
  e->Y = GLAlpha;
}

void RecordFillMode(int Filled) {
  GLRecEntry* e = Append(RecKindFillMode);
  if (e != nullptr) e->X = Filled;
}

}  // namespace tavrix
