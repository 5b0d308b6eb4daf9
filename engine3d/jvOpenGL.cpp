// The 3D drawing layer: colours, primitives, vectors, normals, matrices, the bounding box, lines,
// text and flat polygons. Every GL call goes through Gl(); the primitives go to the recorder while
// it records.
#include "engine3d/jvOpenGL.h"

#include <algorithm>
#include <cmath>

#include "engine3d/CommandRecorder.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvGeo.h"
#include "foundation/jvSwap.h"

namespace tavrix {

// Turns colours, vectors, lines, boxes, texts and polygons into GL calls or recorder entries. The
// Rec primitives choose the receiver by the Recording flag, and the line, box and polygon routines
// are built on them, so they can be recorded too; texts go straight to GL. The bounding box is
// shared state: ClearBounds empties it, ExtendBounds grows it while BoundsTracking is set, and
// DrawBounds and DrawAxes read it. Texts need FontListBase and CharABC filled beforehand.
std::string GLLanguage = "de";
double GLAlpha = 0.0;
Vec3D BoundsMin;
Vec3D BoundsMax;
bool BoundsTracking = false;
GLuint FontListBase = 0;
std::array<TABC, 256> CharABC{};

namespace {

constexpr TColor FadeToGrey = 0x808080;
constexpr TColor FadeToWhite = 0xFFFFFF;
constexpr TColor FadedCyan = 0xFFFF00;  // fades to grey although its grey value is dark
constexpr TColor LightGrey = 0xBBBBBB;  // greys above this fade to grey

std::uint8_t AlphaByte(double Alpha) { return static_cast<std::uint8_t>(Round(Alpha * 255.0)); }

Vec3D Minus(const Vec3D& A, const Vec3D& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }

// Lo and Hi of the box with corners A and B, sorted per axis.
void SortCorners(Vec3D& Lo, Vec3D& Hi) {
  if (Lo.X > Hi.X) ExchangeFloat(Lo.X, Hi.X);
  if (Lo.Y > Hi.Y) ExchangeFloat(Lo.Y, Hi.Y);
  if (Lo.Z > Hi.Z) ExchangeFloat(Lo.Z, Hi.Z);
}

void BoxVertex(const Vec3D& Centre, double X, double Y, double Z) {
  const Vec3D p{X, Y, Z};
  // The normal points from the corner towards the box centre.
  RecNormalV(Minus(Centre, p));
  RecVertexV(p);
}

void BoxEdge(const Vec3D& Centre, const Vec3D& A, const Vec3D& B) {
  BoxVertex(Centre, A.X, A.Y, A.Z);
  BoxVertex(Centre, B.X, B.Y, B.Z);
}

// One dash of a dashed line: the stretch between the fractions T1 and T2 of the way from A to B.
void DashBetween(const Vec3D& A, const Vec3D& B, double T1, double T2) {
  Vec3D p1;
  Vec3D p2;
  VecLerp(A, B, p1, T1);
  VecLerp(A, B, p2, T2);
  DrawLitLine3D(p1, p2);
}

void DashedRectangle(const Vec3D& C1, const Vec3D& C2, const Vec3D& C3, const Vec3D& C4, double DashLength) {
  // Corners in the order of the edges: C1→C2, C1→C3, C4→C3, C4→C2.
  const auto edge = [DashLength](const Vec3D& A, const Vec3D& B) {
    // An edge shorter than half a dash rounds to 0 dashes and is not drawn. DashLength must be
    // above 0; DrawAxes returns early for tiny boxes, which ensures it.
    DrawDashedLine3D(A, B, RoundInt(VecDistance(A, B) / DashLength));
  };
  edge(C1, C2);
  edge(C1, C3);
  edge(C4, C3);
  edge(C4, C2);
}

void DashDotAxis(const Vec3D& A, const Vec3D& B, double DashLength) {
  DrawDashDotLine3D(A, B, RoundInt(VecDistance(A, B) / DashLength));
}

// Both ends count, so a box that merely touches the zero plane spans it.
bool Spans(double Lo, double Hi) { return Lo <= 0.0 && 0.0 <= Hi; }

void CallGlyphs(const std::string& Bytes) {
  // GL adds this base to each byte to get the glyph's list. The bytes go as unsigned, so codes
  // from 128 up stay positive.
  Gl().ListBase(FontListBase);
  Gl().CallLists(static_cast<GLsizei>(Bytes.size()), GL_UNSIGNED_BYTE, Bytes.data());
}

// Decodes one UTF-8 sequence at Text[K]; false (K unmoved) for a broken or overlong one.
bool DecodeUtf8(std::string_view Text, std::size_t& K, char32_t& Code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
  const unsigned char lead = byte(K);
  int extra = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    Code = lead;
    ++K;
    return true;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return false;
  }
  // The last continuation byte must lie inside the text: a two-byte lead at the final position
  // gives K + 1 == size and fails.
  if (K + extra >= Text.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(K + i) & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: C3 A4 gives 3, then 3 * 64 + 0x24 = 0xE4.
    code = (code << 6) | (byte(K + i) & 0x3F);
  }
  // Smallest code that needs 0, 1, 2 or 3 extra bytes. Anything below is overlong: C0 80 decodes
  // to 0, under 0x80, and is refused.
  constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
  if (code < shortest[extra] || code > 0x10FFFF) return false;
  Code = code;
  K += extra + 1;
  return true;
}

}  // namespace

