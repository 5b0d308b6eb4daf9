// The current GL back end and the one that draws nothing.
#include "engine3d/GlApi.h"

#include <algorithm>

namespace tavrix {

namespace {

// Stands in while no context is current: every call is dropped, and matrices read as the identity
// so the recorder's frame stays finite.
class NullGl final : public GlApi {
 public:
  void Begin(GLenum) override {}
  void End() override {}
  void Normal3d(double, double, double) override {}
  void Vertex3d(double, double, double) override {}
  void Color4ub(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void PolygonMode(GLenum, GLenum) override {}
  void PolygonOffset(float, float) override {}
  void PolygonStipple(const std::uint8_t*) override {}
  void Enable(GLenum) override {}
  void Disable(GLenum) override {}
  void BlendFunc(GLenum, GLenum) override {}
  void DepthFunc(GLenum) override {}
  void Hint(GLenum, GLenum) override {}
  void PointSize(float) override {}
  void LineWidth(float) override {}
  void Materialfv(GLenum, GLenum, const float*) override {}
  void ColorMask(bool, bool, bool, bool) override {}
  void ClearColor(float, float, float, float) override {}
  void ClearDepth(double) override {}
  void Clear(GLenum) override {}
  void Viewport(GLint, GLint, GLsizei, GLsizei) override {}
  void MatrixMode(GLenum) override {}
  void PushMatrix() override {}
  void PopMatrix() override {}
  void LoadIdentity() override {}
  void Translatef(float, float, float) override {}
  void Rotatef(float, float, float, float) override {}
  void Scalef(float, float, float) override {}
  void MultMatrixf(const float*) override {}
  void Ortho(double, double, double, double, double, double) override {}
  // Name is ignored and 16 floats are written in any case, so Values must have room for a whole
  // matrix.
  void GetFloatv(GLenum, float* Values) override {
    std::fill_n(Values, 16, 0.0f);
    // Steps through indices 0, 5, 10 and 15, the diagonal of a 4 × 4 matrix.
    for (int k = 0; k < 4; ++k) Values[5 * k] = 1.0f;
  }
  // GL's own answer for failure. CreateGLFont returns on it before it touches FontListBase or
  // CharABC.
  GLuint GenLists(GLsizei) override { return 0; }
  void NewList(GLuint, GLenum) override {}
  void EndList() override {}
  void CallList(GLuint) override {}
  void CallLists(GLsizei, GLenum, const void*) override {}
  void DeleteLists(GLuint, GLsizei) override {}
  void ListBase(GLuint) override {}
  void RasterPos3d(double, double, double) override {}
  void Bitmap(GLsizei, GLsizei, float, float, float, float, const std::uint8_t*) override {}
  void PixelStorei(GLenum, GLint) override {}
  void Finish() override {}
  GLenum GetError() override { return GL_NO_ERROR; }
  void Perspective(double, double, double, double) override {}
  void Sphere(double, GLint, GLint) override {}
  const char* ErrorString(GLenum) override { return ""; }
};

NullGl nullGl;
// One pointer for the whole program, not one per thread. It is never null, because it starts at
// nullGl and SetGl replaces null by it, so Gl() dereferences it unchecked.
GlApi* current = &nullGl;

}  // namespace

GlApi& Gl() { return *current; }

void SetGl(GlApi* Api) { current = Api != nullptr ? Api : &nullGl; }

// Previous is read in the initialiser, before the body swaps the back end; the other order would
// save Api itself.
ScopedGl::ScopedGl(GlApi& Api) : Previous(&Gl()) { SetGl(&Api); }

// Puts back what was current at construction, whatever SetGl calls came in between. Nested scopes
// must therefore end in reverse order, and the earlier back end must still be alive here.
ScopedGl::~ScopedGl() { SetGl(Previous); }

}  // namespace tavrix
