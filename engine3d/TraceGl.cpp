// The software GL of the tests: matrix stacks, display lists, state and the call log.
#include "engine3d/TraceGl.h"

#include <cmath>
#include <cstring>

#include "foundation/Angles.h"

namespace tavrix {

namespace {

// Matrices are column-major, as in GL: element (row, col) sits at index 4·col + row, so the
// translation occupies 12, 13 and 14. The builders below rely on this layout.
constexpr GLMatrix Identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr std::size_t MaxModelviewDepth = 32;   // Mesa's stack depths
constexpr std::size_t MaxProjectionDepth = 32;
constexpr int MaxListNesting = 64;              // GL_MAX_LIST_NESTING
// The 32×32 stipple mask at one bit per pixel: 32 rows of 4 bytes, 128 bytes in all.
constexpr std::size_t StippleBytes = 32 * 4;

// A · B as GL multiplies: single precision, summed left to right.
GLMatrix Multiply(const GLMatrix& A, const GLMatrix& B) {
  GLMatrix p{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      p[4 * col + row] = A[row] * B[4 * col] + A[4 + row] * B[4 * col + 1] + A[8 + row] * B[4 * col + 2] +
                         A[12 + row] * B[4 * col + 3];
    }
  }
  return p;
}

// Turn by Angle degrees about the axis (X, Y, Z), which is normalised first. 90° about (0, 0, 2)
// gives Z = 1, s = 1, c ≈ 0, so r[1] = 1 and r[4] = −1: the x axis goes to the y axis.
GLMatrix RotationMatrix(float Angle, float X, float Y, float Z) {
  const float mag = std::sqrt(X * X + Y * Y + Z * Z);
  if (mag <= 1.0e-4f) return Identity;  // GL leaves the matrix alone for a null axis
  X /= mag;
  Y /= mag;
  Z /= mag;
  const double radians = DegToRad(Angle);
  const auto s = static_cast<float>(std::sin(radians));
  const auto c = static_cast<float>(std::cos(radians));
  const float k = 1.0f - c;
  GLMatrix r = Identity;
  r[0] = X * X * k + c;
  r[1] = Y * X * k + Z * s;
  r[2] = X * Z * k - Y * s;
  r[4] = X * Y * k - Z * s;
  r[5] = Y * Y * k + c;
  r[6] = Y * Z * k + X * s;
  r[8] = X * Z * k + Y * s;
  r[9] = Y * Z * k - X * s;
  r[10] = Z * Z * k + c;
  return r;
}

// Maps L..R and B..T to −1..1, and the eye depths z = −N and z = −F to −1 and +1. With L = 0 and R
// = 200, m[0] is 0.01 and m[12] is −1, so x = 50 lands at −0.5.
GLMatrix OrthoMatrix(double L, double R, double B, double T, double N, double F) {
  GLMatrix m = Identity;
  m[0] = static_cast<float>(2.0 / (R - L));
  m[5] = static_cast<float>(2.0 / (T - B));
  m[10] = static_cast<float>(-2.0 / (F - N));
  m[12] = static_cast<float>(-(R + L) / (R - L));
  m[13] = static_cast<float>(-(T + B) / (T - B));
  m[14] = static_cast<float>(-(F + N) / (F - N));
  return m;
}

// FovY is the full vertical angle in degrees, hence Pi / 360 for half of it in radians; 90° gives
// f = 1. The matrix starts from zeros, not Identity, because m[15] must stay 0: m[11] = −1 then
// makes w = −z. With N = 1 and F = 3, m[10] = −2 and m[14] = −3, so z = −1 gives −1/1 and z = −3
// gives 3/3.
GLMatrix PerspectiveMatrix(double FovY, double Aspect, double N, double F) {
  const double f = 1.0 / std::tan(FovY * Pi / 360.0);
  GLMatrix m{};
  m[0] = static_cast<float>(f / Aspect);
  m[5] = static_cast<float>(f);
  m[10] = static_cast<float>((F + N) / (N - F));
  m[11] = -1.0f;
  m[14] = static_cast<float>(2.0 * F * N / (N - F));
  return m;
}

// Takes w as 1 and ignores the bottom row of M, so the result is right for affine matrices and has
// no perspective divide.
Vec3D CarryPoint(const GLMatrix& M, double X, double Y, double Z) {
  const auto e = [&](int row) {
    return M[row] * X + M[4 + row] * Y + M[8 + row] * Z + static_cast<double>(M[12 + row]);
  };
  return {e(0), e(1), e(2)};
}

// Normals go by the inverse transpose of the upper-left 3×3, as GL lights them.
Vec3D CarryNormal(const GLMatrix& M, double X, double Y, double Z) {
  const auto m = [&](int row, int col) { return static_cast<double>(M[4 * col + row]); };
  const double c00 = m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
  const double c01 = m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2);
  const double c02 = m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0);
  const double c10 = m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2);
  const double c11 = m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0);
  const double c12 = m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1);
  const double c20 = m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1);
  const double c21 = m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2);
  const double c22 = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
  const double det = m(0, 0) * c00 + m(0, 1) * c01 + m(0, 2) * c02;
  // A singular matrix, such as one scaled by 0 along an axis, has no inverse, so a default vector
  // is returned instead of dividing by 0. Otherwise the result is not renormalised: under a scale
  // of 2 along x the normal (1, 0, 0) becomes (0.5, 0, 0).
  if (det == 0.0) return {};
  // (M⁻¹)ᵀ is the cofactor matrix over the determinant.
  return {(c00 * X + c01 * Y + c02 * Z) / det, (c10 * X + c11 * Y + c12 * Z) / det,
          (c20 * X + c21 * Y + c22 * Z) / det};
}