// [SECTION] Language and colours

std::string LangText(std::string_view German, std::string_view English) {
  return std::string(GLLanguage == "de" ? German : English);
}

TColor FadedColor(TColor Color, int Keep) {
  if (Keep != 0) return Color;
  const bool light = ColorToGray(Color) > LightGrey || Color == FadedCyan;
  return BlendColor(50, 100, Color, light ? FadeToGrey : FadeToWhite);
}

void RecColor(TColor Color) {
  if (Recording) {
    // The recorder gets the value as passed, before the bit 31 test and without the alpha.
    RecordColor(Color);
    return;
  }
  if ((Color & 0x80000000u) != 0) Color = 0;
  // The low byte is red: 0x0000FF is red and 0xFF0000 blue.
  Gl().Color4ub(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF, AlphaByte(GLAlpha));
}

// [SECTION] Primitives

void RecBegin(GLenum Mode) {
  // Recording must not change between RecBegin and its RecEnd, or the two calls would reach
  // different receivers.
  if (Recording) return RecordBegin(Mode);
  Gl().Begin(Mode);
}

void RecEnd() {
  if (Recording) return RecordEnd();
  Gl().End();
}

void RecNormal(double X, double Y, double Z) {
  if (Recording) return RecordNormal(X, Y, Z);
  Gl().Normal3d(X, Y, Z);
}

void RecVertex(double X, double Y, double Z) {
  if (Recording) return RecordVertex(X, Y, Z);
  Gl().Vertex3d(X, Y, Z);
}

void RecVertexV(const Vec3D& P) { RecVertex(P.X, P.Y, P.Z); }

void RecFillMode(int Filled) {
  if (Recording) return RecordFillMode(Filled);
  GlApi& gl = Gl();
  if (Filled != 0) {
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Moves faces slightly back in depth, so edges drawn at the same place are not hidden by them.
    gl.PolygonOffset(1.0f, 1.0f);
  } else {
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
  }
}

// [SECTION] Vectors and normals

void ExchangeVec(Vec3D& A, Vec3D& B) { std::swap(A, B); }

void VecAddScaled(const Vec3D& A, const Vec3D& B, Vec3D& R, double T) {
  R = {A.X + T * B.X, A.Y + T * B.Y, A.Z + T * B.Z};
}

void VecScale(const Vec3D& A, Vec3D& R, double T) { R = {T * A.X, T * A.Y, T * A.Z}; }

double VecDot(const Vec3D& A, const Vec3D& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }

double VecDistance(const Vec3D& A, const Vec3D& B) {
  const Vec3D d = Minus(B, A);
  return std::sqrt(VecDot(d, d));
}

void VecLerp(const Vec3D& A, const Vec3D& B, Vec3D& R, double T) {
  R = {A.X + T * (B.X - A.X), A.Y + T * (B.Y - A.Y), A.Z + T * (B.Z - A.Z)};
}

void VecMidpoint(const Vec3D& A, const Vec3D& B, Vec3D& R) { VecLerp(A, B, R, 0.5); }

