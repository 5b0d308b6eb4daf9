// The Caps Lock state, which Qt does not tell: asked of the X server's keyboard indicators.
#pragma once

namespace tavrix {

// False where the window system is not X11 or does not answer.
bool CapsLockOn();

}  // namespace tavrix
