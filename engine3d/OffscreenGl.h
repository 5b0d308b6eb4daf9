// A compatibility-profile GL context on an offscreen surface, rendering into a framebuffer object:
// where the tests and benchmarks draw without a window. Needs a QGuiApplication and a display
// (Xvfb will do).
#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

namespace tavrix {

// Keeps the GL drivers loaded now to the end of the process (see OffscreenGl.cpp); any window that
// makes a context calls it once the context is current.
void KeepGlDriversLoaded();

// OpenGL 2.1 in the compatibility profile (display lists, immediate mode, bitmaps), depth 24, no
// stencil, no multisampling: what the engine draws with, offscreen and in the 3D window.
QSurfaceFormat CompatibilityFormat();

class OffscreenGl {
 public:
  // Creates the context and a Width × Height colour buffer with depth, and makes them current.
  OffscreenGl(int Width, int Height);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // False, with the reason in Error(), when no desktop-GL context or framebuffer could be made.
  bool Ready() const { return ready; }
  const std::string& Error() const { return error; }
  void MakeCurrent();
  // The colour buffer, top row first, as the screen shows it.
  QImage Grab();

 private:
  QOffscreenSurface surface;
  QOpenGLContext context;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
  bool ready = false;
  std::string error;
};

}  // namespace tavrix
