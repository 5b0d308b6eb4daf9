// The 3D drawing layer every part generator, the bearings, the 3D models and the 3D window draw
// through: texts in the window's language, colours with a global alpha, immediate-mode primitives
// that the command recorder can divert, vector and normal arithmetic, two matrix routines, the
// running bounding box with its box and axes, bitmap text at a 3D point and flat polygons.
//
// [SECTION] Language and colours
// [SECTION] Primitives            every call reaches GL through Gl(), or the recorder while it records
// [SECTION] Vectors and normals
// [SECTION] Matrices
// [SECTION] Bounding box, lines and axes
// [SECTION] Bitmap text           lists built by CreateGLFont (GLFont.h)
// [SECTION] Flat polygons
//
// Call flow: the window's build frame clears the box and the part records, a model compiles its
// parts (generators → Rec* primitives → GL or recorder) and extends the box; every later frame calls
// the lists, then draws the box, the axes and the texts through this layer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine3d/GlApi.h"
#include "foundation/Types.h"

namespace tavrix {

// A point or vector in model units.
struct Vec3D {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  friend bool operator==(const Vec3D&, const Vec3D&) = default;
};

// 4×4 in GL's column order: element [4c + r] is row r, column c, as GL_MODELVIEW_MATRIX reads.
using GLMatrix = std::array<float, 16>;

// The polygon routines take 1-based point arrays (element 0 unused); DrawPolygonFan also writes
// element N + 1 when the array has room for it.
using PointArray = std::span<Vec3D>;
using ConstPointArray = std::span<const Vec3D>;

// Black-box widths of one glyph in pixels: A before the ink, B the ink, C after it.
struct TABC {
  int A = 0;
  unsigned B = 0;
  int C = 0;
};

inline constexpr Vec3D ZeroVec{0.0, 0.0, 0.0};

extern std::string GLLanguage;                // "de" or "en"; LangText gives German only for "de"
extern double GLAlpha;                        // 0..1, sent with every RecColor
extern Vec3D BoundsMin;                       // running bounding box; (0,0,0)..(0,0,0) counts as empty
extern Vec3D BoundsMax;
extern bool BoundsTracking;                   // ExtendBounds works only while set
extern GLuint FontListBase;                   // first of the font's 256 glyph lists; 0 before CreateGLFont
extern std::array<TABC, 256> CharABC;         // glyph widths of codes 0..255, pixels

// [SECTION] Language and colours

std::string LangText(std::string_view German, std::string_view English);
// Color unchanged when Keep ≠ 0; else half-way to mid-grey for light colours and $FFFF00, half-way
// to white for the rest.
TColor FadedColor(TColor Color, int Keep);
// Sets the colour with alpha Round(GLAlpha·255) (low 8 bits); a value with bit 31 set (a negative
// Integer, a system colour) draws black.
void RecColor(TColor Color);

// [SECTION] Primitives

void RecBegin(GLenum Mode);
void RecEnd();
void RecNormal(double X, double Y, double Z);
void RecVertex(double X, double Y, double Z);
void RecVertexV(const Vec3D& P);
// Filled ≠ 0: filled polygons pushed back by a polygon offset (1, 1); 0: outlines, no offset.
void RecFillMode(int Filled);

// [SECTION] Vectors and normals
// Every routine reads its inputs before it writes R, so R may be one of them.

void ExchangeVec(Vec3D& A, Vec3D& B);
void VecAddScaled(const Vec3D& A, const Vec3D& B, Vec3D& R, double T);  // R = A + T·B
void VecScale(const Vec3D& A, Vec3D& R, double T);                       // R = T·A
double VecDot(const Vec3D& A, const Vec3D& B);
double VecDistance(const Vec3D& A, const Vec3D& B);
void VecLerp(const Vec3D& A, const Vec3D& B, Vec3D& R, double T);       // R = A + T·(B − A)
void VecMidpoint(const Vec3D& A, const Vec3D& B, Vec3D& R);
// R = V / |V|; V itself when |V| ≤ 1e-12.
void VecNormalize(const Vec3D& V, Vec3D& R);
void RecNormalV(const Vec3D& V);
// S · unit(B − A).
void RecNormalDir(const Vec3D& A, const Vec3D& B, double S);
void RecNormalFromTo(const Vec3D& A, const Vec3D& B);
// The face's plane N·X + D = 0 relative to Inside, N pointing from Inside to the face (D ≤ 0);
// all four 0 when an edge or the normal of the unit edges is 1e-8 long or shorter.
void FacePlane(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, const Vec3D& Inside, double& NX,
               double& NY, double& NZ, double& D);
void RecFaceNormalScaled(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, const Vec3D& Inside, double S);
void RecFaceNormal(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, const Vec3D& Inside);
// The unit direction halving the angle at P1 between the edges to P2 and P3.
void CornerBisector(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, Vec3D& N);

// [SECTION] Matrices

// M := the inverse of a rotation plus translation (Rᵀ, −Rᵀ·t), summed in single precision; any
// scale or projection part is lost.
void InvertRigidMatrix(GLMatrix& M);
bool IsIdentityMatrix(const GLMatrix& M);

// [SECTION] Bounding box, lines and axes
// None of these sets a colour.

void ClearBounds();
void ExtendBounds(const Vec3D& P);
bool BoundsValid();
void BoundsCentre(Vec3D& P);
double BoundsDiagonal();
void DrawBounds();
void DrawBoxEdges(const Vec3D& A, const Vec3D& B);
void DrawLine3D(const Vec3D& A, const Vec3D& B);
void DrawLitLine3D(const Vec3D& A, const Vec3D& B);
// N dashes from A to B, gaps a quarter of a dash; N ≤ 0 draws nothing.
void DrawDashedLine3D(const Vec3D& A, const Vec3D& B, int N);
// N + 1 dashes with N dots between them; N < 0 draws nothing.
void DrawDashDotLine3D(const Vec3D& A, const Vec3D& B, int N);
// Dashed sections of the box in the coordinate planes it spans, dash-dot axes through the origin.
void DrawAxes();

// [SECTION] Bitmap text
// Texts are UTF-8; they reach the font as Latin-1 bytes, one glyph per character.

// Characters beyond Latin-1 and broken sequences become "?".
std::string ToLatin1(std::string_view Utf8);
void GLTextAt(const Vec3D& P, std::string_view Text);
// Moved left by half the sum of the glyphs' black-box widths; the base line stays at P.
void GLTextCentredAt(const Vec3D& P, std::string_view Text);

// [SECTION] Flat polygons

void PolygonCentroid(int N, ConstPointArray Points, Vec3D& Centre);
// Closes the ring (Points[N + 1] := Points[1]) and draws it as a fan round Centre with the face
// normal of points 1, 2 and N; N < 3 draws nothing.
void DrawPolygonFan(int N, PointArray Points, const Vec3D& Inside, const Vec3D& Centre);
void DrawFlatPolygon(int N, PointArray Points, const Vec3D& Inside);

}  // namespace tavrix