void VecNormalize(const Vec3D& V, Vec3D& R) {
  const double length = std::sqrt(VecDot(V, V));
  // Avoids a division by zero; callers get a vector that is not of unit length, so RecNormalV may
  // send a zero normal.
  if (length <= 1e-12) {
    R = V;
    return;
  }
  R = {V.X / length, V.Y / length, V.Z / length};
}

void RecNormalV(const Vec3D& V) {
  Vec3D n;
  VecNormalize(V, n);
  RecNormal(n.X, n.Y, n.Z);
}

void RecNormalDir(const Vec3D& A, const Vec3D& B, double S) {
  Vec3D n;
  VecNormalize(Minus(B, A), n);
  RecNormal(S * n.X, S * n.Y, S * n.Z);
}

void RecNormalFromTo(const Vec3D& A, const Vec3D& B) { RecNormalDir(A, B, 1.0); }

void FacePlane(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, const Vec3D& Inside, double& NX,
               double& NY, double& NZ, double& D) {
  // Moving Inside to the origin lets the sign of D tell which side the face is on, so the order of
  // the points does not decide the normal's direction. D is relative to Inside, not to the model's
  // origin.
  const Vec3D q1 = Minus(P1, Inside);
  const Vec3D q2 = Minus(P2, Inside);
  const Vec3D q3 = Minus(P3, Inside);
  PlaneFromPoints(NX, NY, NZ, q1.X, q1.Y, q1.Z, q2.X, q2.Y, q2.Z, q3.X, q3.Y, q3.Z, D);
}

void RecFaceNormalScaled(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, const Vec3D& Inside, double S) {
  double nx = 0.0;
  double ny = 0.0;
  double nz = 0.0;
  double d = 0.0;
  FacePlane(P1, P2, P3, Inside, nx, ny, nz, d);
  // S = -1 turns the normal towards Inside; a degenerate face sends a zero normal.
  RecNormal(S * nx, S * ny, S * nz);
}

void RecFaceNormal(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, const Vec3D& Inside) {
  RecFaceNormalScaled(P1, P2, P3, Inside, 1.0);
}

void CornerBisector(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, Vec3D& N) {
  Vec3D e2;
  Vec3D e3;
  // Unit edges keep the longer one from pulling the direction: edges (3,0,0) and (0,1,0) give
  // (0.707, 0.707, 0). Opposite edges cancel, leaving a vector near zero.
  VecNormalize(Minus(P2, P1), e2);
  VecNormalize(Minus(P3, P1), e3);
  VecNormalize({e2.X + e3.X, e2.Y + e3.Y, e2.Z + e3.Z}, N);
}

// [SECTION] Matrices

void InvertRigidMatrix(GLMatrix& M) {
  const GLMatrix m = M;
  GLMatrix r{};
  for (int row = 0; row < 3; ++row) {
    // Swapping row and column transposes the rotation, which is its inverse. The new translation
    // is minus that transpose times the old one: a quarter turn about z with shift (1,0,0) inverts
    // to shift (0,1,0).
    for (int col = 0; col < 3; ++col) r[4 * col + row] = m[4 * row + col];
    float t = 0.0f;
    for (int k = 0; k < 3; ++k) t += m[4 * row + k] * m[12 + k];
    r[12 + row] = -t;
  }
  r[15] = 1.0f;
  M = r;
}

bool IsIdentityMatrix(const GLMatrix& M) {
  for (int k = 0; k < 16; ++k) {
    // Indices 0, 5, 10 and 15 are the diagonal.
    const float identity = k % 5 == 0 ? 1.0f : 0.0f;
    // Written as a negated <= so that a NaN element also returns false.
    if (!(std::fabs(M[k] - identity) <= 0.001f)) return false;
  }
  return true;
}

// [SECTION] Bounding box, lines and axes

void ClearBounds() {
  // The inverted box makes the first point set both corners. Until then the extents are -2e8,
  // which BoundsValid reads as empty.
  BoundsMin = {1e8, 1e8, 1e8};
  BoundsMax = {-1e8, -1e8, -1e8};
}

void ExtendBounds(const Vec3D& P) {
  if (!BoundsTracking) return;
  const auto extend = [](double v, double& lo, double& hi) {
    if (v < lo) lo = v;
    // Not an else branch: the first point after ClearBounds has to set both ends.
    if (v > hi) hi = v;
  };
  extend(P.X, BoundsMin.X, BoundsMax.X);
  extend(P.Y, BoundsMin.Y, BoundsMax.Y);
  extend(P.Z, BoundsMin.Z, BoundsMax.Z);
}

