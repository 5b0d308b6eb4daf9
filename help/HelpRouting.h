// How a context request reaches the help hook. The application's help handler is a small object
// of ours standing in for the toolkit's: a function that whoever installs it saves and restores.
// A context request walks from the active control up to the first widget carrying a help context
// (the widget property "helpContext"), hands the hook that widget's screen origin with
// HELP_SETPOPUP_POS and then the number with HELP_CONTEXT. Qt has no help manager: no viewer,
// selector or tester objects exist here, because nothing would ever ask them.
#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace tavrix {

// [SECTION] Help commands

inline constexpr std::uint16_t HELP_CONTEXT = 1;
inline constexpr std::uint16_t HELP_QUIT = 2;
inline constexpr std::uint16_t HELP_CONTEXTPOPUP = 8;
inline constexpr std::uint16_t HELP_SETPOPUP_POS = 13;

// [SECTION] The application's help handler

// Command, data, and whether the command should go on to further help handling; the result tells
// whether it was handled.
using THelpEvent = std::function<bool(std::uint16_t Command, std::int32_t Data, bool& CallHelp)>;

class TApplicationHelp {
 public:
  THelpEvent OnHelp;  // the help handler; none at start
  // The application's help command: the handler's result, false without one. There is no help
  // of the toolkit's own to go on to.
  bool HelpCommand(std::uint16_t Command, std::int32_t Data);
};
extern TApplicationHelp ApplicationHelp;

// [SECTION] Help contexts of widgets

inline constexpr const char* HelpContextProperty = "helpContext";
void SetWidgetHelpContext(QWidget& Widget, int Context);
int WidgetHelpContext(const QWidget& Widget);  // 0 when it carries none

// [SECTION] Context requests

// The control a request starts from: the focus widget, else the active window. Tests replace it.
extern std::function<QWidget*()> ActiveControl;

// X in the low and Y in the high 16 bits, each cut to a signed 16-bit number.
std::int32_t PackPopupPoint(QPoint Point);
// The screen position of a widget's client origin: a main window's is its central widget's.
QPoint ClientOrigin(const QWidget& Widget);
// HELP_SETPOPUP_POS with the client origin of the first widget from the active control up, within
// its window, that carries a help context; nothing when none does.
void SetPopupPosition();
// The application's context request: SetPopupPosition, then HELP_CONTEXT with Context.
void RequestContextHelp(int Context);
// The same request once the event loop runs again: for painting and building, where an error box
// must not open a nested loop. Dropped when Guard is destroyed first.
void DeferContextHelp(int Context, QObject* Guard);

// [SECTION] Start and end of the help integration

// Loads the help control, then gathers the help environment and creates the log; at its end
// releases the log and unloads the control last. The main window, which owns the help hook, must
// be created after it and destroyed before it.
class THelpIntegration {
 public:
  THelpIntegration();
  ~THelpIntegration();
  THelpIntegration(const THelpIntegration&) = delete;
  THelpIntegration& operator=(const THelpIntegration&) = delete;
};

}  // namespace tavrix