// Unpacks the raw bytes MultMatrixf stored; Call.Bytes must hold at least one whole matrix.
GLMatrix MatrixOf(const GlCall& Call) {
  GLMatrix m{};
  std::memcpy(m.data(), Call.Bytes.data(), sizeof(m));
  return m;
}

// Between begin and end GL takes only vertex attributes and list calls.
bool AllowedInsideBegin(GlOp Op) {
  // Begin is not in this set, so a nested Begin is refused. CallList passes, but the calls inside
  // the list are then tested one by one as they run.
  return Op == GlOp::Vertex || Op == GlOp::Normal || Op == GlOp::Color || Op == GlOp::End ||
         Op == GlOp::CallList || Op == GlOp::Material;
}

// Fills Args from slot 0 in the order given. Nothing checks the count, so Args must have room for
// the longest call; Ortho and Bitmap pass six values.
GlCall MakeCall(GlOp Op, std::initializer_list<double> Args) {
  GlCall call;
  call.Op = Op;
  std::size_t k = 0;
  for (const double a : Args) call.Args[k++] = a;
  return call;
}

}  // namespace

// Both stacks start with one matrix and PopMatrix never removes the last, which is why
// CurrentStack().back() needs no test for empty.
TraceGl::TraceGl() : modelview{Identity}, projection{Identity} {}

// Only the first error is kept until GetError fetches it; later ones are dropped, as in GL.
void TraceGl::SetError(GLenum Error) {
  if (error == GL_NO_ERROR) error = Error;
}

std::vector<GLMatrix>& TraceGl::CurrentStack() {
  return matrixMode == GL_PROJECTION ? projection : modelview;
}

// The new matrix goes on the right, so the latest transformation acts on a point first: Translate
// followed by Rotate turns the point, then moves it.
void TraceGl::MultiplyCurrent(const GLMatrix& M) {
  GLMatrix& top = CurrentStack().back();
  top = Multiply(top, M);
}

// The gate for calls that can go into a display list. With a list open the call is stored in it,
// and under GL_COMPILE it stops there: log and state change only when the list is run. Otherwise,
// or with compile-and-execute, it runs at once at nesting depth 0.
void TraceGl::Submit(GlCall Call) {
  if (compilingList != 0) {
    lists[compilingList]->push_back(Call);
    if (compileMode == GL_COMPILE) return;
  }
  Execute(Call, 0);
}