bool BoundsValid() {
  // One extent is enough, so a flat plate or a line counts; a single point does not.
  return BoundsMax.X - BoundsMin.X > 1e-6 || BoundsMax.Y - BoundsMin.Y > 1e-6 ||
         BoundsMax.Z - BoundsMin.Z > 1e-6;
}

void BoundsCentre(Vec3D& P) { VecMidpoint(BoundsMin, BoundsMax, P); }

double BoundsDiagonal() { return VecDistance(BoundsMin, BoundsMax); }

void DrawBounds() {
  if (BoundsValid()) DrawBoxEdges(BoundsMin, BoundsMax);
}

void DrawBoxEdges(const Vec3D& A, const Vec3D& B) {
  Vec3D centre;
  VecMidpoint(A, B, centre);
  Vec3D lo = A;
  Vec3D hi = B;
  SortCorners(lo, hi);
  RecBegin(GL_LINES);
  // Three loops of four edges, one per axis, give the box's twelve edges.
  for (const double y : {lo.Y, hi.Y})
    for (const double z : {lo.Z, hi.Z}) BoxEdge(centre, {lo.X, y, z}, {hi.X, y, z});
  for (const double x : {lo.X, hi.X})
    for (const double z : {lo.Z, hi.Z}) BoxEdge(centre, {x, lo.Y, z}, {x, hi.Y, z});
  for (const double x : {lo.X, hi.X})
    for (const double y : {lo.Y, hi.Y}) BoxEdge(centre, {x, y, lo.Z}, {x, y, hi.Z});
  RecEnd();
}

void DrawLine3D(const Vec3D& A, const Vec3D& B) {
  RecBegin(GL_LINES);
  RecVertexV(A);
  RecVertexV(B);
  RecEnd();
}

void DrawLitLine3D(const Vec3D& A, const Vec3D& B) {
  RecBegin(GL_LINES);
  RecNormalDir(A, B, 1.0);
  RecVertexV(A);
  RecVertexV(B);
  RecEnd();
}

void DrawDashedLine3D(const Vec3D& A, const Vec3D& B, int N) {
  if (N <= 0) return;
  // The last gap is left out, so the line ends on a full dash at B. With N = 3, u is 0.357 and the
  // dashes cover 0 to 0.286, 0.357 to 0.643 and 0.714 to 1.
  const double u = 1.0 / (N - 0.2);
  for (int i = 0; i < N; ++i) DashBetween(A, B, i * u, (i + 0.8) * u);
}

void DrawDashDotLine3D(const Vec3D& A, const Vec3D& B, int N) {
  if (N < 0) return;
  // The line starts and ends with a dash. With N = 2, u is 0.370: dashes at 0 to 0.259, 0.370 to
  // 0.630 and 0.741 to 1, dots at 0.296 and 0.667. N = 0 gives one solid line.
  const double u = 1.0 / (N + 0.7);
  for (int i = 0; i <= N; ++i) {
    DashBetween(A, B, i * u, (i + 0.7) * u);
    if (i < N) DashBetween(A, B, (i + 0.8) * u, (i + 0.9) * u);
  }
}

void DrawAxes() {
  if (!BoundsValid()) return;
  Vec3D lo = BoundsMin;
  Vec3D hi = BoundsMax;
  SortCorners(lo, hi);
  // Dashes are 2% of the diagonal, so their number does not depend on the model's size: a diagonal
  // of 5 gives 0.1.
  const double dash = 0.02 * VecDistance(BoundsMin, BoundsMax);
  if (dash <= 0.001) return;
  const bool x = Spans(lo.X, hi.X);
  const bool y = Spans(lo.Y, hi.Y);
  const bool z = Spans(lo.Z, hi.Z);
  if (x) DashedRectangle({0, lo.Y, lo.Z}, {0, lo.Y, hi.Z}, {0, hi.Y, lo.Z}, {0, hi.Y, hi.Z}, dash);
  if (y) DashedRectangle({lo.X, 0, lo.Z}, {lo.X, 0, hi.Z}, {hi.X, 0, lo.Z}, {hi.X, 0, hi.Z}, dash);
  if (z) DashedRectangle({lo.X, lo.Y, 0}, {lo.X, hi.Y, 0}, {hi.X, lo.Y, 0}, {hi.X, hi.Y, 0}, dash);
  // The x axis has y = 0 and z = 0, so it runs through the box when both of those are spanned; the
  // other two axes follow the same rule.
  if (y && z) DashDotAxis({lo.X, 0, 0}, {hi.X, 0, 0}, dash);
  if (x && z) DashDotAxis({0, lo.Y, 0}, {0, hi.Y, 0}, dash);
  if (x && y) DashDotAxis({0, 0, lo.Z}, {0, 0, hi.Z}, dash);
}

