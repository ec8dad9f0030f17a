// The formatter's queue of flows to lay out, as the model reaches it: a new
// or changed flow is laid out again, and a flow being cleared leaves the
// queue. The formatter registers the routines; unset, nothing is queued.
#pragma once
#include <cstdint>

struct TextFlow;
struct TextPosition;

struct FlowLayoutHooks {
    // Lays the flow out again from position (NULL: its start); flags as the
    // formatter takes them. 1, or 0 when nothing was queued.
    int (*invalidate)(TextFlow* flow, const TextPosition* position, uint32_t flags);
    // Takes the flow out of its document's queue.
    TextFlow* (*dequeue)(TextFlow* flow);
};
void SetFlowLayoutHooks(const FlowLayoutHooks& hooks);

int RequestFlowLayout(TextFlow* flow, const TextPosition* position, uint32_t flags);
void WithdrawFlowLayout(TextFlow* flow);
