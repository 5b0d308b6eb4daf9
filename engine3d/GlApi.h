// The seam between the 3D engine and OpenGL: every GL and GLU call the engine, the part generators,
// the bearings and the 3D window make goes through the current GlApi, so the same drawing code runs
// on the real GL (RealGl), on the software trace the tests read (TraceGl), or on nothing.
//
// The core includes no GL header: the GL constants it needs are spelled here with GL's own names
// and values. A unit that also includes <GL/gl.h> (only RealGl does) gets GL's macros instead.
#pragma once

#include <cstdint>

namespace tavrix {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;

#ifndef __gl_h_
// Primitive modes (RecBegin, the recorder's kinds 0..9).
inline constexpr GLenum GL_POINTS = 0x0000;
inline constexpr GLenum GL_LINES = 0x0001;
inline constexpr GLenum GL_LINE_LOOP = 0x0002;
inline constexpr GLenum GL_LINE_STRIP = 0x0003;
inline constexpr GLenum GL_TRIANGLES = 0x0004;
inline constexpr GLenum GL_TRIANGLE_STRIP = 0x0005;
inline constexpr GLenum GL_TRIANGLE_FAN = 0x0006;
inline constexpr GLenum GL_QUADS = 0x0007;
inline constexpr GLenum GL_QUAD_STRIP = 0x0008;
inline constexpr GLenum GL_POLYGON = 0x0009;

// Faces, polygon modes and capabilities.
inline constexpr GLenum GL_FRONT = 0x0404;
inline constexpr GLenum GL_BACK = 0x0405;
inline constexpr GLenum GL_FRONT_AND_BACK = 0x0408;
inline constexpr GLenum GL_POINT = 0x1B00;
inline constexpr GLenum GL_LINE = 0x1B01;
inline constexpr GLenum GL_FILL = 0x1B02;
inline constexpr GLenum GL_POLYGON_OFFSET_FILL = 0x8037;
inline constexpr GLenum GL_POLYGON_STIPPLE = 0x0B42;
inline constexpr GLenum GL_CULL_FACE = 0x0B44;
inline constexpr GLenum GL_LIGHTING = 0x0B50;
inline constexpr GLenum GL_LIGHT0 = 0x4000;
inline constexpr GLenum GL_COLOR_MATERIAL = 0x0B57;
inline constexpr GLenum GL_DEPTH_TEST = 0x0B71;
inline constexpr GLenum GL_NORMALIZE = 0x0BA1;
inline constexpr GLenum GL_BLEND = 0x0BE2;

// Blending, depth and hints.
inline constexpr GLenum GL_ZERO = 0;
inline constexpr GLenum GL_ONE = 1;
inline constexpr GLenum GL_SRC_ALPHA = 0x0302;
inline constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr GLenum GL_LESS = 0x0201;
inline constexpr GLenum GL_LEQUAL = 0x0203;
inline constexpr GLenum GL_PERSPECTIVE_CORRECTION_HINT = 0x0C50;
inline constexpr GLenum GL_NICEST = 0x1102;

// Buffers and material.
inline constexpr GLenum GL_COLOR_BUFFER_BIT = 0x00004000;
inline constexpr GLenum GL_DEPTH_BUFFER_BIT = 0x00000100;
inline constexpr GLenum GL_AMBIENT = 0x1200;
inline constexpr GLenum GL_DIFFUSE = 0x1201;
inline constexpr GLenum GL_SPECULAR = 0x1202;
inline constexpr GLenum GL_SHININESS = 0x1601;
inline constexpr GLenum GL_EMISSION = 0x1600;

// Matrices, lists, pixels and errors.
inline constexpr GLenum GL_MODELVIEW = 0x1700;
inline constexpr GLenum GL_PROJECTION = 0x1701;
inline constexpr GLenum GL_MODELVIEW_MATRIX = 0x0BA6;
inline constexpr GLenum GL_PROJECTION_MATRIX = 0x0BA7;
inline constexpr GLenum GL_COMPILE = 0x1300;
inline constexpr GLenum GL_COMPILE_AND_EXECUTE = 0x1301;
inline constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
inline constexpr GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
inline constexpr GLenum GL_NO_ERROR = 0;
inline constexpr GLenum GL_INVALID_ENUM = 0x0500;
inline constexpr GLenum GL_INVALID_VALUE = 0x0501;
inline constexpr GLenum GL_INVALID_OPERATION = 0x0502;
inline constexpr GLenum GL_STACK_OVERFLOW = 0x0503;
inline constexpr GLenum GL_STACK_UNDERFLOW = 0x0504;
#endif

// One GL context's worth of calls, named after the GL routine without its prefix; arguments in GL's
// order and types. A virtual call per primitive is cheap next to what GL does with it.
class GlApi {
 public:
  virtual ~GlApi() = default;

