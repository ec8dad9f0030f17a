/*
 * Hands out one static record, so its callers share the same options.
 */
#include "layout/painter/display_options.h"

DisplayOptions* TheDisplayOptions() {
    static DisplayOptions options = {0, 0, 1, 0, 0};
    return &options;
}
