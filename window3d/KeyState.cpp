// Caps Lock from the X keyboard extension; X11's headers stay in this file, their macros with them.
#include "window3d/KeyState.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace tavrix {

bool CapsLockOn() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return false;
  unsigned state = 0;
  if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success) return false;
  return (state & 1u) != 0;  // the first indicator is Caps Lock
}

}  // namespace tavrix
