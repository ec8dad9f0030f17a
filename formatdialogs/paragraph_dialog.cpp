/*
 * Runs the paragraph dialog for paragraphs, for a search and for a style definition, and sends the
 * tab and border kinds straight to their own dialogs. RunMainKind loads the field table, fills it
 * from a copy of the format and reads it back over that copy after OK. That copy is also the
 * measure for unchanged lengths, so code that replaces it must refill the fields. Sub-dialogs get
 * the shared state and not the table, so state->formatCopy has to follow the copy as well. The
 * shortcut travels through ShortcutFirstKey() beside the table.
 */
#include "formatdialogs/paragraph_dialog.h"

#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "commandbars/keys/keyboard_map.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/shortcut_field.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/drop_cap_dialog.h"
#include "formatdialogs/paragraph_style_definition.h"
#include "formatdialogs/paragraph_sub_dialogs.h"
#include "formatdialogs/shortcut_conflicts.h"
#include "platform/windows/message_loop_flags.h"
#include "resources/resource_ids.h"
#include "views/documents/document_menus.h"
#include "wince/api/user.h"

namespace {

// The values are indexes into the loaded field table, so their order must be that of its records.
// The count at the end guards against a short table and bounds the refresh loop.
enum ParagraphField {
    kLeftField,
    kRightField,
    kFirstField,
    kBeforeField,
    kAfterField,
    kSpacingKindField,
    kPercentField,
    kLengthField,
    kAlignField,
    kHyphenField,
    kColumnBreakField,
    kPageBreakField,
    kKeepNextField,
    kKeepTogetherField,
    kWidowField,
    kOutlineField,
    kCharacterButtonField,
    kTabsButtonField,
    kBulletsButtonField,
    kBordersButtonField,
    kShadingButtonField,
    kStyleFormatButtonField,
    kBasedOnField,
    kNextStyleField,
    kShortcutField,
    kDropCapButtonField,
    kParagraphFieldCount
};

constexpr int kOkId = 1;
constexpr int kPercentId = 18, kLengthId = 48, kSpacingKindId = 47;
constexpr int kCharacterButton = 25, kBulletsButton = 26, kStyleFormatButton = 28, kTabsButton = 29;
constexpr int kShadingButton = 30, kBordersButton = 31, kDropCapButton = 27;
constexpr int kShortcutId = 35, kBasedOnId = 36, kKeyUseId = 49;
// The controls that belong to a style definition; they are hidden for the other kinds.
constexpr int kStyleControls[] = {35, 36, 37, 49, 51, 52, 53};
constexpr int kBasedOnLabel = 51;
constexpr int kCodeFocusGained = 0, kCodeFocusLost = 1, kCodeTyped = 4, kCodeListChosen = 6;
constexpr uint32_t kWarningBox = 48;
constexpr int kCodeClicked = 2, kCodeChanged = 3, kCodeListClosed = 10;

constexpr int kProportional = 0;
// Lengths here are in 1/1200 inch, so 200 is a sixth of an inch. The pair is the ratio by which
// OnSpacingKind converts percent to length and back.
constexpr int32_t kSinglePercent = 100, kSingleLength = 200;  // 100 % is a line of 12 points
constexpr int32_t kLeastPercent = 30, kMostPercent = 400, kLeastLength = 16;
// The spacing word holds either kind of value: below kLineSpacingAtLeast it is a percentage,
// otherwise its low 14 bits are a length (up to 16383) and the bits above tell exact from at
// least.
constexpr uint16_t kSpacingValueMask = 0x3FFF;
constexpr uint8_t kOutlineUnset = 255;

// Default page values for a run without a laid-out page: letter paper with one-inch margins.
constexpr int32_t kDefaultTextWidth = 7800, kDefaultTextHeight = 10800, kDefaultMargin = 1200;

// The flags word with the mixed byte in its high half: alignment, hyphenation, the five break and keep flags.
constexpr uint16_t kFlagRecords[] = {kAlignField,    kHyphenField,       kColumnBreakField, kPageBreakField,
                                     kKeepNextField, kKeepTogetherField, kWidowField};
constexpr uint32_t kFlagMasks[] = {kParaAlignMask,    kParaHyphenMask,   kParaColumnBreak, kParaPageBreak,
                                   kParaKeepWithNext, kParaKeepTogether, kParaWidowControl};
// The four arrays run in parallel, one entry for each field in kFlagRecords. A new flag needs its
// entry at the same place in each, and the 7 in kFlagMap raised.
constexpr int16_t kFlagShifts[] = {0, 2, 4, 6, 7, 8, 9};
constexpr uint32_t kFlagMixed[] = {
    kParaMixedAlign << 16,        kParaMixedHyphen << 16,       kParaMixedColumnBreak << 16, kParaMixedPageBreak << 16,
    kParaMixedKeepWithNext << 16, kParaMixedKeepTogether << 16, kParaMixedWidow << 16};
constexpr FieldBitsMap kFlagMap = {kFlagRecords, kFlagMasks, kFlagShifts, kFlagMixed, 7};

// Lives on RunMainKind's stack for one run of the dialog and reaches the event callback as its
// extra parameter. The document and the state belong to the caller; of the style names just the
// array is owned, as the strings are those of the style records.
struct ParagraphDialog {
    Document* document;
    ParagraphDialogState* state;
    ParaFormat format;  // what the fields were filled from
    char** styleNames;  // style definitions: the names the style lists offer
    int32_t styleNameCount;
    int32_t basedOn;  // the based-on style the fields show
};

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

// The hidden flag is more than display: OnSpacingKind reads it to learn whether the percentage or
// the length is the value in use.
void Show(FieldRecord& f, int show) {
    if (show)
        f.flags &= ~kFieldHidden;
    else
        f.flags |= kFieldHidden;
    f.flags |= kFieldRefresh;
}

int32_t Shown(int32_t length) { return ScaleLengthForDisplay(length); }

void TakePageValues(ParagraphDialogState* state) {
    // The defaults go in first, so the early return below leaves usable values. Letter paper is
    // 10200 by 13200 units; less 1200 on each side that makes 7800 by 10800.
    state->textWidth = kDefaultTextWidth;
    state->textHeight = kDefaultTextHeight;
    state->leftMargin = state->rightMargin = kDefaultMargin;
    const DocumentView* view = state->view;
    const TextFlow* flow = view ? view->currentFlow : nullptr;
    if (!flow || !flow->pageRecords || flow->pageCount < 1) return;
    // The first page stands for the whole flow, even when the selection lies on a later one.
    const PageRecord& page = flow->pageRecords[0];
    state->textWidth = page.rect[2] - page.rect[0];
    state->textHeight = page.rect[3] - page.rect[1];
    state->leftMargin = page.rect[0];
    state->rightMargin = page.rect[0];
}

void SetRange(FieldRecord& f, int32_t low, int32_t high) {
    // The bounds are kept in the fields' own unit. For the left indent on the default page they
    // run from -1016 - 1 = -1017 up to 6604, for 7800 units.
    f.min = static_cast<int16_t>(Shown(low) - 1);
    f.max = static_cast<int16_t>(Shown(high));
}

void ShowLength(FieldRecord& f, int16_t value) { SetFieldLength(&f, value == kUnsetWord ? kValueUndefined : value); }

// Runs before the dialog opens and again while it is up, each time the format is replaced.
// TakePageValues must have run before, because the ranges come from the page values in the state.
void FillFields(ParagraphDialog* d, FieldRecord* t) {
    ParagraphDialogState* s = d->state;
    const ParaFormat& f = d->format;
    ShowLength(t[kLeftField], f.leftIndent);
    ShowLength(t[kRightField], f.rightIndent);
    ShowLength(t[kFirstField], f.firstIndent);
    ShowLength(t[kBeforeField], f.spaceBefore);
    ShowLength(t[kAfterField], f.spaceAfter);
    // The low ends are negative so that an indent may reach into the margin, and a first line may
    // hang to the left of the rest.
    SetRange(t[kLeftField], -s->leftMargin, s->textWidth);
    SetRange(t[kRightField], -s->rightMargin, s->textWidth);
    SetRange(t[kFirstField], -s->textWidth, s->textWidth);
    SetRange(t[kBeforeField], 0, s->textHeight);
    SetRange(t[kAfterField], 0, s->textHeight);

    const uint16_t spacing = f.lineSpacing;
    // The unset word is tested first; as a plain number it would fall into one of the branches
    // below and be shown as a spacing.
    if (spacing == static_cast<uint16_t>(kUnsetWord)) {
        SetFieldWord(&t[kSpacingKindField], kValueUndefined);
        SetFieldWord(&t[kPercentField], kValueUndefined);
        Show(t[kPercentField], 1);
        // Hidden fields are checked too: the length waits with a value in range.
        SetFieldLength(&t[kLengthField], kSingleLength);
        Show(t[kLengthField], 0);
    } else if (spacing < kLineSpacingAtLeast) {
        SetFieldWord(&t[kSpacingKindField], kProportional);
        SetFieldWord(&t[kPercentField], spacing);
        Show(t[kPercentField], 1);
        SetFieldLength(&t[kLengthField], kSingleLength);
        Show(t[kLengthField], 0);
    } else {
        // The list entries are 0 for proportional, 1 for exact and 2 for at least; ReadFields
        // turns them back by the same numbers.
        SetFieldWord(&t[kSpacingKindField], (spacing & kLineSpacingExact) ? 1 : 2);
        SetFieldLength(&t[kLengthField], spacing & kSpacingValueMask);
        Show(t[kLengthField], 1);
        SetFieldWord(&t[kPercentField], kSinglePercent);
        Show(t[kPercentField], 0);
    }
    // Flags and mixed byte are joined into one word, the mixed byte starting at bit 16, which is
    // where kFlagMixed puts its bits.
    SetFieldsFromBits(t, f.flags | static_cast<uint32_t>(f.mixed) << 16, &kFlagMap);
    SetFieldWord(&t[kOutlineField], f.outlineLevel == kOutlineUnset ? kValueUndefined : f.outlineLevel);
    // When the format is replaced in an open dialog, records that were set without Show have to be
    // drawn again too.
    for (int32_t i = 0; i < kParagraphFieldCount; i++) t[i].flags |= kFieldRefresh;
}

// The original goes in with the field so that a length nobody edited comes back exactly, without a
// loss from scaling there and back. An empty field gives kUnsetWord.
int16_t ReadLength(const FieldRecord& f, int16_t original) {
    const int32_t value = GetFieldLengthKept(&f, original == kUnsetWord ? kValueUndefined : original);
    return static_cast<int16_t>(value == kValueUndefined ? kUnsetWord : value);
}

// The fields into the format, over the format the dialog was filled from.
ParaFormat ReadFields(const ParagraphDialog* d, const FieldRecord* t) {
    // Starting from the whole old format keeps the members that no field shows, the paragraph
    // style among them.
    ParaFormat f = d->format;
    f.leftIndent = ReadLength(t[kLeftField], d->format.leftIndent);
    f.rightIndent = ReadLength(t[kRightField], d->format.rightIndent);
    f.firstIndent = ReadLength(t[kFirstField], d->format.firstIndent);
    f.spaceBefore = ReadLength(t[kBeforeField], d->format.spaceBefore);
    f.spaceAfter = ReadLength(t[kAfterField], d->format.spaceAfter);

    const FieldRecord& kind = t[kSpacingKindField];
    const FieldRecord& percent = t[kPercentField];
    // Without a spacing kind the percentage is the visible field, so it decides; if it is empty
    // too, the spacing stays unset.
    if (Undefined(kind) || kind.value < 0) {
        f.lineSpacing = Undefined(percent) ? static_cast<uint16_t>(kUnsetWord) : static_cast<uint16_t>(percent.value);
    } else if (kind.value == kProportional) {
        f.lineSpacing = Undefined(percent) ? static_cast<uint16_t>(kUnsetWord) : static_cast<uint16_t>(percent.value);
    } else {
        const uint16_t original = d->format.lineSpacing & kSpacingValueMask;
        const int16_t length = ReadLength(t[kLengthField], static_cast<int16_t>(original));
        const uint16_t kindBit = kind.value == 1 ? kLineSpacingExact : kLineSpacingAtLeast;
        // The mask keeps a length out of the kind bits: an exact 240 is stored as
        // kLineSpacingExact | 240, and FillFields masks the 240 out again.
        f.lineSpacing = length == kUnsetWord ? static_cast<uint16_t>(kUnsetWord)
                                             : static_cast<uint16_t>(kindBit | (length & kSpacingValueMask));
    }
    const FieldRecord& outline = t[kOutlineField];
    f.outlineLevel = Undefined(outline) ? kOutlineUnset : static_cast<uint8_t>(outline.value);
    // Flag bits no field shows, and the mixed bit of none, keep what they were.
    const uint32_t word =
        GetBitsFromFields(t, d->format.flags | static_cast<uint32_t>(d->format.mixed) << 16, &kFlagMap);
    f.flags = static_cast<uint16_t>(word);
    f.mixed = static_cast<uint8_t>(word >> 16);
    return f;
}

// Indents that leave no room for the text keep the dialog open.
int CheckIndents(HWND dialog, const ParagraphDialog* d, const FieldRecord* t) {
    // A sum with an unknown part cannot be judged, so mixed indents are let through.
    if (Undefined(t[kLeftField]) || Undefined(t[kRightField]) || Undefined(t[kFirstField])) return 1;
    // Read through ReadFields to get the indents in document units, those of the page values they
    // are compared with.
    const ParaFormat f = ReadFields(d, t);
    const ParagraphDialogState* s = d->state;
    uint32_t message = 0;
    // With a text width of 7800, indents of 4000 on both sides make 8000 and are refused. With a
    // left indent of 0 and a margin of 1200, a first line at -1200 passes and one at -1300 does
    // not.
    if (f.leftIndent + f.rightIndent > s->textWidth)
        message = kTextIndentsTooWide;
    else if (f.leftIndent + f.firstIndent < -s->leftMargin ||
             f.leftIndent + f.firstIndent > s->textWidth - f.rightIndent)
        message = kTextFirstLineOutside;
    if (!message) return 1;
    ShowErrorBox(dialog, message);
    return 0;
}

void OnSpacingKind(FieldRecord* t) {
    FieldRecord& kind = t[kSpacingKindField];
    if (Undefined(kind) || kind.value < 0) return;
    FieldRecord& percent = t[kPercentField];
    FieldRecord& length = t[kLengthField];
    // Both fields need a number before one is converted into the other; after mixed spacing,
    // choosing exact therefore starts from 100 percent and gives 200.
    if (Undefined(percent)) SetFieldWord(&percent, kSinglePercent);
    if (Undefined(length)) SetFieldLength(&length, kSingleLength);
    const bool lengthShown = !(length.flags & kFieldHidden);
    if (kind.value != kProportional) {
        // Going between exact and at least keeps the typed length; a conversion from the hidden
        // percentage would overwrite it.
        if (lengthShown) return;
        // 150 percent becomes 150 * 200 / 100 = 300. Anything below 8 percent would fall under the
        // least length and is raised to 16.
        int32_t value = MulDivRound(percent.value, kSingleLength, kSinglePercent);
        if (value < kLeastLength) value = kLeastLength;
        SetFieldLength(&length, value);
        Show(length, 1);
        Show(percent, 0);
        return;
    }
    if (!(percent.flags & kFieldHidden)) return;
    // The way back: a length of 300 gives 150 percent, 16 gives 8 and is raised to 30, 1000 gives
    // 500 and is cut to 400.
    int32_t value = MulDivRound(GetFieldLength(&length), kSinglePercent, kSingleLength);
    if (value < kLeastPercent) value = kLeastPercent;
    if (value > kMostPercent) value = kMostPercent;
    SetFieldWord(&percent, value);
    Show(percent, 1);
    Show(length, 0);
}

void OnPercentEdited(FieldRecord* t) {
    // Emptying the percentage makes the whole spacing unset, so kind and length are emptied with
    // it. A number typed while the kind is unknown makes the spacing proportional.
    if (Undefined(t[kPercentField])) {
        SetFieldWord(&t[kSpacingKindField], kValueUndefined);
        SetFieldLength(&t[kLengthField], kValueUndefined);
        Show(t[kPercentField], 1);
    } else if (Undefined(t[kSpacingKindField])) {
        SetFieldWord(&t[kSpacingKindField], kProportional);
        SetFieldLength(&t[kLengthField], kSingleLength);
    }
    Show(t[kLengthField], 0);
}

void OnLengthEdited(FieldRecord* t) {
    // An emptied length brings back an empty percentage field in its place. The kind is not
    // changed here, and ReadFields writes an unset spacing while the length stays undefined.
    if (!Undefined(t[kLengthField])) return;
    SetFieldWord(&t[kPercentField], kValueUndefined);
    Show(t[kPercentField], 1);
    Show(t[kLengthField], 0);
}

void OnNumbering(HWND dialog, ParagraphDialog* d, FieldRecord* t) {
    const int32_t change = RunParagraphNumbering(dialog, d->document, d->state);
    if (change == kNumberingNotConfirmed) return;
    ValidateFields(dialog, 0);
    // An unset left indent gives no number to add the change to, so it stays unset.
    if (Undefined(t[kLeftField])) return;
    int32_t left = ReadLength(t[kLeftField], d->format.leftIndent) + change;
    // A change of -300 on an indent of 200 gives -100 and is stored as 0. The cast also turns a
    // sum just past 32767 negative, so that one ends at 0 as well.
    if (static_cast<int16_t>(left) < 0) left = 0;
    SetFieldLength(&t[kLeftField], left);
}

void ShowStyleName(FieldRecord& f, const Document* document, int32_t index) {
    const bool named = index >= 0 && index < document->paraStyles.count;
    // For a text field decimals is the size of its buffer. Zero is ruled out first, since decimals
    // - 1u would wrap to a huge count.
    if (f.text && f.decimals) StrCopyN(f.text, named ? document->paraStyles.records[index].name : "", f.decimals - 1u);
    SetFieldWord(&f, named ? kFieldNone : kValueUndefined);
}

void FillStyleFields(ParagraphDialog* d, FieldRecord* t) {
    const auto& styles = d->document->paraStyles;
    const int32_t own = d->state->styleIndex;
    MemFree(d->styleNames);
    // One entry more than there are styles, so the size is not zero in a document without any.
    d->styleNames = static_cast<char**>(MemAlloc(static_cast<uint32_t>((styles.count + 1) * sizeof(char*))));
    d->styleNameCount = 0;
    // Without memory the lists stay empty. Deleted styles are skipped, so a place in the list is
    // not a style index; OnBasedOnChosen therefore looks the name up.
    for (int32_t i = 0; d->styleNames && i < styles.count; i++)
        if (!(styles.records[i].flags & kStyleDeleted)) d->styleNames[d->styleNameCount++] = styles.records[i].name;
    for (int field : {kBasedOnField, kNextStyleField}) {
        // Both lists share the one array, which must outlive the dialog; RunMainKind frees it
        // once, after the run.
        t[field].list = d->styleNames;
        t[field].mask = 0;
        t[field].count = static_cast<uint16_t>(d->styleNameCount);
    }
    // An own index outside the style table gets base 0, an empty next style and no shortcut.
    const bool exists = own >= 0 && own < styles.count;
    d->basedOn = exists ? styles.records[own].basedOn : 0;
    ShowStyleName(t[kBasedOnField], d->document, d->basedOn);
    ShowStyleName(t[kNextStyleField], d->document, exists ? styles.records[own].nextStyle : own);
    ShortcutFirstKey() = exists ? styles.records[own].shortcut : 0;
    ShortcutSecondKey() = kNoSecondKey;
    char text[kShortcutTextSize];
    FormatShortcutText(ShortcutFirstKey(), 0, text);
    FieldRecord& shortcut = t[kShortcutField];
    if (shortcut.text && shortcut.decimals) StrCopyN(shortcut.text, text, shortcut.decimals - 1u);
    SetFieldWord(&shortcut, kFieldNone);
}

void ShowKeyUse(HWND dialog, ParagraphDialog* d) {
    char text[kKeyDescriptionSize] = "";
    // Without a key the text stays empty, which wipes the description of the key before.
    if (ShortcutFirstKey()) DescribeKeyBinding(d->document, ShortcutFirstKey(), 0, TheKeyboardMaps()->current, text);
    SendItemMessage(dialog, kKeyUseId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// A based-on style chosen for a style definition: its format is the new start.
void OnBasedOnChosen(ParagraphDialog* d, FieldRecord* t) {
    FieldRecord& field = t[kBasedOnField];
    const int chosen = field.text ? FindParaStyle(d->document, field.text) : -1;
    // One choice can bring two notifications, list chosen and list closed; the second finds the
    // style already taken and stops here.
    if (chosen == d->basedOn) return;
    // A style may not rest on itself through a chain: if B is based on A, B cannot become the base
    // of A. An unknown name puts the old one back without a message.
    if (chosen < 0 || BasedOnMakesCycle(d->document, chosen, d->state->styleIndex)) {
        if (chosen >= 0) ShowMessageBox(GetActiveWindow(), kTextBasedOnCycle, kTextBasedOnCycleCaption, kWarningBox);
        ShowStyleName(field, d->document, d->basedOn);
        return;
    }
    // The new base counts from here on, even if its format turns out not to be valid and the
    // fields keep their values.
    d->basedOn = chosen;
    const int16_t index = d->document->paraStyles.records[chosen].paraFormat;
    if (!ValidParaFormat(d->document, index)) return;
    d->format = d->document->paraFormats.records[index];
    // The copied format still names the chosen style; it has to name the one being defined.
    d->format.paraStyle = static_cast<int16_t>(d->state->styleIndex);
    d->state->formatCopy = d->format;
    FreeParagraphDialogState(d->state);
    FillFields(d, t);
}

// The format of the paragraphs' style replaces what the fields show.
void TakeStyleFormat(ParagraphDialog* d, FieldRecord* t) {
    const int16_t style = d->state->formatCopy.paraStyle;
    if (style < 0 || style >= d->document->paraStyles.count) return;
    const int16_t index = d->document->paraStyles.records[style].paraFormat;
    if (!ValidParaFormat(d->document, index)) return;
    d->format = d->document->paraFormats.records[index];
    // The sub-dialogs work from the state, so without this line they would go on with the format
    // just replaced.
    d->state->formatCopy = d->format;
    FillFields(d, t);
}

LRESULT ParagraphDialogEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                             LPARAM lParam, LPARAM extra) {
    auto* d = reinterpret_cast<ParagraphDialog*>(extra);
    const bool definition = d->state->kind == kParagraphDialogStyle;
    // The controls get their state for the kind of dialog here: the style format button is off in
    // a search, and the style controls appear for a definition alone.
    if (message == kFieldsWritten) {
        EnableItem(dialog, kStyleFormatButton, d->state->kind != kParagraphDialogSearch);
        for (int id : kStyleControls) ShowItem(dialog, id, definition);
        if (!definition) return 0;
        SendItemMessage(dialog, kShortcutId, EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(ShortcutFieldFilter));
        // Style 0 cannot be given another base, so its list and label are disabled.
        EnableItem(dialog, kBasedOnId, d->state->styleIndex != 0);
        EnableItem(dialog, kBasedOnLabel, d->state->styleIndex != 0);
        ShowKeyUse(dialog, d);
        return 0;
    }
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kOkId) {
        if (!CheckIndents(dialog, d, table)) return 0;
        // The check works on a local copy that it may change; the shared key is written after it
        // has agreed, and a refusal leaves both the key and the dialog as they were.
        uint16_t key = ShortcutFirstKey();
        if (!definition || !key) return 1;
        if (!CheckShortcutConflicts(dialog, d->document, &key, -1, d->state->styleIndex)) return 0;
        ShortcutFirstKey() = key;
        return 1;
    }
    switch (id) {
        case kBasedOnId:
            if (code == kCodeListChosen || code == kCodeListClosed) OnBasedOnChosen(d, table);
            return 1;
        case kShortcutId:
            if (code == kCodeTyped) ShowKeyUse(dialog, d);
            // Key capture is on just while the shortcut field has the focus.
            if (code == kCodeFocusGained || code == kCodeFocusLost)
                TheMessageLoopFlags()->keyCapture = code == kCodeFocusGained;
            return 0;
        case kSpacingKindId:
            if (code == kCodeListClosed || code == kCodeChanged) OnSpacingKind(table);
            return 1;
        case kPercentId:
            if (code == kCodeChanged) OnPercentEdited(table);
            return 1;
        case kLengthId:
            if (code == kCodeChanged) OnLengthEdited(table);
            return 1;
        default:
            break;
    }
    // What remains are the buttons, which answer to a click alone.
    if (code != kCodeClicked) return 0;
    switch (id) {
        case kCharacterButton:
            // Like most of the buttons here this one works on the state, so the table needs no
            // refill afterwards; numbering and the style format also change the fields.
            RunParagraphCharacterFormat(dialog, d->document, d->state);
            break;
        case kTabsButton:
            RunParagraphTabs(dialog, d->document, d->state);
            break;
        case kBulletsButton:
            OnNumbering(dialog, d, table);
            break;
        case kBordersButton:
            RunParagraphBorders(dialog, d->document, d->state);
            break;
        case kShadingButton:
            RunParagraphShading(dialog, d->document, d->state);
            break;
        case kStyleFormatButton:
            TakeStyleFormat(d, table);
            break;
        case kDropCapButton:
            RunDropCapDialog(dialog, d->document, d->state);
            break;
        default:
            return 0;
    }
    return 1;
}

// Gives -1 when the dialog could not run, 0 when it was cancelled or the style could not be
// stored, and 1 when the result was taken.
int RunMainKind(HWND owner, Document* document, ParaFormat* format, ParagraphDialogState* state) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogParagraph, &count);
    if (!table || count < kParagraphFieldCount) {
        MemFree(table);
        return -1;
    }
    if (state->kind == kParagraphDialogSearch) state->searchFlag = 1;
    state->styleIndex = state->kind == kParagraphDialogSearch ? -1 : format->paraStyle;
    // The fields work on a copy of *format, so a cancelled dialog leaves the caller's format
    // alone.
    ParagraphDialog d = {document, state, *format, nullptr, 0, 0};
    if (state->kind == kParagraphDialogStyle) {
        // A definition starts from the style's own format.
        state->styleMode = 1;
        // A known name edits that style and starts from its format; with a new name the index and
        // the format handed in remain the start.
        const int existing = FindParaStyle(document, state->styleName);
        if (existing >= 0) state->styleIndex = existing;
        const int16_t own = existing >= 0 ? document->paraStyles.records[existing].paraFormat : -1;
        if (ValidParaFormat(document, own)) d.format = document->paraFormats.records[own];
        d.format.paraStyle = static_cast<int16_t>(state->styleIndex);
        state->formatCopy = d.format;
        FreeParagraphDialogState(state);
        // Needs the final styleIndex, as base, next style and shortcut are all looked up by it.
        FillStyleFields(&d, table);
    }
    TakePageValues(state);
    FillFields(&d, table);
    int code = RunFieldDialog(nullptr, kDialogParagraph, owner, ParagraphDialogEvent, table, count,
                              reinterpret_cast<LPARAM>(&d));
    // Cleared here as well, since the dialog may close with the shortcut field still focused and
    // no focus-lost notice handled.
    TheMessageLoopFlags()->keyCapture = 0;
    int result = code < 0 ? -1 : 0;
    if (code > 0) {
        const ParaFormat edited = ReadFields(&d, table);
        // A style definition goes into the document's style and leaves *format untouched; if
        // storing fails, the run counts as cancelled.
        if (state->kind != kParagraphDialogStyle)
            *format = edited;
        else if (!StoreParagraphStyle(document, state, &edited, table[kBasedOnField].text, table[kNextStyleField].text,
                                      ShortcutFirstKey()))
            code = 0;
        result = code > 0 ? 1 : 0;
    }
    // Freed after the last use of the table, whose two style lists point into this array.
    MemFree(d.styleNames);
    MemFree(table);
    return result;
}

}  // namespace

