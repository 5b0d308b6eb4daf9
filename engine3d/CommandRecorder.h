// The command recorder: while Recording is set, the drawing layer's seven primitives (begin, end,
// normal, vertex, colour, fill mode) append entries here instead of reaching GL. Normals and
// vertices are kept in the frame that was current at StartRecording, so a caller can compose a part
// under any transforms, edit the result as one mesh and replay it, whole or in ranges.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/jvOpenGL.h"

namespace tavrix {

inline constexpr int RecBufferCapacity = 500000;  // entries a recording holds at most

// Entry kinds besides the primitive modes 0..9 of RecBegin.
inline constexpr std::uint8_t RecKindNormal = 99;
inline constexpr std::uint8_t RecKindVertex = 100;
inline constexpr std::uint8_t RecKindColor = 101;
inline constexpr std::uint8_t RecKindEnd = 102;
inline constexpr std::uint8_t RecKindFillMode = 103;

struct GLRecEntry {
  double X = 0.0;         // vertex or normal in the recording frame; colour value; fill flag
  double Y = 0.0;         // GLAlpha of a colour
  double Z = 0.0;
  std::uint8_t Kind = 0;  // 0..9 begin, 99 normal, 100 vertex, 101 colour, 102 end, 103 fill mode
};
static_assert(sizeof(GLRecEntry) == 32);

// Entries [1..Count] are in use; slot 0 is unused. The block grows as a recording needs it, up to
// RecBufferCapacity entries. A copy is a plain assignment.
struct TRecBuffer {
  int Count = 0;                     // entries in use, 0..RecBufferCapacity
  bool Overflowed = false;           // a call was dropped because the buffer was full
  std::vector<GLRecEntry> Entries;   // [1..Count]; size() may exceed Count + 1 after a clear
};

extern bool Recording;           // set only by StartRecording, cleared only by StopRecording
extern TRecBuffer RecBuffer;
extern GLMatrix RecBaseMatrix;   // inverse of the modelview at StartRecording
extern GLMatrix RecMatrix;       // RecBaseMatrix · the modelview at the latest recorded RecBegin

// Count := 0 (the entries are kept, only forgotten) and the overflow mark is cleared.
void ClearRecording();
// Recording on in the frame of the current modelview; appends after the entries already held.
void StartRecording();
void StopRecording();
// Sends entries First..Last of Buffer to GL, the range clamped to 1..Count.
void ReplayRecording(const TRecBuffer& Buffer, int First, int Last);

// The recording halves of the drawing layer's primitives. Each appends one entry; a full buffer
// drops the call and sets Overflowed.
void RecordBegin(GLenum Mode);
void RecordEnd();
void RecordNormal(double X, double Y, double Z);
void RecordVertex(double X, double Y, double Z);
void RecordColor(TColor Color);
void RecordFillMode(int Filled);

}  // namespace tavrix
