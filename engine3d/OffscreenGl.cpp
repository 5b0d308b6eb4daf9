// Offscreen GL context and framebuffer for tests and benchmarks.
#include "engine3d/OffscreenGl.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include <QSurfaceFormat>

namespace tavrix {

namespace {

// Keeps the loaded GL drivers to the end of the process: unloaded with the last context, the
// caches they leave would reach the leak checker as frames of unknown code, past any suppression.
int PinDriver(dl_phdr_info* Info, std::size_t, void*) {
  if (Info->dlpi_name != nullptr && std::strstr(Info->dlpi_name, "/dri/") != nullptr)
    dlopen(Info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

QSurfaceFormat CompatibilityFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(0);
  format.setSamples(0);
  return format;
}

void KeepGlDriversLoaded() { dl_iterate_phdr(PinDriver, nullptr); }

OffscreenGl::OffscreenGl(int Width, int Height) {
  const QSurfaceFormat format = CompatibilityFormat();
  surface.setFormat(format);
  surface.create();
  context.setFormat(format);
  if (!context.create() || context.isOpenGLES()) {
    error = "no desktop OpenGL context";
    return;
  }
  if (!context.makeCurrent(&surface)) {
    error = "the context cannot be made current";
    return;
  }
  KeepGlDriversLoaded();
  QOpenGLFramebufferObjectFormat fboFormat;
  fboFormat.setAttachment(QOpenGLFramebufferObject::Depth);
  framebuffer = std::make_unique<QOpenGLFramebufferObject>(Width, Height, fboFormat);
  if (!framebuffer->isValid() || !framebuffer->bind()) {
    error = "no framebuffer object";
    return;
  }
  ready = true;
}

OffscreenGl::~OffscreenGl() {
  if (context.isValid()) context.makeCurrent(&surface);
  framebuffer.reset();
  context.doneCurrent();
}

void OffscreenGl::MakeCurrent() {
  context.makeCurrent(&surface);
  if (framebuffer) framebuffer->bind();
}

QImage OffscreenGl::Grab() { return framebuffer ? framebuffer->toImage() : QImage(); }

}  // namespace tavrix