// [SECTION] Bitmap text

std::string ToLatin1(std::string_view Utf8) {
  std::string bytes;
  bytes.reserve(Utf8.size());
  for (std::size_t k = 0; k < Utf8.size();) {
    char32_t code = 0;
    if (!DecodeUtf8(Utf8, k, code)) {
      bytes.push_back('?');
      // Moves on a single byte to find the next valid start. A truncated E2 82 thus yields two
      // question marks, while a complete character beyond Latin-1 yields one.
      ++k;
      continue;
    }
    bytes.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
  }
  return bytes;
}

void GLTextAt(const Vec3D& P, std::string_view Text) {
  const std::string bytes = ToLatin1(Text);
  // GL fixes the text's colour here, so set it before the call. A point outside the clip volume
  // makes the raster position invalid, and nothing is drawn.
  Gl().RasterPos3d(P.X, P.Y, P.Z);
  CallGlyphs(bytes);
}

void GLTextCentredAt(const Vec3D& P, std::string_view Text) {
  const std::string bytes = ToLatin1(Text);
  double width = 0.0;
  // Without the cast a signed char would index below 0 for codes from 128 up.
  for (const char c : bytes) width += CharABC[static_cast<unsigned char>(c)].B;
  Gl().RasterPos3d(P.X, P.Y, P.Z);
  // An empty bitmap draws nothing and moves the raster position in pixels: widths 6 and 8 shift it
  // by -7. Such a move is not clipped, so a text that begins left of the viewport still shows.
  Gl().Bitmap(0, 0, 0.0f, 0.0f, static_cast<float>(-width / 2.0), 0.0f, nullptr);
  CallGlyphs(bytes);
}

// [SECTION] Flat polygons

void PolygonCentroid(int N, ConstPointArray Points, Vec3D& Centre) {
  // Element 0 is unused, so an array of size s holds at most s - 1 points; an empty span gives -1
  // and the zero vector.
  N = std::min<int>(N, static_cast<int>(Points.size()) - 1);
  if (N <= 0) {
    Centre = ZeroVec;
    return;
  }
  Vec3D sum;
  for (int k = 1; k <= N; ++k) VecAddScaled(sum, Points[k], sum, 1.0);
  // This is the mean of the corners, not the centre of area; closely spaced corners pull it
  // towards them.
  VecScale(sum, Centre, 1.0 / N);
}

// Centre has to see the whole outline, or triangles of the fan would overlap or leave the polygon.
// One normal serves the whole fan, so the points should be coplanar and points N, 1 and 2 not in
// one line.
void DrawPolygonFan(int N, PointArray Points, const Vec3D& Inside, const Vec3D& Centre) {
  N = std::min<int>(N, static_cast<int>(Points.size()) - 1);
  if (N < 3) return;
  const Vec3D centre = Centre;  // Centre may be one of the points
  if (static_cast<std::size_t>(N) + 1 < Points.size()) Points[N + 1] = Points[1];
  RecFaceNormal(Points[1], Points[2], Points[N], Inside);
  RecBegin(GL_TRIANGLE_FAN);
  RecVertexV(centre);
  for (int k = 1; k <= N; ++k) RecVertexV(Points[k]);
  // Repeats point 1 directly, since the array may have no room for element N + 1.
  RecVertexV(Points[1]);
  RecEnd();
}

void DrawFlatPolygon(int N, PointArray Points, const Vec3D& Inside) {
  Vec3D centre;
  // The corner mean lies inside a convex polygon; for a concave outline, pass DrawPolygonFan a
  // suitable centre instead.
  PolygonCentroid(N, Points, centre);
  DrawPolygonFan(N, Points, Inside, centre);
}

}  // namespace tavrix
