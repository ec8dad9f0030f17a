/*
 * Passes layout requests from the model to the routines held in one shared record; setting it
 * again replaces both routines at once.
 */
#include "document/model/flow_layout_hooks.h"

namespace {

FlowLayoutHooks flowLayoutHooks;

}  // namespace

void SetFlowLayoutHooks(const FlowLayoutHooks& hooks) { flowLayoutHooks = hooks; }

int RequestFlowLayout(TextFlow* flow, const TextPosition* position, uint32_t flags) {
    return flowLayoutHooks.invalidate ? flowLayoutHooks.invalidate(flow, position, flags) : 0;
}

void WithdrawFlowLayout(TextFlow* flow) {
    if (flowLayoutHooks.dequeue) flowLayoutHooks.dequeue(flow);
}
