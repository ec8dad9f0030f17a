// 32-bit references to text flows, for records that name the flow holding a
// place (index entries) without keeping its address: a flow that is freed,
// or replaced by a copy, no longer answers its handle.
#pragma once
#include <cstdint>

struct Document;
struct TextFlow;

// The flow's handle, registering it on first use; 0 when the table cannot grow.
uint32_t FlowHandleOf(TextFlow* flow);
// The live flow of this document with that handle, else NULL.
TextFlow* FlowFromHandle(const Document* document, uint32_t handle);
// Forgets the flow's handle (when the flow is freed).
void ReleaseFlowHandle(TextFlow* flow);
// Forgets every flow handle of a document whose contents are released.
void ReleaseDocumentFlowHandles(const Document* document);
