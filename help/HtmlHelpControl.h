// Our help control, in place of the desktop's HTML help control: one entry point that shows a topic
// of a compiled help file by its context number, or closes every help window it opened.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace tavrix {

using HelpWindowHandle = std::uintptr_t;  // 0: no window

inline constexpr unsigned HH_HELP_CONTEXT = 15;  // Data: the context number
inline constexpr unsigned HH_CLOSE_ALL = 18;     // Target and Data unused

// Target is a help path as the hook builds it: the file, optionally with "mk:@MSITStore:" or
// "ms-its:" before it and "::/topic" and ">window" after it. Returns the window that shows the
// topic, or 0 when nothing was shown.
HelpWindowHandle HtmlHelp(QWidget* Caller, const std::string& Target, unsigned Command,
                          std::uintptr_t Data);

}  // namespace tavrix
