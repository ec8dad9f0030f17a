/*
 * Decides which side keeps a shortcut key that is already in use. The search covers the character
 * styles, then the paragraph styles, then the default key table, and returns at the first match,
 * so at most one question is asked per call. The answer takes effect at once, either in the other
 * style's record or in the caller's key.
 */
#include "formatdialogs/shortcut_conflicts.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "commandbars/keys/key_table.h"
#include "commandbars/keys/keyboard_map.h"
#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/new_document_defaults.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kYesNoCancelQuestion = 0x23;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
constexpr int kQuestionSize = 100;
constexpr int kCaptionSize = 60;

// The user's answer; a missing text counts as No.
int AskShortcutConflict(HWND owner, uint32_t textId, const char* styleName) {
    // The question has room for a style name on top of the text, since the name is filled into it.
    char text[kQuestionSize], caption[kCaptionSize], question[kQuestionSize + kStyleNameSize];
    if (LoadResString(nullptr, textId, text, sizeof text) <= 0) return kAnswerNo;
    if (LoadResString(nullptr, kTextShortcutConflictCaption, caption, sizeof caption) <= 0) return kAnswerNo;
    // With a style name the loaded text is itself the format. Without one it passes through "%s",
    // so a percent sign in it stays plain text.
    if (styleName)
        FormatText(question, sizeof question, text, styleName);
    else
        FormatText(question, sizeof question, "%s", text);
    return ShowMessageBox(owner, reinterpret_cast<uintptr_t>(question), reinterpret_cast<uintptr_t>(caption),
                          kYesNoCancelQuestion);
}

// 1 accept, 0 refuse; Yes takes the key from the other style.
int SettleWithStyle(HWND owner, uint32_t textId, const char* name, uint16_t* otherKey, uint16_t* key) {
    const int answer = AskShortcutConflict(owner, textId, name);
    // otherKey points into the other style's record, so that style loses its key here, before the
    // caller stores its own.
    if (answer == kAnswerYes) {
        *otherKey = 0;
        return 1;
    }
    if (answer == kAnswerNo) {
        *key = 0;
        return 1;
    }
    return 0;
}

}  // namespace

int CheckShortcutConflicts(HWND owner, Document* document, uint16_t* key, int32_t ownCharStyle, int32_t ownParaStyle) {
    // 0 is no shortcut, which every style without one shares.
    if (*key == 0) return 1;
    for (int32_t i = 0; i < document->charStyles.count; i++) {
        CharStyle& style = document->charStyles.records[i];
        // A deleted style does not hold its key, so the key can be given out again.
        if ((style.flags & (kStyleDeleted | kStyleDeletedMark)) || style.shortcut != *key) continue;
        if (i == ownCharStyle) return 1;
        return SettleWithStyle(owner, kTextShortcutOfCharacterStyle, style.name, &style.shortcut, key);
    }
    for (int32_t i = 0; i < document->paraStyles.count; i++) {
        ParaStyle& style = document->paraStyles.records[i];
        if ((style.flags & kStyleDeleted) || style.shortcut != *key) continue;
        if (i == ownParaStyle) return 1;
        return SettleWithStyle(owner, kTextShortcutOfParagraphStyle, style.name, &style.shortcut, key);
    }
    const KeyTable* table = TheNewDocumentDefaults()->defaultKeyTable;
    // A command counts only when the default table binds the key and the current map has it too.
    if (!table || !KeyTableCommand(table, *key) || !IsKeyInCurrentMap(*key, 0)) return 1;
    const int answer = AskShortcutConflict(owner, kTextShortcutOfCommand, nullptr);
    // Yes leaves the key tables as they are and lets the style have the key as well; Cancel
    // returns 0 with the key unchanged.
    if (answer == kAnswerYes) return 1;
    if (answer != kAnswerNo) return 0;
    *key = 0;
    return 1;
}
