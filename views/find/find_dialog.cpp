/*
 * Runs the modal Find and Replace dialog and keeps its settings for the next opening. Its two
 * pages work on one FindOptions owned by the dialog: a page reads its controls into the options,
 * then has the other page copy them. The formats being searched for are edited directly in the
 * remembered find state. A hit opens a step bar, which calls back into the page to find or replace
 * further. After the modal loop the records and options are written to the find state, from which
 * FindAgainCommand can search without the dialog.
 */
#include "views/find/find_dialog.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "dialogs/dialogs.h"
#include "document/apply/format_sync.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "editing/search/find_state.h"
#include "editing/search/replacing.h"
#include "editing/search/search_patterns.h"
#include "editing/search/search_text.h"
#include "editing/text/option_values.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/formatdialogs.h"
#include "platform/windows/help.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/find/find_step_bar.h"
#include "views/find/format_descriptions.h"
#include "views/views.h"
#include "wince/api/codepage.h"
#include "wince/api/user.h"

class ReplacePage;

// What the two pages share: the find text and the options, the find
// formats' description, the special characters and the format menus.
class FindPageBase : public PageObject, public FindStepTarget {
public:
    // What differs between the pages, so that the shared code can serve both: record indexes,
    // control numbers, menus and the first command of each menu.
    struct Layout {
        int32_t directionRecord;
        int32_t fromStartRecord;
        int directionControl;
        int directionLabel;
        int fromStartControl;
        int allFlowsControl;
        uint32_t formatMenu;
        uint32_t specialMenu;
        uint32_t firstFormatCommand;
        uint32_t firstSpecialCommand;
        int findOnly;  // the step bar opened from the page has no Replace button
        int32_t dialogId;
    };

    FindPageBase(const Layout& layout);
    int Create() override;
    const MessageMap* GetMessageMap() override;
    FieldRecord* Record(int32_t index);
    HWND PageWindow();
    const char* FindText();
    // The page's settings into the options, then into the other page.
    void CopyToOptions();
    void CopyFromOptions();
    // The options and the remembered find text into the page's records.
    void OptionsToRecords(Document* document);
    void ShowDirectionLabel();
    void ShowFindFormats();
    // 0 when there is nothing to find (the user is told).
    int RequestIsEmpty();
    // Answers the search; tells the user when nothing was found.
    int RunSearch();
    void ClearFromStart();
    // After a search from the page: without a hit the text has the focus
    // again (unless the step bar is open). Answers found.
    int AfterSearch(int found, int fromReplacePage);
    // A hit opens the step bar, which goes on from there; findOnly hides its Replace button.
    void OpenStepBar(int found, int findOnly);
    void ShowPopupMenu(int control, uint32_t menu);
    // Appends a caret code to the text of the record and focuses its control.
    void AppendSpecial(int32_t record, int control, int command);
    void RunFormatDialog(int command, int forReplacement);
    void FocusControl(int control);
    bool ReplacementFocused() { return FocusedText() == kReplacementTextControl; }

    // Handlers of the controls both pages have.
    void OnFind();
    void OnMore();
    void OnChanged();
    void OnDirection();
    void OnClearFormats();
    void OnFormatMenu();
    void OnSpecialMenu();
    void OnFormatCommand(int command);
    void OnSpecialCommand(int command);

    // The find of the page and of the step bar; 1 found.
    virtual int Find() = 0;
    int StepFind() override { return Find(); }
    int StepReplace() override { return 0; }
    virtual int FocusedText() = 0;

    static constexpr int kReplacementTextControl = 21;

    FindReplaceDialog* dialog;
    // Set by the dialog's constructor, not by the page's; the pages must not be used on their own
    // before that.
    FindPageBase* otherPage;
    // The dialog's one set of options, shared with the other page and not owned here.
    FindOptions* options;
    // Set just while RunFindStepDialog runs, so that AfterSearch does not pull the focus away from
    // the step bar.
    int32_t stepBarOpen;
    Layout layout;
};

class FindPage : public FindPageBase {
public:
    FindPage();
    const MessageMap* GetMessageMap() override;
    int DataToControls() override;
    int FocusedText() override;
    int Find() override;

    LRESULT OnFieldsWritten();
    void OnShown();
};

class ReplacePage : public FindPageBase {
public:
    ReplacePage();
    const MessageMap* GetMessageMap() override;
    int DataToControls() override;
    int ControlsToData() override;
    int FocusedText() override;
    int Find() override;

    LRESULT OnFieldsWritten();
    void OnShown();
    void OnReplace();
    void OnReplaceAll();
    void OnFindTextFocused();
    void OnReplacementFocused();
    // 1 when the next hit was found after the replacement.
    int Replace();
    int StepReplace() override { return Replace(); }
    void UpdateReplaceButton();

    int32_t focusedText;  // 13 the find text, 21 the replacement text
    DocumentView* view;
};

// Holds both pages and the options by value, while the pages point back to the dialog, to the
// options and to each other. The object must therefore stay where it was constructed.
class FindReplaceDialog : public TabbedDialogObject {
public:
    FindReplaceDialog(DocumentView* view, int replacePage, int searchOnOpen, int expanded);
    ~FindReplaceDialog() override;
    int Create() override;
    void Close();

    FindPage findPage;
    ReplacePage replacePage;
    DocumentView* view;
    FindOptions options;
    // The form the user asked for, which is kept even when a narrow screen allows less width.
    int32_t expanded;
    HWND dialogWindow;
};

