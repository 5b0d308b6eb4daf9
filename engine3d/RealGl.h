// The seam's back end on the current GL context: every call goes straight to libGL or libGLU.
#pragma once

#include "engine3d/GlApi.h"

namespace tavrix {

// The one instance; valid while a compatibility-profile context is current.
GlApi& RealGlApi();

}  // namespace tavrix
