// Linked into the tests, tools and benchmarks, never into the program: run from the build tree,
// with no checker beside them, they run the one this build made.
#include "help/HelpLayoutCheck.h"

namespace {

[[maybe_unused]] const bool kNamed = (tavrix::SetHelpLayoutCheckerFallback(QStringLiteral(TAVRIX_HELP_LAYOUT_CHECKER)), true);

}  // namespace