namespace {

// What the dialog manager's controls report in a WM_COMMAND, and the edit
// control's message that places its caret.
constexpr uint32_t kNotifyFocusGained = 0;
constexpr uint32_t kNotifyFocusLost = 1;
constexpr uint32_t kNotifyClicked = 2;
constexpr uint32_t kEditChangeNotification = 3;
constexpr UINT kEditSetSelection = 1162;

// Controls of both pages.
// The entries of the format menus, counted from their first command.
constexpr int kFormatCharacter = 0;
// Offsets from a page's firstFormatCommand: on the Replace page, command 9542 minus 9540 is 2, the
// character style.
constexpr int kFormatParagraph = 1;
constexpr int kFormatCharacterStyle = 2;
constexpr int kFormatParagraphStyle = 3;

constexpr int kFindTextControl = 13;
constexpr int kFindDescription = 14;
constexpr int kFindButton = 15;
constexpr int kFormatButton = 16;
constexpr int kSpecialButton = 17;
constexpr int kMatchCaseControl = 11;
constexpr int kWholeWordsControl = 12;
constexpr int kMoreButton = 99;
// Find page.
constexpr int kFindClearFormats = 18;
constexpr int kFindAllFlows = 19;
constexpr int kFindDirection = 20;
constexpr int kFindDirectionLabel = 21;
constexpr int kFindFromStart = 22;
// Replace page.
constexpr int kReplaceButton = 18;
constexpr int kReplaceClearFormats = 19;
constexpr int kReplacementControl = FindPageBase::kReplacementTextControl;
constexpr int kReplacementDescription = 22;
constexpr int kReplaceAllButton = 23;
constexpr int kReplaceAllFlows = 24;
constexpr int kReplaceFromStart = 25;
constexpr int kReplaceDirection = 31;
constexpr int kReplaceDirectionLabel = 33;

// Field records.
constexpr int32_t kMatchCaseRecord = 0;
constexpr int32_t kWholeWordsRecord = 1;
constexpr int32_t kAllFlowsRecord = 2;
constexpr int32_t kFindTextRecord = 3;
constexpr int32_t kReplacementRecord = 4;
constexpr int32_t kReplaceButtonRecord = 9;

constexpr int32_t kPageHeight = 70;
constexpr int32_t kFindWidths[2] = {183, 335};     // compact, expanded
constexpr int32_t kReplaceWidths[2] = {243, 394};  // compact, expanded
constexpr uint32_t kInformationIcon = 64;
constexpr int kDescriptionSize = 256;
constexpr UINT kMenuFlags = TPM_LEFTALIGN | TPM_TOPALIGN;

// In the order of the special menu's commands, counted from firstSpecialCommand. The message maps
// pass seven commands, one for each code, so a new code needs a wider range there as well.
const char* const kSpecialCodes[] = {"^t", "^?", "^#", "^$", "^a", "^^", "^z"};

bool HasText(const char* text) { return text && text[0]; }

// The size is that of the whole buffer with its terminator and must be at least 1. A null text
// counts as empty.
void CopyLimited(char* out, const char* text, size_t size) {
    std::strncpy(out, text ? text : "", size - 1);
    out[size - 1] = 0;
}

void ClearCaptionOk(HWND window) {
    if (!window) return;
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_CAPTIONOKBTN);
}

// The width of the table, or less when the sheet would not fit the screen
// (the wide form then cuts its last column short rather than leave the screen).
int32_t FittingWidth(int32_t width) {
    const int32_t screen = SystemMetric(SM_CXSCREEN);
    const int32_t base = static_cast<int32_t>(GetDialogUnitBase() & 0xFFFF);
    // As the tabbed sheet lays itself out: its page, the frame around it and the margins.
    auto sheetWidth = [base](int32_t w) { return 2 * (5 * base / 4 + 2 * base / 4) + w * base / 4 + 22; };
    while (width > kFindWidths[0] && sheetWidth(width) > screen) --width;
    return width;
}

// The formats of a text made empty, with their use flags and details.
void ClearFormats(CharFormat* charFormat, ParaFormat* paraFormat, ParagraphDialogState* details, int32_t* useChar,
                  int32_t* useParagraph) {
    InitCharFormatUnset(charFormat);
    InitParaFormatChange(paraFormat);
    FreeParagraphDialogState(details);
    *useChar = *useParagraph = 0;
}

}  // namespace

// --- shared by both pages ---

FindPageBase::FindPageBase(const Layout& l)
    : dialog(nullptr), otherPage(nullptr), options(nullptr), stepBarOpen(0), layout(l) {}

int FindPageBase::Create() { return PageObject::InitFromResource(TheProgramFacts()->instance, layout.dialogId, 0); }

// Answers null while no table is loaded and for an index outside it.
FieldRecord* FindPageBase::Record(int32_t index) {
    return fieldTable && index >= 0 && index < fieldCount ? &fieldTable[index] : nullptr;
}

HWND FindPageBase::PageWindow() {
    HWND page = dialog->data.pages[pageIndex].window;
    // A page that has not been shown yet may hold a marker instead of a window. It is turned into
    // null here, so callers have one case to test.
    return page == PageShownFirstMark() ? nullptr : page;
}

const char* FindPageBase::FindText() {
    FieldRecord* record = Record(kFindTextRecord);
    // While the page has a window, its control holds the newest text and is read first; otherwise
    // the record's last text counts. The pointer answered is the record's own buffer, so later
    // reads and copies change what it shows.
    if (HWND page = PageWindow()) ReadField(page, record, 0);
    return record->text;
}

void FindPageBase::FocusControl(int control) {
    if (HWND page = PageWindow()) FocusItem(page, control);
}

void FindPageBase::CopyToOptions() {
    const char* text = FindText();
    FieldRecord* whole = Record(kWholeWordsRecord);
    const bool disabled = (whole->flags & kFieldDisabled) != 0;
    // Whole words is offered only for a text of letters and digits: "abc12" enables it, "two
    // words" disables it because of the space. An empty text passes the test and leaves it
    // enabled.
    if (IsLettersAndDigits(text)) {
        if (disabled) {
            whole->flags = static_cast<uint16_t>((whole->flags & ~kFieldDisabled) | kFieldRefresh);
            RefreshFields();
        }
    } else if (!disabled) {
        whole->flags |= kFieldDisabled | kFieldRefresh;
        // Cleared before the value is copied below, so that a disabled box cannot leave the option
        // on.
        whole->value = 0;
        RefreshFields();
    }
    CopyLimited(options->findText, text, sizeof options->findText);
    options->backwards = Record(layout.directionRecord)->value;
    options->wholeWords = whole->value;
    options->allFlows = Record(kAllFlowsRecord)->value;
    // The box asks to match case while the option says to ignore it, so the value is turned round
    // here and again in CopyFromOptions.
    options->ignoreCase = !Record(kMatchCaseRecord)->value;
    options->fromFlowStart = Record(layout.fromStartRecord)->value;
    // The description exists as text in the control; without a window the options keep the one
    // they have.
    if (HWND page = PageWindow())
        SendItemMessage(page, kFindDescription, WM_GETTEXT, kDescriptionSize,
                        reinterpret_cast<LPARAM>(options->formatDescription));
    // Comes last, when the options are complete. CopyFromOptions does not itself call
    // CopyToOptions, so the two pages do not copy back and forth.
    otherPage->CopyFromOptions();
}

