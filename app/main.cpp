// The program entry.
#include "app/ProgramStart.h"

#ifdef TAVRIX_LSAN_SUPPRESSIONS
// The sanitizer build started by hand reads the project's leak suppressions as the tests do;
// LSAN_OPTIONS still overrides them.
extern "C" const char* __lsan_default_options() { return "suppressions=" TAVRIX_LSAN_SUPPRESSIONS; }
#endif

int main(int argc, char** argv) { return tavrix::RunProgram(argc, argv); }
