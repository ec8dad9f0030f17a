/*
 * Maps 32-bit handles to flows in one table shared by all documents, with the flow's document as
 * the owner of its entry.
 */
#include "document/model/flow_handles.h"

#include "base/memory/handle_table.h"
#include "document/model/text_flow.h"

namespace {

HandleTable flowHandles = {};

}  // namespace

uint32_t FlowHandleOf(TextFlow* flow) {
    if (!flow) return 0;
    if (flow->handle != 0) {
        // The stored number counts only if the table leads back to this very address; a copied
        // record carries the original's handle and fails here.
        if (HandleTableTarget(&flowHandles, flow->handle, flow->document) == flow) return flow->handle;
        // A copy of another flow's record, or a handle dropped with its document's contents.
        HandleTableRelease(&flowHandles, flow->handle, flow);
    }
    flow->handle = HandleTableAdd(&flowHandles, flow, flow->document);
    return flow->handle;
}

TextFlow* FlowFromHandle(const Document* document, uint32_t handle) {
    return static_cast<TextFlow*>(HandleTableTarget(&flowHandles, handle, document));
}

void ReleaseFlowHandle(TextFlow* flow) {
    if (!flow || flow->handle == 0) return;
    HandleTableRelease(&flowHandles, flow->handle, flow);
    flow->handle = 0;
}

// The flows keep their old numbers, which FlowHandleOf checks again before using.
void ReleaseDocumentFlowHandles(const Document* document) { HandleTableReleaseOwner(&flowHandles, document); }