void FindPageBase::CopyFromOptions() {
    FieldRecord* text = Record(kFindTextRecord);
    // For a text record, decimals holds the size of its buffer; when it is 0 the general limit
    // plus the terminator is used.
    CopyLimited(text->text, options->findText, text->decimals ? text->decimals : kFindTextLimit + 1);
    Record(layout.directionRecord)->value = static_cast<int16_t>(options->backwards != 0);
    Record(kWholeWordsRecord)->value = static_cast<int16_t>(options->wholeWords != 0);
    Record(kAllFlowsRecord)->value = static_cast<int16_t>(options->allFlows != 0);
    Record(kMatchCaseRecord)->value = static_cast<int16_t>(!options->ignoreCase);
    Record(layout.fromStartRecord)->value = static_cast<int16_t>(options->fromFlowStart != 0);
    // Changing a record does not change its control; the flag marks it to be written out. A page
    // without a window keeps the new values in its records.
    for (int32_t r : {kFindTextRecord, layout.directionRecord, kWholeWordsRecord, kAllFlowsRecord, kMatchCaseRecord,
                      layout.fromStartRecord})
        Record(r)->flags |= kFieldRefresh;
    ShowDirectionLabel();
    if (HWND page = PageWindow()) {
        SendItemMessage(page, kFindDescription, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(options->formatDescription));
        WriteFieldsToControls(page, 0);
    }
}

void FindPageBase::ShowDirectionLabel() {
    HWND page = PageWindow();
    if (!page) return;
    SetItemResString(page, layout.directionLabel,
                     static_cast<uint32_t>(kTextDirectionForward + (Record(layout.directionRecord)->value ? 1 : 0)));
}

void FindPageBase::ShowFindFormats() {
    HWND page = PageWindow();
    if (!page) return;
    // The description also decides what is searched for: a format with nothing to describe
    // switches its use flag off. Without a window the function has returned already and the flags
    // stay as they were.
    const int bits =
        ShowFormatDescription(page, kFindDescription, options->view->document, options->findCharFormat,
                              options->findParaFormat, options->findParaDetails, options->formatDescription);
    options->useFindCharFormat = (bits & kDescribedChar) != 0;
    options->useFindParaFormat = (bits & kDescribedPara) != 0;
}

int FindPageBase::RequestIsEmpty() {
    // A format alone is enough to search for, so an empty text is refused only when neither format
    // is in use.
    if (options->useFindCharFormat || options->useFindParaFormat || HasText(FindText())) return 0;
    ShowErrorBox(PageWindow(), kTextNothingToFind);
    return 1;
}

int FindPageBase::RunSearch() {
    // Set again for each search, because the cursor may have moved to another flow since the last
    // one.
    options->view->findFlow = options->view->currentFlow;
    const int found = SearchText(options, FindText());
    // Both pages read this: it decides the label of the find button and whether Replace is
    // enabled.
    options->found = found;
    if (!found) ShowMessageBox(PageWindow(), kTextNotFound, kTextFindCaption, kInformationIcon);
    return found;
}

// Starting from the beginning holds for one search. If it stayed on, the next Find would start
// over and meet the same first hit again. The other page and both sets of controls are brought
// into line as well.
void FindPageBase::ClearFromStart() {
    FieldRecord* fromStart = Record(layout.fromStartRecord);
    fromStart->value = 0;
    fromStart->flags |= kFieldRefresh;
    options->fromFlowStart = 0;
    otherPage->CopyFromOptions();
    RefreshFields();
}

int FindPageBase::AfterSearch(int found, int fromReplacePage) {
    // Remembered so that ControlsToData can record which page searched last; Find Again then
    // repeats that kind of search.
    options->fromReplacePage = fromReplacePage;
    if (!stepBarOpen && !found) FocusControl(FocusedText());
    return found;
}

void FindPageBase::OpenStepBar(int found, int findOnly) {
    if (!found) return;
    // Must be set before the bar runs, since its buttons call Find or Replace on this page while
    // the call below is still waiting.
    stepBarOpen = 1;
    if (RunFindStepDialog(dialog->data.sheetWindow, dialog->data.sheetWindow, findOnly, this))
        FocusControl(FocusedText());
    stepBarOpen = 0;
}

void FindPageBase::ShowPopupMenu(int control, uint32_t menuId) {
    HWND page = PageWindow();
    HMENU menu = LoadMenuResource(TheProgramFacts()->instance, static_cast<int>(menuId));
    if (!page || !menu) return;
    RECT button = {};
    GetItemRect(page, control, &button);
    // The menu drops from the lower left corner of its button, converted from page to screen
    // coordinates as a popup menu needs.
    POINT at = {button.left, button.bottom};
    ClientToScreen(page, &at);
    // The help topic belongs to the menu just while it is open; the earlier topic is put back
    // afterwards. Both special menus of the Replace page share one topic.
    const int32_t topic =
        SetContextHelpTopic(menuId == kMenuReplacementSpecial ? kMenuReplaceFindSpecial : static_cast<int32_t>(menuId));
    TrackPopupMenuAt(GetSubMenu(menu, 0), kMenuFlags, at.x, at.y, 0, page, 0, 0, 0);
    SetContextHelpTopic(topic);
    DestroyMenu(menu);
}

