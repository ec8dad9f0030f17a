#include "language/background_spelling.h"

#include <cstring>
#include <initializer_list>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "language/char_language.h"
#include "language/reform_classification.h"
#include "language/spell_checker.h"
#include "language/spelling_requests.h"
#include "layout/formatter/attribute_codes.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/display_options.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

// Outside idle steps a check runs to its end.
enum Mode { kOnRequest, kInBackground, kUpdateMarks };

constexpr UINT kKeyMessage = 1125;
constexpr DWORD kInputPause = 50;  // ms after the last key before a step runs
constexpr DWORD kStepBudget = 4;   // ms one idle step may take
constexpr UINT_PTR kPauseTimer = 0x5350;
constexpr int kMaxWord = 64;
constexpr uint32_t kRelayoutFlags = 0x8001;

// Input came after the last pause began; a pause (kInputPause) is running.
bool inputSincePause = false;
bool pauseRunning = false;
DWORD stepStart = 0;
Mode mode = kOnRequest;
// The view whose word at the cursor was passed over while it was typed.
DocumentView* deferredView = nullptr;

// The pause after input is over: the idle steps go on (unless input came meanwhile).
void CALLBACK PauseOver(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    pauseRunning = false;
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
}

// A background step gives way to input at once and ends when its time is up.
bool Interrupted() {
    return mode == kInBackground && (GetTickCount() - stepStart >= kStepBudget || IsMessageWaiting());
}

// Moves the view's cursor and anchor in the paragraph that lie after `at`.
void ShiftViewOffsets(DocumentView* view, const Paragraph* p, uint16_t at, int by) {
    if (!view) return;
    for (CursorState* state : {&view->cursor, &view->anchor}) {
        TextPosition& position = state->position;
        if (position.paragraph == p && position.offset > at)
            position.offset = static_cast<uint16_t>(position.offset + by);
    }
}

bool InsertMark(DocumentView* view, Paragraph* p, uint16_t at, int value) {
    if (p->length + kSpellingMarkLength > kMaxParagraphLength) return false;
    const uint16_t length = p->length;
    if (!SetParagraphTextLength(p, static_cast<uint16_t>(length + kSpellingMarkLength))) return false;
    std::memmove(p->text + at + kSpellingMarkLength, p->text + at, length - at);
    const char mark[kSpellingMarkLength] = {kCodeField, 1, 0, kFieldSpellingMark, static_cast<char>(value),
                                            '\xFF',     1, 0, kCodeField};
    std::memcpy(p->text + at, mark, kSpellingMarkLength);
    ShiftViewOffsets(view, p, at, kSpellingMarkLength);
    return true;
}

void RemoveCode(DocumentView* view, Paragraph* p, uint16_t at, uint16_t n) {
    std::memmove(p->text + at, p->text + at + n, p->length - at - n);
    SetParagraphTextLength(p, static_cast<uint16_t>(p->length - n));
    ShiftViewOffsets(view, p, at, -static_cast<int>(n));
}

bool IsSpellingMark(const char* code, size_t n) {
    return n == kSpellingMarkLength && FieldKind(code) == kFieldSpellingMark && FieldDataLength(code) == 1;
}

}  // namespace

void NoteInputTime(UINT message) {
    if (message == WM_CHAR || message == kKeyMessage || message == WM_KEYDOWN) inputSincePause = true;
}

void NoteViewInput(DocumentView* view, UINT message) {
    if (deferredView != view) return;
    if (message != WM_CHAR && message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN && message != kKeyMessage &&
        message != WM_KEYDOWN)
        return;
    if (Paragraph* p = view->cursor.position.paragraph) p->flags |= kParaSpellingPending;
    deferredView = nullptr;
}

