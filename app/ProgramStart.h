// The program's start: the application object, the three windows in their order and the message
// loop, with the command line kept whole for the program and away from Qt.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavrix {

class TMainForm;

// The arguments after the program name, byte for byte; none when not even a name was given.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv);
// The whole command line, the program name first; empty when not even a name was given.
std::vector<std::string> CommandLineItems(int argc, const char* const* argv);

// Runs the program until its main window closes and returns its exit code. The arguments reach
// only the program's own command line: Qt is given the program name alone, so that its options
// (-platform, -display, -reverse, -style, -qwindowgeometry, ...) neither act nor vanish from it.
// Started, when set, runs once the main window is up, from the message loop.
int RunProgram(int argc, char** argv, const std::function<void(TMainForm&)>& Started = {});

}  // namespace tavrix