void FindPageBase::AppendSpecial(int32_t recordIndex, int control, int command) {
    // Command 9552 with the first command 9550 gives index 2, the code "^#".
    const int index = command - static_cast<int>(layout.firstSpecialCommand);
    if (index < 0 || index >= static_cast<int>(sizeof kSpecialCodes / sizeof kSpecialCodes[0])) return;
    FieldRecord* record = Record(recordIndex);
    HWND page = PageWindow();
    if (page) ReadField(page, record, 0);
    const size_t length = std::strlen(record->text);
    // The codes go at the end, and only when the buffer has room for both characters.
    if (length + 2 < record->decimals) {
        // Copies the two characters and the terminator. In a buffer of 10, a text of 7 passes the
        // test and fills it exactly; a text of 8 is left unchanged.
        std::memcpy(record->text + length, kSpecialCodes[index], 3);
        record->flags |= kFieldRefresh;
        RefreshFields();
    }
    // The find text exists on both pages and has to be carried over; the replacement text is on
    // one page only.
    if (recordIndex == kFindTextRecord) CopyToOptions();
    if (page) FocusTextAtEnd(page, control);
}

void FindPageBase::RunFormatDialog(int command, int forReplacement) {
    HWND page = PageWindow();
    Document* document = options->view->document;
    // The format dialogs work directly on these, which are part of the remembered find state, so a
    // confirmed change needs no copying back.
    CharFormat* charFormat = forReplacement ? options->replaceCharFormat : options->findCharFormat;
    ParaFormat* paraFormat = forReplacement ? options->replaceParaFormat : options->findParaFormat;
    int confirmed = 0;
    const int kind = command - static_cast<int>(layout.firstFormatCommand);
    switch (kind) {
        case kFormatCharacter:
            confirmed = RunCharacterFormatSheet(page, document, nullptr, charFormat, nullptr, 0, kCharacterSheetSearch);
            break;
        case kFormatParagraph:
            confirmed = RunParagraphDialog(page, document, options->view, paraFormat, kParagraphDialogSearch,
                                           forReplacement ? options->replaceParaDetails : options->findParaDetails) > 0;
            break;
        case kFormatCharacterStyle:
            confirmed = RunCharacterStylesDialog(page, document, options->view, &charFormat->style, kStylePickMode);
            break;
        case kFormatParagraphStyle:
            confirmed = RunParagraphStylesDialog(page, document, options->view, &paraFormat->paraStyle, kStylePickMode);
            break;
        default:
            break;
    }
    if (confirmed) {
        const int description = forReplacement ? kReplacementDescription : kFindDescription;
        // Only the find side keeps its description in the options, because that text is shown on
        // both pages. The replacement passes null.
        const int bits = ShowFormatDescription(page, description, document, charFormat, paraFormat,
                                               forReplacement ? options->replaceParaDetails : options->findParaDetails,
                                               forReplacement ? nullptr : options->formatDescription);
        // The dialog just confirmed changed one kind of format, so just that kind's use flag is
        // set from the result; the other keeps its value.
        if (kind == kFormatParagraphStyle || kind == kFormatParagraph)
            (forReplacement ? options->useReplaceParaFormat : options->useFindParaFormat) =
                (bits & kDescribedPara) != 0;
        else
            (forReplacement ? options->useReplaceCharFormat : options->useFindCharFormat) =
                (bits & kDescribedChar) != 0;
        if (!forReplacement) otherPage->CopyFromOptions();
    }
    FocusControl(forReplacement ? kReplacementControl : kFindTextControl);
}

// The controls both pages have, under the same numbers.
const MessageMap* FindPageBase::GetMessageMap() {
    // Messages without an entry here go on to the tabbed dialog's map. The find text reports both
    // on each change and on losing the focus, and one entry covers the two neighbouring check
    // boxes, 11 and 12.
    static const MessageMapEntry entries[] = {
        MapEntry<1>(WM_COMMAND, kFindButton, kFindButton, kNotifyClicked, &FindPageBase::OnFind),
        MapEntry<1>(WM_COMMAND, kMoreButton, kMoreButton, kNotifyClicked, &FindPageBase::OnMore),
        MapEntry<1>(WM_COMMAND, kFindTextControl, kFindTextControl, kNotifyFocusLost, &FindPageBase::OnChanged),
        MapEntry<1>(WM_COMMAND, kFindTextControl, kFindTextControl, kEditChangeNotification, &FindPageBase::OnChanged),
        MapEntry<1>(WM_COMMAND, kMatchCaseControl, kWholeWordsControl, kNotifyClicked, &FindPageBase::OnChanged),
        MapEntry<1>(WM_COMMAND, kFormatButton, kFormatButton, kNotifyClicked, &FindPageBase::OnFormatMenu),
        MapEntry<1>(WM_COMMAND, kSpecialButton, kSpecialButton, kNotifyClicked, &FindPageBase::OnSpecialMenu),
        MapEnd(),
    };
    static const MessageMap map = {TabbedDialogMessageMap(), entries};
    return &map;
}

void FindPageBase::OptionsToRecords(Document* document) {
    FindState* state = TheFindState();
    FieldRecord* text = Record(kFindTextRecord);
    // Without a remembered search the record keeps the text it already has.
    if (state->lastSearchKind != kNoSearch) CopyLimited(text->text, state->findText, text->decimals);
    Record(layout.directionRecord)->value = static_cast<int16_t>(options->backwards != 0);
    Record(kMatchCaseRecord)->value = static_cast<int16_t>(!options->ignoreCase);
    Record(kWholeWordsRecord)->value = static_cast<int16_t>(options->wholeWords != 0);
    Record(kAllFlowsRecord)->value = static_cast<int16_t>(options->allFlows != 0);
    Record(layout.fromStartRecord)->value = static_cast<int16_t>(options->fromFlowStart != 0);
    // Kinds above this one cannot search all flows, so the box is cleared and disabled rather than
    // just left off.
    if (document->kind > kDocumentHeaderFooterView) {
        Record(kAllFlowsRecord)->value = 0;
        Record(kAllFlowsRecord)->flags |= kFieldDisabled;
    }
    SelectDocumentPalette(document);
}

void FindPageBase::OnFind() { OpenStepBar(Find(), layout.findOnly); }