  // Immediate-mode primitives.
  virtual void Begin(GLenum Mode) = 0;
  virtual void End() = 0;
  virtual void Normal3d(double X, double Y, double Z) = 0;
  virtual void Vertex3d(double X, double Y, double Z) = 0;
  virtual void Color4ub(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A) = 0;

  // State.
  virtual void PolygonMode(GLenum Face, GLenum Mode) = 0;
  virtual void PolygonOffset(float Factor, float Units) = 0;
  virtual void PolygonStipple(const std::uint8_t* Mask) = 0;  // 32 rows of 4 bytes
  virtual void Enable(GLenum Cap) = 0;
  virtual void Disable(GLenum Cap) = 0;
  virtual void BlendFunc(GLenum Src, GLenum Dst) = 0;
  virtual void DepthFunc(GLenum Func) = 0;
  virtual void Hint(GLenum Target, GLenum Mode) = 0;
  virtual void PointSize(float Size) = 0;
  virtual void LineWidth(float Width) = 0;
  virtual void Materialfv(GLenum Face, GLenum Name, const float* Params) = 0;  // 4 values, 1 for GL_SHININESS
  virtual void ColorMask(bool R, bool G, bool B, bool A) = 0;
  virtual void ClearColor(float R, float G, float B, float A) = 0;
  virtual void ClearDepth(double Depth) = 0;
  virtual void Clear(GLenum Mask) = 0;
  virtual void Viewport(GLint X, GLint Y, GLsizei Width, GLsizei Height) = 0;

  // Matrices; GetFloatv answers GL_MODELVIEW_MATRIX and GL_PROJECTION_MATRIX in column order.
  virtual void MatrixMode(GLenum Mode) = 0;
  virtual void PushMatrix() = 0;
  virtual void PopMatrix() = 0;
  virtual void LoadIdentity() = 0;
  virtual void Translatef(float X, float Y, float Z) = 0;
  virtual void Rotatef(float Angle, float X, float Y, float Z) = 0;  // degrees
  virtual void Scalef(float X, float Y, float Z) = 0;
  virtual void MultMatrixf(const float* M) = 0;                      // 16 values, column order
  virtual void Ortho(double Left, double Right, double Bottom, double Top, double Near, double Far) = 0;
  virtual void GetFloatv(GLenum Name, float* Values) = 0;

  // Display lists.
  virtual GLuint GenLists(GLsizei Range) = 0;
  virtual void NewList(GLuint List, GLenum Mode) = 0;
  virtual void EndList() = 0;
  virtual void CallList(GLuint List) = 0;
  virtual void CallLists(GLsizei N, GLenum Type, const void* Lists) = 0;  // GL_UNSIGNED_BYTE only
  virtual void DeleteLists(GLuint List, GLsizei Range) = 0;
  virtual void ListBase(GLuint Base) = 0;

  // Raster and pixels.
  virtual void RasterPos3d(double X, double Y, double Z) = 0;
  virtual void Bitmap(GLsizei Width, GLsizei Height, float XOrig, float YOrig, float XMove, float YMove,
                      const std::uint8_t* Bits) = 0;
  virtual void PixelStorei(GLenum Name, GLint Param) = 0;
  virtual void Finish() = 0;
  virtual GLenum GetError() = 0;

  // GLU.
  virtual void Perspective(double FovY, double Aspect, double Near, double Far) = 0;
  // A filled sphere about the origin: a quadric with GLU_FILL, created and deleted around the call.
  virtual void Sphere(double Radius, GLint Slices, GLint Stacks) = 0;
  virtual const char* ErrorString(GLenum Error) = 0;
};

// The back end every engine call goes to; a back end that does nothing until one is set, so the
// layer runs without a context and draws nothing.
GlApi& Gl();
// Makes Api the back end (nullptr: the one that does nothing); the caller keeps it alive meanwhile.
void SetGl(GlApi* Api);

// Sets a back end for a scope and puts the earlier one back.
class ScopedGl {
 public:
  explicit ScopedGl(GlApi& Api);
  ~ScopedGl();
  ScopedGl(const ScopedGl&) = delete;
  ScopedGl& operator=(const ScopedGl&) = delete;

 private:
  GlApi* Previous;
};

}  // namespace tavrix