void TraceGl::Execute(const GlCall& Call, int Depth) {
  // The test comes before the logging, so a call refused here leaves an error but no log entry.
  if (insideBegin && !AllowedInsideBegin(Call.Op)) {
    SetError(GL_INVALID_OPERATION);
    return;
  }
  log.push_back(Call);
  // This reference is valid only until the log grows. ExecuteList below appends to the log, so
  // logged must not be used after it.
  GlCall& logged = log.back();
  // Eye is computed with the modelview matrix in force now, not when a list was compiled, so a
  // list run twice under different matrices logs different eye positions.
  if (Call.Op == GlOp::Vertex || Call.Op == GlOp::RasterPos) {
    logged.Eye = CarryPoint(Modelview(), Call.Args[0], Call.Args[1], Call.Args[2]);
  } else if (Call.Op == GlOp::Normal) {
    logged.Eye = CarryNormal(Modelview(), Call.Args[0], Call.Args[1], Call.Args[2]);
  }
  if (Call.Op == GlOp::CallList) {
    // With replayLists off only the CallList entry itself is logged; with it on, the entries of
    // the list's contents follow it.
    if (replayLists) ExecuteList(static_cast<GLuint>(Call.Args[0]), Depth + 1);
    return;
  }
  Apply(Call);
}

// An unknown list name is ignored without an error. A list called directly runs at depth 1, so 64
// nested levels run and the 65th is skipped; this also ends the recursion of a list that calls
// itself.
void TraceGl::ExecuteList(GLuint List, int Depth) {
  const auto it = lists.find(List);
  if (it == lists.end() || Depth > MaxListNesting) return;
  const std::shared_ptr<const std::vector<GlCall>> calls = it->second;
  for (const GlCall& call : *calls) Execute(call, Depth);
}

// Updates the state the trace keeps for itself. Calls that fall to the default, such as BlendFunc
// or Viewport, have no effect beyond their log entry.
void TraceGl::Apply(const GlCall& Call) {
  const auto& a = Call.Args;
  switch (Call.Op) {
    case GlOp::Begin:
      insideBegin = true;
      break;
    case GlOp::End:
      if (!insideBegin) SetError(GL_INVALID_OPERATION);
      insideBegin = false;
      break;
    case GlOp::Color:
      for (int k = 0; k < 4; ++k) color[k] = static_cast<std::uint8_t>(a[k]);
      break;
    case GlOp::PolygonMode:
      // A mode set for GL_BACK alone leaves frontMode unchanged.
      if (a[0] == GL_FRONT || a[0] == GL_FRONT_AND_BACK) frontMode = static_cast<GLenum>(a[1]);
      break;
    case GlOp::Enable:
      enabled.insert(static_cast<GLenum>(a[0]));
      break;
    case GlOp::Disable:
      enabled.erase(static_cast<GLenum>(a[0]));
      break;
    case GlOp::MatrixMode:
      matrixMode = static_cast<GLenum>(a[0]);
      break;
    case GlOp::PushMatrix: {
      auto& stack = CurrentStack();
      // The limit counts the bottom matrix: from a fresh stack 31 pushes succeed and the 32nd sets
      // GL_STACK_OVERFLOW, leaving the stack as it was.
      const std::size_t limit = matrixMode == GL_PROJECTION ? MaxProjectionDepth : MaxModelviewDepth;
      if (stack.size() >= limit) {
        SetError(GL_STACK_OVERFLOW);
      } else {
        stack.push_back(stack.back());
      }
      break;
    }
    case GlOp::PopMatrix: {
      auto& stack = CurrentStack();
      if (stack.size() <= 1) {
        SetError(GL_STACK_UNDERFLOW);
      } else {
        stack.pop_back();
      }
      break;
    }
    case GlOp::LoadIdentity:
      CurrentStack().back() = Identity;
      break;
    case GlOp::Translate: {
      GLMatrix t = Identity;
      t[12] = static_cast<float>(a[0]);
      t[13] = static_cast<float>(a[1]);
      t[14] = static_cast<float>(a[2]);
      MultiplyCurrent(t);
      break;
    }
    case GlOp::Rotate:
      MultiplyCurrent(RotationMatrix(static_cast<float>(a[0]), static_cast<float>(a[1]),
                                     static_cast<float>(a[2]), static_cast<float>(a[3])));
      break;
    case GlOp::Scale: {
      GLMatrix s = Identity;
      s[0] = static_cast<float>(a[0]);
      s[5] = static_cast<float>(a[1]);
      s[10] = static_cast<float>(a[2]);
      MultiplyCurrent(s);
      break;
    }
    case GlOp::MultMatrix:
      MultiplyCurrent(MatrixOf(Call));
      break;
    case GlOp::Ortho:
      MultiplyCurrent(OrthoMatrix(a[0], a[1], a[2], a[3], a[4], a[5]));
      break;
    case GlOp::Perspective:
      MultiplyCurrent(PerspectiveMatrix(a[0], a[1], a[2], a[3]));
      break;
    case GlOp::ListBase:
      listBase = static_cast<GLuint>(a[0]);
      break;
    default:
      break;
  }
}