void FindPageBase::OnMore() {
    // Changing the form lays the sheet out again, which takes the focus, so it is given back to
    // the text used last.
    ApplyDialogWidth(dialog, 1);
    FocusControl(FocusedText());
}

void FindPageBase::OnChanged() { CopyToOptions(); }

void FindPageBase::OnDirection() { ShowDirectionLabel(); }

// The focused text goes together with its formats.
void FindPageBase::OnClearFormats() {
    // False on the Find page, whose FocusedText answers the find text's control, so the shared
    // handler clears the find side there.
    const bool replacement = ReplacementFocused();
    if (replacement)
        ClearFormats(options->replaceCharFormat, options->replaceParaFormat, options->replaceParaDetails,
                     &options->useReplaceCharFormat, &options->useReplaceParaFormat);
    else
        ClearFormats(options->findCharFormat, options->findParaFormat, options->findParaDetails,
                     &options->useFindCharFormat, &options->useFindParaFormat);
    FieldRecord* text = Record(replacement ? kReplacementRecord : kFindTextRecord);
    text->text[0] = 0;
    text->flags |= kFieldRefresh;
    if (!replacement) options->formatDescription[0] = 0;
    if (HWND page = PageWindow())
        SendItemMessage(page, replacement ? kReplacementDescription : kFindDescription, WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(""));
    // The emptied text must reach the control before CopyToOptions, which reads the control back;
    // otherwise the old text would return.
    RefreshFields();
    if (!replacement) CopyToOptions();
    FocusControl(FocusedText());
}

void FindPageBase::OnFormatMenu() { ShowPopupMenu(kFormatButton, layout.formatMenu); }

void FindPageBase::OnSpecialMenu() {
    ShowPopupMenu(kSpecialButton, ReplacementFocused() ? kMenuReplacementSpecial : layout.specialMenu);
}

void FindPageBase::OnFormatCommand(int command) { RunFormatDialog(command, ReplacementFocused()); }

void FindPageBase::OnSpecialCommand(int command) {
    if (ReplacementFocused())
        AppendSpecial(kReplacementRecord, kReplacementControl, command);
    else
        AppendSpecial(kFindTextRecord, kFindTextControl, command);
}

// --- the Find page ---

namespace {

// The values follow the order of Layout's fields, starting with the direction and from-start
// records. The two command numbers must match the ranges in FindPage::GetMessageMap.
const FindPageBase::Layout kFindLayout = {8,
                                          9,
                                          kFindDirection,
                                          kFindDirectionLabel,
                                          kFindFromStart,
                                          kFindAllFlows,
                                          kMenuFindFormats,
                                          kMenuFindSpecial,
                                          9520,
                                          9530,
                                          1,
                                          kDialogFindPage};
const FindPageBase::Layout kReplaceLayout = {11,
                                             12,
                                             kReplaceDirection,
                                             kReplaceDirectionLabel,
                                             kReplaceFromStart,
                                             kReplaceAllFlows,
                                             kMenuReplaceFormats,
                                             kMenuReplaceFindSpecial,
                                             9540,
                                             9550,
                                             0,
                                             kDialogReplacePage};

}  // namespace

FindPage::FindPage() : FindPageBase(kFindLayout) {}

int FindPage::FocusedText() { return kFindTextControl; }

int FindPage::DataToControls() {
    OptionsToRecords(options->view->document);
    return 1;
}

// The find text takes the focus (answer 1: the focus is set).
LRESULT FindPage::OnFieldsWritten() {
    ShowDirectionLabel();
    ShowFindFormats();
    FocusControl(kFindTextControl);
    return 1;
}

void FindPage::OnShown() {
    ApplyDialogWidth(dialog, 0);
    // The result is shared, so a hit made on the Replace page also changes the label here.
    SetItemResString(PageWindow(), kFindButton, options->found ? kTextFindNextButton : kTextFindButton);
    // Laying the sheet out again takes the focus: the text gets it back.
    FocusControl(kFindTextControl);
}

int FindPage::Find() {
    // The controls are read first because the empty check and the search use the options. The
    // from-start box is cleared after the search, which still needs it.
    CopyToOptions();
    if (RequestIsEmpty()) return 0;
    const int found = RunSearch();
    ClearFromStart();
    SetItemResString(PageWindow(), kFindButton, found ? kTextFindNextButton : kTextFindButton);
    return AfterSearch(found, 0);
}

const MessageMap* FindPage::GetMessageMap() {
    // The ranges give four format commands, 9520 to 9523, and seven special characters, 9530 to
    // 9536. Their handlers receive the command number and subtract the first one.
    static const MessageMapEntry entries[] = {
        MapEntry<7>(kFieldsWritten, 0, 0, 0, &FindPage::OnFieldsWritten),
        MapEntry<1>(kPageActivated, 0, 0, 0, &FindPage::OnShown),
        MapEntry<1>(WM_COMMAND, kFindDirection, kFindDirection, kNotifyClicked, &FindPage::OnDirection),
        MapEntry<1>(WM_COMMAND, kFindAllFlows, kFindAllFlows, kNotifyClicked, &FindPage::OnChanged),
        MapEntry<1>(WM_COMMAND, kFindFromStart, kFindFromStart, kNotifyClicked, &FindPage::OnChanged),
        MapEntry<1>(WM_COMMAND, kFindClearFormats, kFindClearFormats, kNotifyClicked, &FindPage::OnClearFormats),
        MapEntry<17>(WM_COMMAND, 9520, 9523, 0, &FindPage::OnFormatCommand),
        MapEntry<17>(WM_COMMAND, 9530, 9536, 0, &FindPage::OnSpecialCommand),
        MapEnd(),
    };
    static const MessageMap map = {FindPageBase::GetMessageMap(), entries};
    return &map;
}

// --- the Replace page ---

ReplacePage::ReplacePage() : FindPageBase(kReplaceLayout), focusedText(kFindTextControl), view(nullptr) {}

int ReplacePage::FocusedText() { return focusedText; }

