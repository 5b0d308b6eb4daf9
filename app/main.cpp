// The program entry.
#include "app/ProgramStart.h"

int main(int argc, char** argv) { return tavrix::RunProgram(argc, argv); }
