// Interim service: the display and editing options the painter reads, until the shell and its options dialog are built.
#include "shell/display_options.h"

DisplayOptions* TheDisplayOptions() {
    static DisplayOptions options = {0, 0, 1, 0, 0};
    return &options;
}