int ReplacePage::DataToControls() {
    // Without a remembered search the replacement record keeps its own text.
    if (TheFindState()->lastSearchKind != kNoSearch) {
        FieldRecord* replacement = Record(kReplacementRecord);
        CopyLimited(replacement->text, TheFindState()->replacementText, replacement->decimals);
    }
    OptionsToRecords(view->document);
    // OptionsToRecords may just have loaded a remembered text into the record. The options need it
    // as well, because OnFieldsWritten can search with it straight away.
    CopyLimited(options->findText, Record(kFindTextRecord)->text, sizeof options->findText);
    // Replace needs a hit to work on, so it starts disabled until UpdateReplaceButton sees one.
    Record(kReplaceButtonRecord)->flags |= kFieldDisabled | kFieldRefresh;
    RefreshFields();
    return 1;
}

// Stores the request in the find state, reading records rather than controls. RunFindReplaceDialog
// calls it even when the user last worked on the Find page, which works because CopyToOptions
// keeps the shared records of both pages equal.
int ReplacePage::ControlsToData() {
    options->backwards = Record(layout.directionRecord)->value;
    options->ignoreCase = !Record(kMatchCaseRecord)->value;
    options->wholeWords = Record(kWholeWordsRecord)->value;
    options->allFlows = Record(kAllFlowsRecord)->value;
    options->fromFlowStart = Record(layout.fromStartRecord)->value;
    FindState* state = TheFindState();
    state->useFindCharFormat = static_cast<uint8_t>(options->useFindCharFormat != 0);
    state->useFindParaFormat = static_cast<uint8_t>(options->useFindParaFormat != 0);
    CopyLimited(state->findText, Record(kFindTextRecord)->text, sizeof state->findText);
    CopyLimited(state->replacementText, Record(kReplacementRecord)->text, sizeof state->replacementText);
    // With neither text nor format there is nothing to repeat, and CanFindAgain then answers 0.
    // Otherwise the page of the last search is remembered, which decides how Find Again behaves.
    if (!options->useFindCharFormat && !options->useFindParaFormat && !state->findText[0])
        state->lastSearchKind = kNoSearch;
    else
        state->lastSearchKind = options->fromReplacePage ? kSearchFromReplacePage : kSearchFromFindPage;
    // The searches may have moved the cursor, so the view's formats and scroll position are
    // brought up to date.
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    ScrollViewCursorIntoView(view, 0);
    return 1;
}

LRESULT ReplacePage::OnFieldsWritten() {
    ShowDirectionLabel();
    // Set before the page is filled, so a page that is created again starts in the find text.
    focusedText = kFindTextControl;
    HWND page = PageWindow();
    const int bits = ShowFormatDescription(page, kReplacementDescription, view->document, options->replaceCharFormat,
                                           options->replaceParaFormat, options->replaceParaDetails, nullptr);
    options->useReplaceCharFormat = (bits & kDescribedChar) != 0;
    options->useReplaceParaFormat = (bits & kDescribedPara) != 0;
    ShowFindFormats();
    // Find Again opens the dialog this way when the last search came from the Replace page: the
    // next hit is looked for at once and Replace is ready for it. A miss shows no message here,
    // unlike RunSearch.
    if (options->searchOnOpen && options->fromReplacePage && HasText(options->findText)) {
        const int found = SearchText(options, options->findText);
        options->found = found;
        if (found) {
            UpdateReplaceButton();
            options->fromReplacePage = 1;
        }
    }
    FocusControl(focusedText);
    return 1;
}

void ReplacePage::OnShown() {
    ApplyDialogWidth(dialog, 0);
    // A search on the Find page may have changed the shared result while this page was hidden.
    UpdateReplaceButton();
    FocusControl(focusedText);
}

void ReplacePage::UpdateReplaceButton() {
    FieldRecord* replace = Record(kReplaceButtonRecord);
    const bool disabled = (replace->flags & kFieldDisabled) != 0;
    HWND page = PageWindow();
    // Acts only when the result and the button disagree, so repeated hits do not rewrite the
    // label. With a hit the Enter key replaces, without one it finds.
    if (options->found && disabled) {
        replace->flags = static_cast<uint16_t>((replace->flags & ~kFieldDisabled) | kFieldRefresh);
        if (page) SetItemResString(page, kFindButton, kTextFindNextOnReplacePage);
        RefreshFields();
        SetDefaultButton(kReplaceButton);
    } else if (!options->found && !disabled) {
        replace->flags |= kFieldDisabled | kFieldRefresh;
        if (page) SetItemResString(page, kFindButton, kTextFindButton);
        RefreshFields();
        SetDefaultButton(kFindButton);
    }
}

int ReplacePage::Find() {
    CopyToOptions();
    if (RequestIsEmpty()) return 0;
    const int found = RunSearch();
    ClearFromStart();
    UpdateReplaceButton();
    return AfterSearch(found, 1);
}

// Replaces the current hit, if there is one, and looks for the next. Without a hit the first call
// only searches, so the user sees what would be replaced before anything changes.
int ReplacePage::Replace() {
    CopyToOptions();
    FieldRecord* replacementRecord = Record(kReplacementRecord);
    if (HWND page = PageWindow()) ReadField(page, replacementRecord, 0);
    const bool backwards = options->backwards != 0;
    bool stepOver = false;
    if (options->found) {
        TextPosition hitStart, hitEnd;
        GetSelectionRange(view, &hitStart, &hitEnd);
        const TextPosition& cursor = view->cursor.position;
        if (!backwards)
            stepOver = cursor.offset == 0 && cursor.paragraph &&
                       ((cursor.paragraph->flags & kParaTable) || !cursor.paragraph->next);
        // A replacement that fails ends the call with 0 and no further search.
        if (!ReplaceOne(view->currentFlow, view, replacementRecord->text, options)) return 0;
        if (backwards) {
            char replacement[kSearchTextSize];
            ConvertSearchText(replacement, replacementRecord->text, 1);
            // A backward search has to go on from before the new text, or it could find a match
            // inside the replacement itself. The start was saved before the replacement, and the
            // text is converted from its typed form first.
            ReturnToReplacementStart(view, &hitStart, replacement);
        }
    }
    if (RequestIsEmpty()) return 0;
    TextPosition& cursor = view->cursor.position;
    if (stepOver) {
        const Paragraph* p = cursor.paragraph;
        // Moves the cursor one past the paragraph's length for the search: with length 5, offset 5
        // becomes 6. This happens only before a table paragraph or the last one; otherwise
        // stepOver is cleared so that nothing is undone later.
        if (cursor.offset == p->length && p->next && ((p->next->flags & kParaTable) || !p->next->next))
            ++cursor.offset;
        else
            stepOver = false;
    }
    const int found = RunSearch();
    // Without a hit the cursor is still at the temporary offset, so 6 goes back to 5. A hit has
    // placed the cursor itself.
    if (!found && stepOver) --view->cursor.position.offset;
    UpdateReplaceButton();
    return AfterSearch(found, 1);
}

