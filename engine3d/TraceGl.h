// A software GL for tests: it keeps GL's matrix stacks in GL's own conventions (column order,
// single precision, glRotatef normalising its axis), compiles and calls display lists, tracks the
// state the engine sets and raises GL's errors for misuse (unbalanced begin/end, stack over- and
// underflow, matrix calls inside begin/end), and logs every call it executes, with vertices,
// normals and raster positions also carried into eye space by the modelview in force.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine3d/GlApi.h"
#include "engine3d/jvOpenGL.h"

namespace tavrix {

enum class GlOp : std::uint8_t {
  Begin, End, Normal, Vertex, Color,
  PolygonMode, PolygonOffset, PolygonStipple, Enable, Disable, BlendFunc, DepthFunc, Hint,
  PointSize, LineWidth, Material, ColorMask, ClearColor, ClearDepth, Clear, Viewport,
  MatrixMode, PushMatrix, PopMatrix, LoadIdentity, Translate, Rotate, Scale, MultMatrix, Ortho,
  Perspective, NewList, EndList, CallList, DeleteLists, ListBase, RasterPos, Bitmap, Sphere,
};

struct GlCall {
  GlOp Op = GlOp::Begin;
  std::array<double, 6> Args{};     // the call's numeric arguments in GL's order
  Vec3D Eye;                        // Vertex, Normal, RasterPos: after the modelview in force
  std::vector<std::uint8_t> Bytes;  // stipple mask, bitmap bits, 16 floats' worth of a matrix
};

class TraceGl final : public GlApi {
 public:
  TraceGl();

  void Begin(GLenum Mode) override;
  void End() override;
  void Normal3d(double X, double Y, double Z) override;
  void Vertex3d(double X, double Y, double Z) override;
  void Color4ub(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A) override;
  void PolygonMode(GLenum Face, GLenum Mode) override;
  void PolygonOffset(float Factor, float Units) override;
  void PolygonStipple(const std::uint8_t* Mask) override;
  void Enable(GLenum Cap) override;
  void Disable(GLenum Cap) override;
  void BlendFunc(GLenum Src, GLenum Dst) override;
  void DepthFunc(GLenum Func) override;
  void Hint(GLenum Target, GLenum Mode) override;
  void PointSize(float Size) override;
  void LineWidth(float Width) override;
  void Materialfv(GLenum Face, GLenum Name, const float* Params) override;
  void ColorMask(bool R, bool G, bool B, bool A) override;
  void ClearColor(float R, float G, float B, float A) override;
  void ClearDepth(double Depth) override;
  void Clear(GLenum Mask) override;
  void Viewport(GLint X, GLint Y, GLsizei Width, GLsizei Height) override;
  void MatrixMode(GLenum Mode) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void LoadIdentity() override;
  void Translatef(float X, float Y, float Z) override;
  void Rotatef(float Angle, float X, float Y, float Z) override;
  void Scalef(float X, float Y, float Z) override;
  void MultMatrixf(const float* M) override;
  void Ortho(double Left, double Right, double Bottom, double Top, double Near, double Far) override;
  void GetFloatv(GLenum Name, float* Values) override;
  GLuint GenLists(GLsizei Range) override;
  void NewList(GLuint List, GLenum Mode) override;
  void EndList() override;
  void CallList(GLuint List) override;
  void CallLists(GLsizei N, GLenum Type, const void* Lists) override;
  void DeleteLists(GLuint List, GLsizei Range) override;
  void ListBase(GLuint Base) override;
  void RasterPos3d(double X, double Y, double Z) override;
  void Bitmap(GLsizei Width, GLsizei Height, float XOrig, float YOrig, float XMove, float YMove,
              const std::uint8_t* Bits) override;
  void PixelStorei(GLenum Name, GLint Param) override;
  void Finish() override {}
  GLenum GetError() override;
  void Perspective(double FovY, double Aspect, double Near, double Far) override;
  void Sphere(double Radius, GLint Slices, GLint Stacks) override;
  const char* ErrorString(GLenum Error) override;

  // The calls executed so far (a list's calls appear where it is called, not where compiled).
  const std::vector<GlCall>& Log() const { return log; }
  void ClearLog() { log.clear(); }
  // Off: a called list is logged but not run, for tests that follow only what frames do around
  // the lists (captions, angles) and would otherwise replay whole models every frame.
  void ReplayLists(bool On) { replayLists = On; }
  int Count(GlOp Op) const;
  // Eye-space positions of the logged vertices, in order.
  std::vector<Vec3D> EyeVertices() const;
  // Calls compiled into a list; nullptr for a list that does not exist.
  const std::vector<GlCall>* ListCalls(GLuint List) const;

  const GLMatrix& Modelview() const { return modelview.back(); }
  const GLMatrix& Projection() const { return projection.back(); }
  int StackDepth(GLenum Mode) const;
  bool IsEnabled(GLenum Cap) const { return enabled.contains(Cap); }
  GLenum FrontPolygonMode() const { return frontMode; }
  std::array<std::uint8_t, 4> CurrentColor() const { return color; }
  GLint UnpackAlignment() const { return unpackAlignment; }
  bool InsideBegin() const { return insideBegin; }

 private:
  void Submit(GlCall Call);
  void Execute(const GlCall& Call, int Depth);
  void ExecuteList(GLuint List, int Depth);
  void Apply(const GlCall& Call);
  void MultiplyCurrent(const GLMatrix& M);
  std::vector<GLMatrix>& CurrentStack();
  void SetError(GLenum Error);
  bool MatrixCallAllowed();

  std::vector<GlCall> log;
  std::vector<GLMatrix> modelview;
  std::vector<GLMatrix> projection;
  GLenum matrixMode = GL_MODELVIEW;
  // Shared so a running list keeps its calls when it deletes or recompiles lists, without a copy.
  std::map<GLuint, std::shared_ptr<std::vector<GlCall>>> lists;
  GLuint nextList = 1;
  GLuint compilingList = 0;
  GLenum compileMode = 0;
  GLuint listBase = 0;
  bool insideBegin = false;
  bool replayLists = true;
  GLenum error = GL_NO_ERROR;
  std::set<GLenum> enabled;
  GLenum frontMode = GL_FILL;
  std::array<std::uint8_t, 4> color{255, 255, 255, 255};
  GLint unpackAlignment = 4;
};

}  // namespace tavrix
