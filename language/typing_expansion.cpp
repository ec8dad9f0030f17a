#include "language/typing_expansion.h"

#include <cstring>

#include "base/text/strings.h"

#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_records.h"
#include "language/correction_popup.h"
#include "language/textmodules/text_module_insert.h"
#include "language/textmodules/text_modules.h"
#include "language/typing_correction.h"
#include "layout/painter/display_options.h"
#include "shell/option_settings.h"

namespace {

// Quotation signs, dashes, the no-break space, inverted signs, guillemets and
// the soft hyphen of code page 1252 end a word as plain punctuation does.
constexpr unsigned char kDelimiters[] = {'=',  '|',  '~',  '(',  ')',  '[',  ']',  '{',  '}',  '<',  '>',  '+',  '*',
                                         '^',  '$',  '%',  9,    10,   ' ',  '!',  '"',  '\'', '&',  ',',  '-',  '.',
                                         '/',  ':',  ';',  '?',  0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x8B, 0x91, 0x92,
                                         0x93, 0x94, 0x96, 0x97, 0x9B, 0xA0, 0xA1, 0xAB, 0xAD, 0xBB, 0xBF};

// The replacement may run message processing; a delimiter typed meanwhile
// must not start a second expansion.
int expanding = 0;
char workBuffer[kExpansionBufferSize];

// Object and field-result rows hold no typed words.
bool InFieldResult(const TextPosition& position) {
    const Paragraph* p = position.paragraph;
    return p && position.lineIndex < p->lineCount && (p->lines[position.lineIndex].flags & kLineNotText);
}

bool OptionOn(uint32_t bit) { return (TheDisplayOptions()->editOptions & bit) != 0; }

// The length of the longest start of a control text of at most limit bytes
// that does not end inside a control word, an escaped backslash or a quoted
// font name.
int32_t WholeControlWordsWithin(const char* text, int32_t limit) {
    int32_t whole = 0;
    for (int32_t at = 0; text[at] && at < limit;) {
        int32_t next = at + 1;
        if (text[at] == '\\' && text[at + 1] == '\\') {
            next = at + 2;
        } else if (text[at] == '\\' && std::strncmp(text + at, "\\fn\"", 4) == 0) {
            next = at + 4;
            while (text[next] && text[next] != '"') next += text[next] == '\\' && text[next + 1] ? 2 : 1;
            if (text[next]) next++;
        } else if (text[at] == '\\') {
            while (text[next] && text[next] != ' ') next++;
            if (text[next]) next++;
        }
        if (next > limit) break;
        whole = at = next;
    }
    return whole;
}

// The module's text in place of the selected word, cut to the work buffer.
int InsertModule(TextFlow* flow, DocumentView* view, UndoRecord* record, const char* text) {
    const int32_t length = WholeControlWordsWithin(text, kExpansionBufferSize - 1);
    std::memcpy(workBuffer, text, static_cast<size_t>(length));
    workBuffer[length] = 0;
    if (record) SetUndoResumePoint(flow, view, record);
    return InsertTextModuleText(flow, view, workBuffer, kUndoTypeModuleInserted);
}

// The text module named by the word before the cursor, back to white space,
// in place of that word.
int ExpandModule(TextFlow* flow, DocumentView* view, UndoRecord* record, int character) {
    if (!IsSpaceChar(character) || !OptionOn(kGeneralModuleExpansion)) return -1;
    if (!GetWordBeforeCursor(view, workBuffer, kExpansionBufferSize - 1, 1, nullptr)) return -1;
    const char* text = FindTextModule(workBuffer);
    if (!text) return -1;
    SelectBackToBlank(view);
    return InsertModule(flow, view, record, text);
}

// After punctuation: the module named by the letters and digits before the
// cursor, else the correction of a word the dictionaries reject.
int CorrectWord(TextFlow* flow, DocumentView* view, UndoRecord* record, int character) {
    if (!IsTypingDelimiter(character)) return 0;
    int charFormat = 0;
    const int length = GetWordBeforeCursor(view, workBuffer, kExpansionBufferSize - 1, 0, &charFormat);
    if (length == 0 || length > kMaxCorrectedWordLength) return 0;
    if (OptionOn(kGeneralModuleExpansion)) {
        if (const char* text = FindTextModule(workBuffer)) {
            SelectBackToWordStart(view);
            return InsertModule(flow, view, record, text);
        }
    }
    const int corrected = CorrectWhileTyping(flow, view, workBuffer, kExpansionBufferSize - 1, charFormat, character);
    if (!corrected) return 0;
    if (corrected == kCorrectionModuleDefined) {
        const char* text = FindTextModule(workBuffer);
        return text ? InsertModule(flow, view, record, text) : 0;
    }
    if (record) SetUndoResumePoint(flow, view, record);
    return InsertCorrection(flow, view, workBuffer);
}

}  // namespace

int IsTypingDelimiter(int character) {
    const unsigned char low = static_cast<unsigned char>(character & 0xFF);
    return std::memchr(kDelimiters, low, sizeof kDelimiters) != nullptr ? 1 : 0;
}

int GetWordBeforeCursor(DocumentView* view, char* buffer, int size, int whitespaceMode, int* charFormat) {
    if (size > 0) buffer[0] = 0;
    TextFlow* flow = view->currentFlow;
    const TextPosition end = view->cursor.position;
    if (!flow || !end.paragraph || size < 2 || InFieldResult(end)) return 0;
    TextPosition start = end;
    if (whitespaceMode)
        MoveToRunStart(flow, &start);
    else
        MoveToWordStart(flow, &start);
    if (InFieldResult(start)) return 0;
    const Paragraph* p = start.paragraph;
    const uint16_t stop = end.paragraph == p ? end.offset : p->length;
    int copied = 0;
    for (uint16_t at = start.offset; at < stop && copied < size - 2;) {
        const size_t unit = InlineUnitLength(p->text + at, p->length - at);
        if (unit == 0) break;
        const uint8_t byte = static_cast<uint8_t>(p->text[at]);
        if (byte > kCodeOptionalHyphen) buffer[copied++] = static_cast<char>(byte);
        at = static_cast<uint16_t>(at + unit);
    }
    buffer[copied] = 0;
    if (charFormat) *charFormat = CharFormatAtOffset(view->document, p, start.offset);
    return copied;
}

int ExpandWhileTyping(TextFlow* flow, DocumentView* view, UndoRecord* record, int character) {
    if (expanding) return 0;
    expanding = 1;
    int replaced = ExpandModule(flow, view, record, character);
    if (replaced < 0) replaced = CorrectWord(flow, view, record, character);
    expanding = 0;
    return replaced;
}