void ReplacePage::OnReplace() { OpenStepBar(Replace(), 0); }

void ReplacePage::OnReplaceAll() {
    CopyToOptions();
    if (RequestIsEmpty()) return;
    FieldRecord* replacement = Record(kReplacementRecord);
    if (HWND page = PageWindow()) ReadField(page, replacement, 0);
    const int count = ReplaceAll(FindText(), replacement->text, options);
    // The count goes into the translated text only when it takes exactly one number.
    char format[kDescriptionSize] = "";
    char message[kDescriptionSize] = "";
    LoadResString(TheProgramFacts()->instance, kTextReplacedCount, format, sizeof format);
    // A translated text that does not take one whole number is not used as a format; the message
    // is then the bare number, such as "3".
    if (FormatTakesArguments(format, "d"))
        FormatText(message, sizeof message, format, count);
    else
        FormatText(message, sizeof message, "%d", count);
    // The message box call takes a number here, so the address of the finished text is passed in
    // place of a text's number.
    ShowMessageBox(PageWindow(), reinterpret_cast<uintptr_t>(message), kTextMessageCaption, kInformationIcon);
    // The earlier hit may have been replaced by now, so it no longer counts.
    options->found = 0;
    dialog->Close();
}

// Clicking a button or opening a menu moves the focus away. The text focused last is therefore
// remembered here, and the format and special menus act on it.
void ReplacePage::OnFindTextFocused() { focusedText = kFindTextControl; }
void ReplacePage::OnReplacementFocused() { focusedText = kReplacementControl; }
const MessageMap* ReplacePage::GetMessageMap() {
    // Entries here add to the base map, which keeps handling changes of the find text. One entry
    // covers the neighbouring boxes 24 and 25, all flows and from start.
    static const MessageMapEntry entries[] = {
        MapEntry<7>(kFieldsWritten, 0, 0, 0, &ReplacePage::OnFieldsWritten),
        MapEntry<1>(kPageActivated, 0, 0, 0, &ReplacePage::OnShown),
        MapEntry<1>(WM_COMMAND, kReplaceButton, kReplaceButton, kNotifyClicked, &ReplacePage::OnReplace),
        MapEntry<1>(WM_COMMAND, kReplaceAllButton, kReplaceAllButton, kNotifyClicked, &ReplacePage::OnReplaceAll),
        MapEntry<1>(WM_COMMAND, kFindTextControl, kFindTextControl, kNotifyFocusGained,
                    &ReplacePage::OnFindTextFocused),
        MapEntry<1>(WM_COMMAND, kReplacementControl, kReplacementControl, kNotifyFocusGained,
                    &ReplacePage::OnReplacementFocused),
        MapEntry<1>(WM_COMMAND, kReplaceDirection, kReplaceDirection, kNotifyClicked, &ReplacePage::OnDirection),
        MapEntry<1>(WM_COMMAND, kReplaceAllFlows, kReplaceFromStart, kNotifyClicked, &ReplacePage::OnChanged),
        MapEntry<1>(WM_COMMAND, kReplaceClearFormats, kReplaceClearFormats, kNotifyClicked,
                    &ReplacePage::OnClearFormats),
        MapEntry<17>(WM_COMMAND, 9540, 9543, 0, &ReplacePage::OnFormatCommand),
        MapEntry<17>(WM_COMMAND, 9550, 9556, 0, &ReplacePage::OnSpecialCommand),
        MapEnd(),
    };
    static const MessageMap map = {FindPageBase::GetMessageMap(), entries};
    return &map;
}

// --- the dialog ---

FindReplaceDialog::FindReplaceDialog(DocumentView* v, int replacePageFirst, int searchOnOpen, int expandedForm)
    : view(v), options(), expanded(expandedForm), dialogWindow(nullptr) {
    FindState* state = TheFindState();
    options.view = v;
    // The options point into the find state instead of copying the formats, so format changes are
    // remembered at once. The plain settings below are copied and written back after the dialog
    // has run.
    options.findCharFormat = &state->findCharFormat;
    options.findParaFormat = &state->findParaFormat;
    options.replaceCharFormat = &state->replaceCharFormat;
    options.replaceParaFormat = &state->replaceParaFormat;
    options.fromReplacePage = replacePageFirst;
    options.searchOnOpen = searchOnOpen;
    options.findParaDetails = state->findParaDetails;
    options.replaceParaDetails = state->replaceParaDetails;
    options.backwards = state->backwards;
    options.allFlows = state->allFlows;
    options.ignoreCase = state->ignoreCase;
    options.wholeWords = state->wholeWords;
    // With no search remembered, the formats are brought to their unset form, so the dialog does
    // not begin with leftovers of an earlier one.
    if (state->lastSearchKind == kNoSearch) {
        InitCharFormatUnset(&state->findCharFormat);
        InitCharFormatUnset(&state->replaceCharFormat);
        InitParaFormatChange(&state->findParaFormat);
        InitParaFormatChange(&state->replaceParaFormat);
    }
    for (FindPageBase* page : {static_cast<FindPageBase*>(&findPage), static_cast<FindPageBase*>(&replacePage)}) {
        page->dialog = this;
        page->options = &options;
    }
    findPage.otherPage = &replacePage;
    replacePage.otherPage = &findPage;
    replacePage.view = v;
}

