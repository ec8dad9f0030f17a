// The queue of flows waiting to be laid out.
#pragma once
#include <cstdint>

struct TextFlow;
struct TextPosition;

// Marks a flow stale from a position (NULL = from its start) and queues it.
void InvalidateFlowLayout(TextFlow* flow, const TextPosition* position, uint32_t flags);
// Takes a flow off its document's pending list.
void DequeueFlowFormatting(TextFlow* flow);