// Tested before Submit, so a refused matrix call is not stored in an open list either. insideBegin
// follows executed calls only: under GL_COMPILE a recorded Begin does not set it, and the test in
// Execute catches a misplaced call when the list runs.
bool TraceGl::MatrixCallAllowed() {
  if (!insideBegin) return true;
  SetError(GL_INVALID_OPERATION);
  return false;
}

// A double holds every 32-bit enum, list name and integer exactly, so passing them through
// MakeCall loses nothing.
void TraceGl::Begin(GLenum Mode) { Submit(MakeCall(GlOp::Begin, {static_cast<double>(Mode)})); }

void TraceGl::End() { Submit(MakeCall(GlOp::End, {})); }

void TraceGl::Normal3d(double X, double Y, double Z) { Submit(MakeCall(GlOp::Normal, {X, Y, Z})); }

void TraceGl::Vertex3d(double X, double Y, double Z) { Submit(MakeCall(GlOp::Vertex, {X, Y, Z})); }

void TraceGl::Color4ub(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A) {
  Submit(MakeCall(GlOp::Color, {double(R), double(G), double(B), double(A)}));
}

void TraceGl::PolygonMode(GLenum Face, GLenum Mode) {
  Submit(MakeCall(GlOp::PolygonMode, {double(Face), double(Mode)}));
}

void TraceGl::PolygonOffset(float Factor, float Units) {
  Submit(MakeCall(GlOp::PolygonOffset, {Factor, Units}));
}

void TraceGl::PolygonStipple(const std::uint8_t* Mask) {
  GlCall call = MakeCall(GlOp::PolygonStipple, {});
  // The mask is copied now, so the caller may reuse its buffer before a list holding the call is
  // run. Mask must point to StippleBytes readable bytes.
  call.Bytes.assign(Mask, Mask + StippleBytes);
  Submit(std::move(call));
}

void TraceGl::Enable(GLenum Cap) { Submit(MakeCall(GlOp::Enable, {double(Cap)})); }

void TraceGl::Disable(GLenum Cap) { Submit(MakeCall(GlOp::Disable, {double(Cap)})); }

void TraceGl::BlendFunc(GLenum Src, GLenum Dst) {
  Submit(MakeCall(GlOp::BlendFunc, {double(Src), double(Dst)}));
}

void TraceGl::DepthFunc(GLenum Func) { Submit(MakeCall(GlOp::DepthFunc, {double(Func)})); }

void TraceGl::Hint(GLenum Target, GLenum Mode) {
  Submit(MakeCall(GlOp::Hint, {double(Target), double(Mode)}));
}

void TraceGl::PointSize(float Size) { Submit(MakeCall(GlOp::PointSize, {Size})); }

void TraceGl::LineWidth(float Width) { Submit(MakeCall(GlOp::LineWidth, {Width})); }

void TraceGl::Materialfv(GLenum Face, GLenum Name, const float* Params) {
  // The shininess is a single float, and reading four would run past the caller's value. The
  // parameters follow Face and Name, in slots 2 to 5 at most.
  const int n = Name == GL_SHININESS ? 1 : 4;
  GlCall call = MakeCall(GlOp::Material, {double(Face), double(Name)});
  for (int k = 0; k < n; ++k) call.Args[2 + k] = Params[k];
  Submit(std::move(call));
}

void TraceGl::ColorMask(bool R, bool G, bool B, bool A) {
  Submit(MakeCall(GlOp::ColorMask, {double(R), double(G), double(B), double(A)}));
}

void TraceGl::ClearColor(float R, float G, float B, float A) {
  Submit(MakeCall(GlOp::ClearColor, {R, G, B, A}));
}

void TraceGl::ClearDepth(double Depth) { Submit(MakeCall(GlOp::ClearDepth, {Depth})); }

void TraceGl::Clear(GLenum Mask) { Submit(MakeCall(GlOp::Clear, {double(Mask)})); }

void TraceGl::Viewport(GLint X, GLint Y, GLsizei Width, GLsizei Height) {
  Submit(MakeCall(GlOp::Viewport, {double(X), double(Y), double(Width), double(Height)}));
}