FindReplaceDialog::~FindReplaceDialog() = default;

int FindReplaceDialog::Create() {
    // The sheet starts with the width of the page that will open first; ApplyDialogWidth fits it
    // again when another page is shown.
    const int32_t width = FittingWidth((options.fromReplacePage ? kReplaceWidths : kFindWidths)[expanded ? 1 : 0]);
    if (!Init(TheProgramFacts()->instance, kTextFindReplaceCaption, 1, width, kPageHeight)) return 0;
    FindState* state = TheFindState();
    view->findFlow = view->currentFlow;
    // A remembered search belongs to one document and is dropped when the dialog opens on another.
    if (view->document != state->document) {
        ResetFindState();
        state->document = view->document;
    }
    // The first replacement after the dialog opens starts an undo step of its own.
    CloseUndoRecord(view->document);
    // The order gives the pages their numbers, Find 0 and Replace 1. ApplyDialogWidth and callers
    // of RunFindReplaceDialog rely on them.
    return AddPage(&findPage, TheProgramFacts()->instance, kDialogFindPage, 0) &&
           AddPage(&replacePage, TheProgramFacts()->instance, kDialogReplacePage, 0);
}

void FindReplaceDialog::Close() {
    // Does nothing while no sheet window exists; otherwise it ends the modal loop with result 0.
    if (data.sheetWindow) EndFieldDialog(data.sheetWindow, 0);
}

int ApplyDialogWidth(FindReplaceDialog* dialog, int toggle) {
    // With toggle 1 the form is switched, as by the More button. With 0 the present form is
    // applied again, which a page change needs because the two pages have different widths.
    const int expanded = toggle ? !dialog->expanded : dialog->expanded;
    dialog->expanded = expanded;
    TabDialogData& data = dialog->data;
    const int32_t* widths = data.currentPage == 1 ? kReplaceWidths : kFindWidths;
    if (HWND page = data.currentPageWindow)
        SetItemResString(page, kMoreButton, expanded ? kTextFindLess : kTextFindMore);
    ClearCaptionOk(data.sheetWindow);
    dialog->dialogWindow = data.sheetWindow;
    data.pageWidth = FittingWidth(widths[expanded ? 1 : 0]);
    if (data.sheetWindow) LayoutTabbedDialog(&data, 1, 0);
    return expanded;
}

void RunFindReplaceDialog(DocumentView* view, int page, int searchOnOpen) {
    OptionValues* settings = TheOptionValues();
    // The setting is stored the other way round: a nonzero findFlag means the compact form. It is
    // turned again when saved below.
    FindReplaceDialog dialog(view, page, searchOnOpen, !settings->findFlag);
    dialog.SetWaitCursorFlags(kWaitBeforePrepare);
    // Owned by the main frame, so that it is placed on the screen rather than in the view.
    HWND frame = TheProgramFacts()->frameWindow;
    // When the dialog cannot be created, neither the settings nor the find state are written.
    if (!CreateWithOwner(&dialog, frame ? frame : view->window)) return;
    dialog.SetActivePage(page);
    dialog.DoModal();
    settings->findFlag = !dialog.expanded;
    // Must come before the lines below, since it brings the record values into the options that
    // they copy. End follows last, after the records have been read.
    dialog.replacePage.ControlsToData();
    FindState* state = TheFindState();
    state->backwards = static_cast<uint8_t>(dialog.options.backwards != 0);
    state->allFlows = static_cast<uint8_t>(dialog.options.allFlows != 0);
    state->ignoreCase = static_cast<uint8_t>(dialog.options.ignoreCase != 0);
    state->wholeWords = static_cast<uint8_t>(dialog.options.wholeWords != 0);
    dialog.End();
    // The frame owned the dialog; the typing goes on in the view.
    if (view->window) SetFocus(view->window);
}

int FindReplaceCommand(DocumentView* view, int parameter) {
    RunFindReplaceDialog(view, parameter, 0);
    return 1;
}

int FindAgainCommand(DocumentView* view) {
    FindState* state = TheFindState();
    // There are three cases: with nothing remembered the dialog opens on the Find page, after a
    // search from the Replace page it opens there and searches at once, and after a search from
    // the Find page the search runs here without the dialog.
    if (state->lastSearchKind == kNoSearch) {
        RunFindReplaceDialog(view, 0, 0);
        return 1;
    }
    if (state->lastSearchKind == kSearchFromReplacePage) {
        RunFindReplaceDialog(view, 1, 1);
        RequestCharFormatSync(view);
        RequestParaFormatSync(view);
        return 1;
    }
    view->findFlow = view->currentFlow;
    // Starting from zero leaves fromFlowStart off, so the repeated search goes on from the cursor
    // rather than from the start of the flow.
    FindOptions options = {};
    options.view = view;
    options.findCharFormat = &state->findCharFormat;
    options.useFindCharFormat = state->useFindCharFormat;
    options.findParaFormat = &state->findParaFormat;
    options.useFindParaFormat = state->useFindParaFormat;
    options.findParaDetails = state->findParaDetails;
    options.ignoreCase = state->ignoreCase;
    options.wholeWords = state->wholeWords;
    options.backwards = state->backwards;
    options.allFlows = state->allFlows;
    if (SearchText(&options, state->findText))
        DestroyCaret();
    else
        ShowMessageBox(view->window, kTextNotFound, kTextFindCaption, kInformationIcon);
    return 1;
}

int CanFindAgain() { return TheFindState()->lastSearchKind != kNoSearch; }

int IsLettersAndDigits(const char* text) {
    // The bytes are read as unsigned, so a character such as 0xE9 is looked up as 233 and not as a
    // negative number. An empty text answers 1.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (!WideCharIsType(*c, C1_ALPHA | C1_DIGIT)) return 0;
    }
    return 1;
}

void FocusTextAtEnd(HWND dialog, int control) {
    FocusItem(dialog, control);
    // Both ends of the selection are put at 65535, past the end of the text, so nothing is
    // selected and typing goes on after the last character.
    SendItemMessage(dialog, control, kEditSetSelection, 0, MAKELPARAM(0xFFFF, 0xFFFF));
}