int RunParagraphDialog(HWND owner, Document* document, DocumentView* view, ParaFormat* format, int kind,
                       ParagraphDialogState* details) {
    if (!document || !details || !format) return 0;
    details->view = view;
    details->kind = kind;
    switch (kind) {
        case kParagraphDialogMain:
        case kParagraphDialogSearch:
        case kParagraphDialogStyle: {
            int result = RunMainKind(owner, document, format, details);
            if (result > 0) MarkDocumentChanged(document);
            // A stored style is reported even when the dialog itself ended with 0. A result of -1
            // is kept out, because it has every bit set and could not carry the flag. The key
            // table is built anew since the style may have brought a shortcut.
            if (details->styleStored && result >= 0) {
                BuildDocumentKeyTable(document, view);
                MarkDocumentChanged(document);
                result |= kParagraphStyleStored;
            }
            return result;
        }
        case kParagraphDialogTabs:
            return RunParagraphTabs(owner, document, details);
        case kParagraphDialogBorders:
            return RunParagraphBorders(owner, document, details);
        default:
            return 0;
    }
}

int ParagraphDialogShown(int kind) {
    // The kinds from main to borders are taken as one unbroken run of numbers; the style kind is
    // tested apart.
    return (kind >= kParagraphDialogMain && kind <= kParagraphDialogBorders) || kind == kParagraphDialogStyle;
}
