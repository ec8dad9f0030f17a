// The pop-up of corrections while typing: the word typed, a proposal in an
// edit field and the suggestions, produced one by one while it waits.
#pragma once

struct DocumentView;

// 1 when the user took a replacement, which is then in the word buffer.
int RunCorrectionPopup(DocumentView* view, char* word, int size, int language);
