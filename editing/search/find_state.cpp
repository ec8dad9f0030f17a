/*
 * Holds the single find and replace state of the program, built at start-up with case ignored and
 * all formats unset, and handed out by pointer so that every caller shares it.
 */
#include "editing/search/find_state.h"
#include "editing/formatting/paragraph_dialog_state.h"

namespace {

ParagraphDialogState findDetails = {};
ParagraphDialogState replaceDetails = {};

FindState MakeInitial() {
    FindState state = {};
    state.findParaDetails = &findDetails;
    state.replaceParaDetails = &replaceDetails;
    state.ignoreCase = 1;
    InitCharFormatUnset(&state.findCharFormat);
    InitCharFormatUnset(&state.replaceCharFormat);
    InitParaFormatChange(&state.findParaFormat);
    InitParaFormatChange(&state.replaceParaFormat);
    return state;
}

FindState theFindState = MakeInitial();

}  // namespace

FindState* TheFindState() { return &theFindState; }

// The texts, search options and last search kind survive; only formats, paragraph details and the
// document are dropped.
void ResetFindState() {
    FindState& s = theFindState;
    InitCharFormatUnset(&s.findCharFormat);
    InitCharFormatUnset(&s.replaceCharFormat);
    InitParaFormatChange(&s.findParaFormat);
    InitParaFormatChange(&s.replaceParaFormat);
    FreeParagraphDialogState(s.findParaDetails);
    FreeParagraphDialogState(s.replaceParaDetails);
    s.document = nullptr;
}

void ForgetFindDocument(const Document* document) {
    // The null test matters because the stored document is itself null after a reset.
    if (document && theFindState.document == document) ResetFindState();
}
