// Every test binary of the program starts with the hook tables filled as the
// running program fills them, so that lower layers reach the higher ones as
// they do there. Linked as an object file: nothing needs to name it.
#include "shell/program_hooks.h"

namespace {

const int registered = (RegisterProgramHooks(), 1);

}  // namespace
