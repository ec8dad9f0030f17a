/*
 * Hands the records chosen in the paragraph dialogs to a format change and later releases them.
 * The change parts only borrow the state's pointers, so the change has to be applied before the
 * state is freed.
 */
#include "editing/formatting/paragraph_dialog_state.h"

#include "base/memory/allocator.h"
#include "base/memory/pool.h"

ParagraphChangeParts ParagraphChangePartsOf(const ParagraphDialogState* state) {
    ParagraphChangeParts parts = {};
    if (!state) return parts;
    parts.charChange = state->charFormat;
    parts.tabChange = state->tabSet;
    // The state holds the clear list untyped; the change reads it as 32-bit positions.
    parts.tabClearList = static_cast<int32_t*>(state->tabsExtra);
    parts.numberingChange = state->numbering;
    parts.borderChange = state->borderSet;
    parts.dropInitialChange = state->dropCap;
    parts.dropInitialCharChange = state->dropCapCharFormat;
    return parts;
}

ParagraphDialogState* FreeParagraphDialogState(ParagraphDialogState* state) {
    MemFree(state->tabSet);
    MemFree(state->tabsExtra);
    MemFree(state->charFormat);
    MemFree(state->numbering);
    MemFree(state->borderSet);
    // Pool records go back through PoolFree, and only when one was chosen. Clearing the pointers
    // afterwards lets the state serve another run.
    if (state->dropCap) PoolFree(state->dropCap);
    if (state->dropCapCharFormat) PoolFree(state->dropCapCharFormat);
    state->tabSet = nullptr;
    state->tabsExtra = nullptr;
    state->charFormat = nullptr;
    state->numbering = nullptr;
    state->borderSet = nullptr;
    state->dropCap = nullptr;
    state->dropCapCharFormat = nullptr;
    return state;
}
