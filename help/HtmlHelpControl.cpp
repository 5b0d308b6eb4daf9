#include "help/HtmlHelpControl.h"

namespace tavrix {

HelpWindowHandle HtmlHelp(QWidget*, const std::string&, unsigned, std::uintptr_t) { return 0; }

}  // namespace tavrix