void TraceGl::MatrixMode(GLenum Mode) {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::MatrixMode, {double(Mode)}));
}

void TraceGl::PushMatrix() {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::PushMatrix, {}));
}

void TraceGl::PopMatrix() {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::PopMatrix, {}));
}

void TraceGl::LoadIdentity() {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::LoadIdentity, {}));
}

void TraceGl::Translatef(float X, float Y, float Z) {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::Translate, {X, Y, Z}));
}

void TraceGl::Rotatef(float Angle, float X, float Y, float Z) {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::Rotate, {Angle, X, Y, Z}));
}

void TraceGl::Scalef(float X, float Y, float Z) {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::Scale, {X, Y, Z}));
}

void TraceGl::MultMatrixf(const float* M) {
  // Tested before M is read, so a refused call copies nothing.
  if (!MatrixCallAllowed()) return;
  GlCall call = MakeCall(GlOp::MultMatrix, {});
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(M);
  call.Bytes.assign(bytes, bytes + sizeof(GLMatrix));
  Submit(std::move(call));
}

void TraceGl::Ortho(double Left, double Right, double Bottom, double Top, double Near, double Far) {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::Ortho, {Left, Right, Bottom, Top, Near, Far}));
}

void TraceGl::Perspective(double FovY, double Aspect, double Near, double Far) {
  if (MatrixCallAllowed()) Submit(MakeCall(GlOp::Perspective, {FovY, Aspect, Near, Far}));
}

// Answers at once and is neither logged nor compiled. It sees executed state only, so matrix calls
// stored under GL_COMPILE do not show. Any name but the two matrices sets GL_INVALID_ENUM and
// leaves Values untouched.
void TraceGl::GetFloatv(GLenum Name, float* Values) {
  const GLMatrix* m = Name == GL_PROJECTION_MATRIX ? &Projection() : &Modelview();
  if (Name != GL_MODELVIEW_MATRIX && Name != GL_PROJECTION_MATRIX) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  std::memcpy(Values, m->data(), sizeof(GLMatrix));
}

// Reserves consecutive names and creates an empty list for each, so calling one before it is
// filled does nothing. With nextList at 5, a Range of 3 reserves 5, 6 and 7, returns 5 and leaves
// nextList at 8. A Range of 0 or less returns 0, which NewList rejects as a name.
GLuint TraceGl::GenLists(GLsizei Range) {
  if (Range <= 0) return 0;
  const GLuint first = nextList;
  for (GLsizei k = 0; k < Range; ++k) lists[first + k] = std::make_shared<std::vector<GlCall>>();
  nextList += Range;
  return first;
}

void TraceGl::NewList(GLuint List, GLenum Mode) {
  if (List == 0 || compilingList != 0 || insideBegin) {
    SetError(List == 0 ? GL_INVALID_VALUE : GL_INVALID_OPERATION);
    return;
  }
  // Logged directly, because Submit handles calls that belong in a list, while NewList and EndList
  // delimit one.
  log.push_back(MakeCall(GlOp::NewList, {double(List), double(Mode)}));
  // A fresh vector replaces any list of that name at once, so the old contents are gone before
  // EndList.
  lists[List] = std::make_shared<std::vector<GlCall>>();
  compilingList = List;
  compileMode = Mode;
}

void TraceGl::EndList() {
  if (compilingList == 0) {
    SetError(GL_INVALID_OPERATION);
    return;
  }
  // Going through Submit would store this in the list, and under GL_COMPILE would not log it. The
  // entry needs the list's name, so compilingList is cleared afterwards.
  log.push_back(MakeCall(GlOp::EndList, {double(compilingList)}));
  compilingList = 0;
}

// Inside an open list this stores the name, not the contents, so the inner list is looked up when
// the outer one runs.
void TraceGl::CallList(GLuint List) { Submit(MakeCall(GlOp::CallList, {double(List)})); }

void TraceGl::CallLists(GLsizei N, GLenum Type, const void* Lists) {
  if (Type != GL_UNSIGNED_BYTE || N < 0) {
    SetError(Type != GL_UNSIGNED_BYTE ? GL_INVALID_ENUM : GL_INVALID_VALUE);
    return;
  }
  const auto* codes = static_cast<const std::uint8_t*>(Lists);
  // Each byte is an offset from the list base and becomes a CallList of its own: with base 1000
  // the text "AB" calls lists 1065 and 1066.
  for (GLsizei k = 0; k < N; ++k) CallList(listBase + codes[k]);
}

