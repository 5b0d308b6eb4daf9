// What the developer tools share: reading numbers from arguments, and building an example the way
// the main window does when the user picks it and then drags the slider.
#pragma once

#include <optional>
#include <string_view>

#include "model/MainFormPort.h"

namespace tavrix {

// A whole argument as a decimal integer; nothing for anything else.
std::optional<int> ParseInt(std::string_view Text);

// A fresh build (Reset on, slider at 0..20 and Slider), then, when the example reads the slider
// and its own range moves Slider elsewhere, the rebuild in place a slider drag would make.
void BuildAtSlider(int Id, int Variant, std::optional<int> Slider, PlainMainForm& Form);

}  // namespace tavrix
