/*
 * Checks a finished word against the dictionaries and the ignore list kept here, and hands a
 * rejected one to the correction pop-up. CorrectWhileTyping selects the word and leaves the
 * corrected text in the caller's buffer; InsertCorrection is the second step, which puts such a
 * text in place of that selection. The ignore list grows through AddToTypingIgnoreList and stays
 * until FreeTypingCorrection.
 */
#include "language/typing_correction.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "editing/search/replacing.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_records.h"
#include "language/char_language.h"
#include "language/correction_popup.h"
#include "language/spell_checker.h"
#include "language/textmodules/text_modules.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/display_options.h"
#include "platform/windows/help.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/selection.h"

namespace {

constexpr int kHelpTopicSpelling = 6205;
// The undo step of a text put in for a typed word.
constexpr int32_t kUndoTypeTypedWordReplaced = 104;

char* ignoreList = nullptr;
int ignoreListSize = 0;

bool CorrectionsOn() { return (TheDisplayOptions()->editOptions & kOptionCorrectWhileTyping) != 0; }

// A word that is complete only with the typed character (an abbreviation
// with its dot) is not offered for correction.
bool AcceptableWithCharacter(char* word, int size, int character, int language) {
    if (character == 0 || character == ' ') return false;
    const size_t length = std::strlen(word);
    // Room is needed for the character and the terminating zero: with size 8 a word of 6 letters
    // passes, one of 7 is refused.
    if (static_cast<int>(length) + 1 >= size) return false;
    word[length] = static_cast<char>(character);
    word[length + 1] = 0;
    const bool acceptable = IsWordAcceptable(word, ignoreList, language) != 0;
    // The buffer goes back to the word as typed, since the later check and the pop-up work on it.
    word[length] = 0;
    return acceptable;
}

}  // namespace

int CorrectWhileTyping(TextFlow*, DocumentView* view, char* word, int size, int charFormat, int character) {
    if (!CorrectionsOn()) return 0;
    const int32_t helpTopic = SetHelpTopic(kHelpTopicSpelling);
    int corrected = 0;
    const int language = GetCharFormatLanguage(view->document, charFormat);
    if (!AcceptableWithCharacter(word, size, character, language) && !IsWordAcceptable(word, ignoreList, language)) {
        // The selection must stand before the pop-up runs, because on success the caller replaces
        // what is selected.
        SelectBackToWordStart(view);
        corrected = RunCorrectionPopup(view, word, size, language);
        // The word stays as typed, and typing goes on after it.
        if (!corrected) CollapseSelection(view, 1, 1);
    }
    SetHelpTopic(helpTopic);
    return corrected;
}

int SelectBackToWordStart(DocumentView* view) {
    MoveCursorToWordStart(view, 1);
    return 1;
}

int SelectBackToBlank(DocumentView* view) {
    MoveCursorToRunStart(view, 1);
    return 1;
}

int InsertCorrection(TextFlow* flow, DocumentView* view, const char* text) {
    if (view->selectionKind != kSelectionText || IsEditRefused(flow, view)) return 0;
    TextPosition restart{};
    // The restart position is taken before the replacement changes the text it is worked out from.
    const int hasRestart = ReflowStartPosition(flow, view, &restart, 0);
    // Its undo step keeps the paragraph as typed.
    UndoRecord* record = BeginTextUndo(flow, view, kUndoTypeTypedWordReplaced);
    // Without an undo record the text stays untouched.
    if (!record) return 0;
    const int replaced = ReplaceWithText(flow, view, text, nullptr, nullptr);
    SetUndoResumePoint(flow, view, record);
    if (hasRestart) InvalidateFlowLayout(flow, &restart, 0);
    return replaced;
}

const char* TypingIgnoreList() { return ignoreList; }

int AddToTypingIgnoreList(const char* word) {
    // On failure the old list stays in use; the pointer is exchanged after success.
    char* grown = AppendToWordList(word, ignoreList, &ignoreListSize);
    if (!grown) return 0;
    ignoreList = grown;
    return 1;
}

void FreeTypingCorrection() {
    // Saving comes first, as the next call frees the modules.
    SaveChangedTextModules();
    FreeTextModules();
    MemFree(ignoreList);
    ignoreList = nullptr;
    ignoreListSize = 0;
}
