// The pop-up of corrections while typing: the word typed, a proposal in an
// edit field and the suggestions, produced one by one while it waits.
#pragma once

struct DocumentView;

// The answer when the user defined a text module named by the word instead.
constexpr int kCorrectionModuleDefined = 2;

// 1 when the user took a replacement, which is then in the word buffer;
// kCorrectionModuleDefined when the word now names a text module; else 0.
int RunCorrectionPopup(DocumentView* view, char* word, int size, int language);
