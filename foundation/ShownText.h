// A text as a template argument of a compile-time check: the compiler shows it in the line that
// says which instantiation failed, so a static_assert's fixed message can point at it ("Key
// (above)"). Longer texts are cut.
#pragma once

#include <algorithm>
#include <string_view>

namespace tavrix {

struct ShownText {
  char Text[32]{};
  constexpr ShownText(std::string_view From) {
    std::copy_n(From.begin(), std::min(From.size(), sizeof Text - 1), Text);
  }
};

}  // namespace tavrix
