/*
 * Parses integer arguments and builds an example at a slider position, rebuilding it once if that
 * position then reads differently.
 */
#include "tools/ToolSupport.h"

#include <charconv>

#include "catalogue/BuildGearbox.h"
#include "model/plv_var.h"

namespace tavrix {

std::optional<int> ParseInt(std::string_view Text) {
  int value = 0;
  const char* end = Text.data() + Text.size();
  const auto [ptr, ec] = std::from_chars(Text.data(), end, value);
  // from_chars accepts no leading blank or plus sign, and stopping early, as at the x of 12x,
  // counts as a failure.
  if (Text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void BuildAtSlider(int Id, int Variant, std::optional<int> Slider, PlainMainForm& Form) {
  Form.TrackBar = {0, 20, 0, 0};
  if (Slider) Form.SetTrackBarPosition(*Slider);
  BuildGearbox(Id, Variant, true);
  if (Slider && TrackBarUsed) {
    const int read = Form.TrackBarPosition();
    Form.SetTrackBarPosition(*Slider);
    // The first build may change the slider's range, so setting Slider again can give another
    // reading.
    if (Form.TrackBarPosition() != read) BuildGearbox(Id, Variant, false);
  }
}

}  // namespace tavrix