int CheckParagraphSpelling(TextFlow* flow, DocumentView* view, Paragraph* p) {
    Document* document = flow->document;
    const int paraFormat = ValidParaFormat(document, p->paraFormat) ? p->paraFormat : 0;
    int base = document->paraFormats.records[paraFormat].charFormat;
    if (!ValidCharFormat(document, base)) base = 0;
    CharFormat running = document->charFormats.records[base];
    const uint16_t flagsBefore = p->flags;
    bool changed = false;
    bool interrupted = false;
    char word[kMaxWord + 1];
    char previous[kMaxWord + 1] = {};  // the word judged before, for the phrases of the reform tables
    int wordLength = 0;
    uint16_t wordStart = 0;
    int wordLanguage = 0;
    int pendingMark = -1;  // offset of the mark before the word being collected
    bool restOfLongWord = false;
    const bool cursorHere = view && view->cursor.position.paragraph == p;
    for (uint16_t i = 0; i <= p->length;) {
        if (Interrupted()) {
            interrupted = true;
            break;
        }
        const auto c = i < p->length ? static_cast<uint8_t>(p->text[i]) : ')';
        if (i < p->length && c <= kCodeOptionalHyphen && c != kCodeEnd) {
            const size_t n = InlineUnitLength(p->text + i, p->length - i);
            if (n == 0) break;  // a damaged code ends the walk
            if (c == kCodeAttribute) ApplyAttributeCode(document, p, p->text + i, &running);
            if (c == kCodeField && IsSpellingMark(p->text + i, n)) {
                if (wordLength > 0 || pendingMark >= 0) {
                    RemoveCode(view, p, i, static_cast<uint16_t>(n));  // misplaced
                    changed = true;
                    continue;
                }
                pendingMark = i;
            }
            i = static_cast<uint16_t>(i + n);
            continue;
        }
        const char text[2] = {static_cast<char>(c), 0};
        const bool wordCharacter = !SkipWordForSpelling(text);
        if (wordCharacter && restOfLongWord) {
            ++i;
            continue;
        }
        restOfLongWord = false;
        if (wordCharacter && wordLength < kMaxWord) {
            if (wordLength == 0 && (c == '.' || c == '-')) {
                ++i;
                continue;
            }
            if (wordLength == 0) {
                wordStart = i;
                wordLanguage = LanguageOfFormatByte(running.language);
            }
            word[wordLength++] = static_cast<char>(c);
            ++i;
            continue;
        }
        // The end of a word: judge it.
        if (wordLength > 0 || pendingMark >= 0) {
            word[wordLength < kMaxWord ? wordLength : kMaxWord - 1] = 0;
            const uint16_t wordEnd = i;
            const bool atCursor = cursorHere && view->cursor.position.offset >= wordStart &&
                                  view->cursor.position.offset <= wordEnd && wordLength > 0;
            if ((mode == kUpdateMarks && pendingMark < 0) || (pendingMark < 0 && atCursor)) {
                if (atCursor) deferredView = view;
            } else {
                const int value =
                    wordLength == 0 ? 0 : CheckWordForMarks(word, previous[0] ? previous : nullptr, wordLanguage);
                if (pendingMark >= 0) {
                    char* valueByte = p->text + pendingMark + 4;
                    if (value & 0x0F) {
                        if (static_cast<uint8_t>(*valueByte) != value) {
                            *valueByte = static_cast<char>(value);
                            changed = true;
                        }
                    } else {
                        RemoveCode(view, p, static_cast<uint16_t>(pendingMark), kSpellingMarkLength);
                        i = static_cast<uint16_t>(i - kSpellingMarkLength);
                        changed = true;
                    }
                } else if ((value & 0x0F) && InsertMark(view, p, wordStart, value)) {
                    i = static_cast<uint16_t>(i + kSpellingMarkLength);
                    changed = true;
                }
            }
            if (wordLength > 0) std::memcpy(previous, word, sizeof previous);
        }
        // A word cut at its longest: the rest of it is no word of its own.
        restOfLongWord = wordCharacter;
        wordLength = 0;
        pendingMark = -1;
        if (i >= p->length) break;
        ++i;
    }
    uint16_t flags = static_cast<uint16_t>((flagsBefore & ~kParaSpellingPending) | (p->flags & kParaSpellingPending));
    // A changed text is laid out anew, as after any change of it (its old rows
    // would draw the marks as characters).
    if (changed) flags |= kChangeMarksText;
    if (!interrupted) flags &= ~kParaSpellingPending;
    p->flags = flags;
    return changed ? 1 : 0;
}

void CheckFlowParagraphs(Document*, TextFlow* flow, Paragraph* first, DocumentView* view) {
    Paragraph* firstChanged = nullptr;
    for (Paragraph* p = first; p; p = p->next) {
        if (!(p->flags & kParaSpellingPending)) continue;
        if (CheckParagraphSpelling(flow, view, p) && !firstChanged) firstChanged = p;
        if (Interrupted()) break;
    }
    if (!firstChanged) return;
    TextPosition from = {};
    from.paragraph = firstChanged;
    from.ordinal = firstChanged->ordinal;
    from.offset = 0;
    const Document* document = flow->document;
    const int paraFormat = ValidParaFormat(document, firstChanged->paraFormat) ? firstChanged->paraFormat : 0;
    from.charFormat = document->paraFormats.records[paraFormat].charFormat;
    InvalidateFlowLayout(flow, &from, kRelayoutFlags);
}

bool BackgroundSpellingOn() { return (TheDisplayOptions()->editOptions & kEditBackgroundSpelling) != 0; }

int SpellingWorkPending(Document* document, DocumentView* view) {
    if (IsSpellingBusy() || IsBackgroundWorkSuspended() || pauseRunning) return 0;
    if (!BackgroundSpellingOn() || !view->window) return 0;
    Paragraph* paragraph = nullptr;
    return FindUncheckedFlow(document, &paragraph) ? 1 : 0;
}

int BackgroundSpellStep(Document* document, DocumentView* view) {
    if (IsSpellingBusy() || IsBackgroundWorkSuspended()) return 0;
    if (!BackgroundSpellingOn() || !view->window) return 0;
    // The pause after input is waited for with a timer, not with idle turns:
    // the message loop sleeps meanwhile, and the device's timers keep the
    // time a script with a manual clock gives (idle turns would starve it).
    if (inputSincePause) {
        inputSincePause = false;
        pauseRunning = true;
        // The main frame outlives the view, whose closing would leave the pause running.
        HWND frame = TheProgramFacts()->frameWindow;
        if (!SetTimer(frame ? frame : view->window, kPauseTimer, kInputPause, PauseOver)) pauseRunning = false;
    }
    if (pauseRunning) return 0;
    stepStart = GetTickCount();
    mode = kInBackground;
    Paragraph* paragraph = nullptr;
    TextFlow* flow = view->document == document ? FindUncheckedInView(view, &paragraph) : nullptr;
    if (!flow) flow = FindUncheckedFlow(document, &paragraph);
    if (!flow) {
        mode = kOnRequest;
        return 0;
    }
    CheckFlowParagraphs(document, flow, paragraph, view);
    mode = kOnRequest;
    return 1;
}

void RecheckDocumentSpelling(Document* document, DocumentView* view) {
    Paragraph* stillFlagged = nullptr;
    FindUncheckedFlow(document, &stillFlagged);
    MarkDocumentForSpelling(document);
    if (BackgroundSpellingOn() && view && view->window) {
        mode = kUpdateMarks;
        Paragraph* paragraph = nullptr;
        while (TextFlow* flow = FindUncheckedFlow(document, &paragraph))
            CheckFlowParagraphs(document, flow, paragraph, view);
        mode = kOnRequest;
    }
    if (stillFlagged) MarkDocumentForSpelling(document);
}
