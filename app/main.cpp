// qwk32: the word processor's entry point. The device turns the host's
// arguments into the program's command line.
#include "shell/startup.h"
#include "wince/api/startup.h"

int main(int argc, char** argv) { return QwkRunProgram(argc, argv, AppStartup); }
