// Our help control, in place of the desktop's HTML help control: one entry point that shows a topic
// of a compiled help file by its context number, or closes every help window it opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tavrix {

class HelpWindow;

using HelpWindowHandle = std::uintptr_t;  // 0: no window

inline constexpr unsigned HH_HELP_CONTEXT = 15;  // Data: the context number
inline constexpr unsigned HH_CLOSE_ALL = 18;     // Target and Data unused

// Target is a help path as the hook builds it: the file, optionally with "mk:@MSITStore:" or
// "ms-its:" before it and "::/topic" and ">window" after it. Returns the window that shows the
// topic, or 0 when nothing was shown. A named help file that cannot be opened is reported in the
// help integration's message box, in the program's language.
HelpWindowHandle HtmlHelp(QWidget* Caller, const std::string& Target, unsigned Command,
                          std::uintptr_t Data);

// The parts of a help path. HH_HELP_CONTEXT takes the topic from the context number and shows
// every topic of a file in that file's one window, so Topic and Window are not used there. The
// path splits only after the help file's name (its last ".chm" that "::", ">" or the end follows),
// so a folder named "a>b" or "x::y" stays part of the file; a path without such a name splits
// at its first "::" and its last ">".
struct HelpTarget {
  std::string File;    // as written; empty when the path names none
  std::string Topic;   // after "::", e.g. "/html/start.htm"; empty when absent
  std::string Window;  // after ">", the name of a window definition; empty when absent
};
HelpTarget ParseHelpTarget(std::string_view Target);

// The help windows that are open (shown or hidden), in the order they were opened.
std::vector<HelpWindow*> OpenHelpWindows();
// The open help window with that handle, or null (0, a closed window, any other number).
HelpWindow* HelpWindowOf(HelpWindowHandle Handle);

}  // namespace tavrix
