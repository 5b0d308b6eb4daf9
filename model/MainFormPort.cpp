// The slider rules of the window-less main form.
#include "model/MainFormPort.h"

#include <algorithm>

namespace tavrix {

void TrackBarState::SetMin(int Value) {
  Min = Value;
  Max = std::max(Max, Value);
  SetPosition(Position);
}

void TrackBarState::SetMax(int Value) {
  Max = Value;
  Min = std::min(Min, Value);
  SetPosition(Position);
}

void TrackBarState::SetPosition(int Value) { Position = std::clamp(Value, Min, Max); }

}  // namespace tavrix
