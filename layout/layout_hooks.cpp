/*
 * Connects the model's flow hooks to InvalidateFlowLayout and DequeueFlowFormatting.
 */
#include "layout/layout_hooks.h"

#include "document/model/flow_layout_hooks.h"
#include "layout/formatter/format_queue.h"

void RegisterLayoutHooks() { SetFlowLayoutHooks({InvalidateFlowLayout, DequeueFlowFormatting}); }
