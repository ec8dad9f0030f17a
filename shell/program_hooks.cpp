#include "shell/program_hooks.h"


// The lowest layer first.
void RegisterProgramHooks() {
}