// Takes effect at once, even while a list is being compiled. Names that do not exist are skipped.
void TraceGl::DeleteLists(GLuint List, GLsizei Range) {
  for (GLsizei k = 0; k < Range; ++k) lists.erase(List + k);
  log.push_back(MakeCall(GlOp::DeleteLists, {double(List), double(Range)}));
}

void TraceGl::ListBase(GLuint Base) { Submit(MakeCall(GlOp::ListBase, {double(Base)})); }

void TraceGl::RasterPos3d(double X, double Y, double Z) { Submit(MakeCall(GlOp::RasterPos, {X, Y, Z})); }

void TraceGl::Bitmap(GLsizei Width, GLsizei Height, float XOrig, float YOrig, float XMove, float YMove,
                     const std::uint8_t* Bits) {
  GlCall call = MakeCall(GlOp::Bitmap, {double(Width), double(Height), XOrig, YOrig, XMove, YMove});
  // With no bits or an empty size the call is still submitted, its offsets and moves in Args and
  // Bytes left empty.
  if (Bits != nullptr && Width > 0 && Height > 0) {
    // Rows of whole bytes as the unpack alignment pads them.
    const std::size_t rowBytes = (static_cast<std::size_t>(Width) + 7) / 8;
    const std::size_t align = static_cast<std::size_t>(unpackAlignment);
    // Rounds the row up to a multiple of the alignment. A width of 10 needs 2 bytes; alignment 4
    // makes the stride 4, so 12 rows copy 48 bytes, while alignment 1 keeps it at 2.
    const std::size_t stride = (rowBytes + align - 1) / align * align;
    call.Bytes.assign(Bits, Bits + stride * static_cast<std::size_t>(Height));
  }
  Submit(std::move(call));
}

// Takes effect at once, without a log entry; Bitmap reads the value when it is called, not when a
// list runs. Bitmap divides by it, so Param must be positive.
void TraceGl::PixelStorei(GLenum Name, GLint Param) {
  if (Name == GL_UNPACK_ALIGNMENT) unpackAlignment = Param;
}

// Reading clears the error, so a second call returns GL_NO_ERROR and SetError can record again.
GLenum TraceGl::GetError() {
  const GLenum e = error;
  error = GL_NO_ERROR;
  return e;
}

// Logged as one call without vertices, so a sphere adds nothing to EyeVertices.
void TraceGl::Sphere(double Radius, GLint Slices, GLint Stacks) {
  Submit(MakeCall(GlOp::Sphere, {Radius, double(Slices), double(Stacks)}));
}

const char* TraceGl::ErrorString(GLenum Error) {
  switch (Error) {
    case GL_NO_ERROR: return "no error";
    case GL_INVALID_ENUM: return "invalid enumerant";
    case GL_INVALID_VALUE: return "invalid value";
    case GL_INVALID_OPERATION: return "invalid operation";
    case GL_STACK_OVERFLOW: return "stack overflow";
    case GL_STACK_UNDERFLOW: return "stack underflow";
    default: return "unknown error";
  }
}

// Counts executed calls: one in a replayed list counts once per run, one only compiled not at all.
int TraceGl::Count(GlOp Op) const {
  int n = 0;
  for (const GlCall& call : log) n += call.Op == Op ? 1 : 0;
  return n;
}

// In log order, each point under the matrix of its own call; vertices of lists appear only if the
// lists were replayed.
std::vector<Vec3D> TraceGl::EyeVertices() const {
  std::vector<Vec3D> points;
  for (const GlCall& call : log)
    if (call.Op == GlOp::Vertex) points.push_back(call.Eye);
  return points;
}

// Null means no such list; an empty list gives a valid pointer to an empty vector. The map owns
// the vector, so do not keep the pointer past a DeleteLists or NewList of that name.
const std::vector<GlCall>* TraceGl::ListCalls(GLuint List) const {
  const auto it = lists.find(List);
  return it == lists.end() ? nullptr : it->second.get();
}

// Counts the bottom matrix, so balanced pushes and pops bring it back to 1.
int TraceGl::StackDepth(GLenum Mode) const {
  return static_cast<int>(Mode == GL_PROJECTION ? projection.size() : modelview.size());
}

}  // namespace tavrix
