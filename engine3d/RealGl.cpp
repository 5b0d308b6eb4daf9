// Direct libGL and libGLU calls behind the seam.
#include "engine3d/RealGl.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace tavrix {

namespace {

// Passes the drawing seam's calls straight on to libGL, and to libGLU for the perspective matrix,
// the sphere and the error texts. The class holds no data: colour, normal, matrices and list base
// live in the GL context that is current on the calling thread, so the order of calls matters just
// as in plain GL. Failures are not reported by the calls themselves but wait in the context until
// GetError fetches them.
class RealGl final : public GlApi {
 public:
  // Between Begin and End, GL accepts little more than vertices and their attributes (normal,
  // colour, material) and display list calls; a matrix or Enable call there raises
  // GL_INVALID_OPERATION.
  void Begin(GLenum Mode) override { glBegin(Mode); }
  void End() override { glEnd(); }
  void Normal3d(double X, double Y, double Z) override { glNormal3d(X, Y, Z); }
  void Vertex3d(double X, double Y, double Z) override { glVertex3d(X, Y, Z); }
  void Color4ub(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A) override {
    glColor4ub(R, G, B, A);
  }
  void PolygonMode(GLenum Face, GLenum Mode) override { glPolygonMode(Face, Mode); }
  void PolygonOffset(float Factor, float Units) override { glPolygonOffset(Factor, Units); }
  // Mask is 32 × 32 bits, 128 bytes when tightly packed, and is read under the current unpack
  // settings of PixelStorei.
  void PolygonStipple(const std::uint8_t* Mask) override { glPolygonStipple(Mask); }
  void Enable(GLenum Cap) override { glEnable(Cap); }
  void Disable(GLenum Cap) override { glDisable(Cap); }
  void BlendFunc(GLenum Src, GLenum Dst) override { glBlendFunc(Src, Dst); }
  void DepthFunc(GLenum Func) override { glDepthFunc(Func); }
  void Hint(GLenum Target, GLenum Mode) override { glHint(Target, Mode); }
  void PointSize(float Size) override { glPointSize(Size); }
  void LineWidth(float Width) override { glLineWidth(Width); }
  void Materialfv(GLenum Face, GLenum Name, const float* Params) override {
    glMaterialfv(Face, Name, Params);
  }
  void ColorMask(bool R, bool G, bool B, bool A) override { glColorMask(R, G, B, A); }
  void ClearColor(float R, float G, float B, float A) override { glClearColor(R, G, B, A); }
  void ClearDepth(double Depth) override { glClearDepth(Depth); }
  void Clear(GLenum Mask) override { glClear(Mask); }
  void Viewport(GLint X, GLint Y, GLsizei Width, GLsizei Height) override { glViewport(X, Y, Width, Height); }
  void MatrixMode(GLenum Mode) override { glMatrixMode(Mode); }
  void PushMatrix() override { glPushMatrix(); }
  void PopMatrix() override { glPopMatrix(); }
  void LoadIdentity() override { glLoadIdentity(); }
  void Translatef(float X, float Y, float Z) override { glTranslatef(X, Y, Z); }
  void Rotatef(float Angle, float X, float Y, float Z) override { glRotatef(Angle, X, Y, Z); }
  void Scalef(float X, float Y, float Z) override { glScalef(X, Y, Z); }
  // M holds 16 floats in column-major order.
  void MultMatrixf(const float* M) override { glMultMatrixf(M); }
  void Ortho(double Left, double Right, double Bottom, double Top, double Near, double Far) override {
    glOrtho(Left, Right, Bottom, Top, Near, Far);
  }
  // Values must have room for all that Name returns, such as 16 floats for a matrix.
  void GetFloatv(GLenum Name, float* Values) override { glGetFloatv(Name, Values); }
  GLuint GenLists(GLsizei Range) override { return glGenLists(Range); }
  void NewList(GLuint List, GLenum Mode) override { glNewList(List, Mode); }
  void EndList() override { glEndList(); }
  void CallList(GLuint List) override { glCallList(List); }
  // GL adds the value set by ListBase to each entry of Lists.
  void CallLists(GLsizei N, GLenum Type, const void* Lists) override { glCallLists(N, Type, Lists); }
  void DeleteLists(GLuint List, GLsizei Range) override { glDeleteLists(List, Range); }
  void ListBase(GLuint Base) override { glListBase(Base); }
  void RasterPos3d(double X, double Y, double Z) override { glRasterPos3d(X, Y, Z); }
  void Bitmap(GLsizei Width, GLsizei Height, float XOrig, float YOrig, float XMove, float YMove,
              const std::uint8_t* Bits) override {
    glBitmap(Width, Height, XOrig, YOrig, XMove, YMove, Bits);
  }
  void PixelStorei(GLenum Name, GLint Param) override { glPixelStorei(Name, Param); }
  void Finish() override { glFinish(); }
  GLenum GetError() override { return glGetError(); }
  void Perspective(double FovY, double Aspect, double Near, double Far) override {
    // Multiplies onto the current matrix, so the projection matrix has to be selected and reset
    // first.
    gluPerspective(FovY, Aspect, Near, Far);
  }
  void Sphere(double Radius, GLint Slices, GLint Stacks) override {
    // The quadric lives for this one call only; if GLU cannot allocate it, no sphere is drawn.
    GLUquadric* quadric = gluNewQuadric();
    if (quadric == nullptr) return;
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluSphere(quadric, Radius, Slices, Stacks);
    gluDeleteQuadric(quadric);
  }
  const char* ErrorString(GLenum Error) override {
    const GLubyte* text = gluErrorString(Error);
    // GLU returns null for a code it does not know; the empty text lets callers use the result
    // without a check.
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
};

}  // namespace

GlApi& RealGlApi() {
  // Built on the first call; construction makes no GL call, so the reference may be fetched before
  // a context exists.
  static RealGl gl;
  return gl;
}

}  // namespace tavrix
