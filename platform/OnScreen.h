// Waiting for the window system to put a window on the screen: until then a window has only the
// place it asked for, and a window manager may still frame it or place it elsewhere.
#pragma once

#include <functional>

class QObject;
class QWidget;

namespace tavrix {

// Runs Action now when Window is hidden or on the screen already; for a window on its way there,
// once the window system shows it. Nothing runs after Context is gone.
void WhenOnScreen(const QWidget& Window, QObject& Context, std::function<void()> Action);

}  // namespace tavrix
