/*
 * Runs the two sort dialogs on one shared base, which holds the key lists, the directions and the
 * header and case boxes, while each derived class supplies the column names. DataToControls loads
 * the settings into chosen and the proxies, and FillLists then fills the lists from chosen.
 * Changes made by the user come in through the message map and refresh chosen, the lists or what
 * is enabled. ControlsToData writes the keys and options back through the caller's pointers. A
 * null separator marks the table sort, which has no separator controls.
 */
#include "tables/dialogs/sort_dialogs.h"

#include <cstring>
#include <string>

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/interface/sort_keys.h"
#include "tables/interface/text_separators.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

// The ids must be consecutive because the message map catches all three lists as one range, 20 to
// 22.
constexpr int kKeyListIds[kSortKeyCount] = {20, 21, 22};
// Each id is the first of a pair of direction buttons: key 0 has 23 and 24, key 1 has 25 and 26,
// key 2 has 27 and 28.
constexpr int kDirectionIds[kSortKeyCount] = {23, 25, 27};
constexpr int kHeaderId = 30, kCaseId = 31;
constexpr int kSeparatorId = 35, kOtherId = 38;
constexpr int kOkCode = 0;
constexpr int kDirectionAscending = 1, kDirectionDescending = 2;
// Counted from 1 so that choice c stands at the button kSeparatorId + c - 1: space 35, tab 36,
// other 37.
enum SortSeparatorChoice { kSortBySpace = 1, kSortByTab, kSortByOther };
// List entries are cut to this many characters.
constexpr size_t kMaxEntryText = 79;
// The other separator is cut to this many characters while the dialog runs.
constexpr int kLiveSeparatorLength = 9;

class SortDialog : public DialogObject {
public:
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &SortDialog::OnOk),
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &SortDialog::OnFieldsWritten),
            MapEntry<7>(WM_COMMAND, kKeyListIds[0], kKeyListIds[2], kComboSelectionChanged, &SortDialog::OnKeyChanged),
            MapEntry<7>(WM_COMMAND, kHeaderId, kHeaderId, kNotifyClicked, &SortDialog::OnFieldsWritten),
            MapEntry<7>(WM_COMMAND, kSeparatorId, kSeparatorId + 2, kNotifyClicked, &SortDialog::OnSeparator),
            MapEntry<7>(WM_COMMAND, kOtherId, kOtherId, kEditChanged, &SortDialog::OnSeparator),
            MapEntry<7>(WM_COMMAND, kOtherId, kOtherId, kNotifyFocusGained, &SortDialog::OnOtherFocus),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&directionProxies[0], &directionProxies[1], &directionProxies[2], &headerProxy,
                                         &caseProxy,           &separatorProxy,      &otherProxy};
        static const int32_t ids[] = {kDirectionIds[0], kDirectionIds[1], kDirectionIds[2], kHeaderId,
                                      kCaseId,          kSeparatorId,     kOtherId};
        // The separator proxies come last in both arrays so that the table sort can stop after
        // five. Both arrays must keep the same order.
        return AnswerProxySelector(this, selector, proxies, ids, separator ? 7 : 5);
    }
    int DataToControls() override {
        for (int k = 0; k < kSortKeyCount; ++k) {
            // chosen holds list positions, where 0 is the "none" entry, so column 2 becomes
            // position 3. The lists themselves are filled later, by FillLists.
            chosen[k] = settings->keys[k].column + 1;
            directionProxies[k].SetFieldValue(settings->keys[k].direction == kDescending ? kDirectionDescending
                                                                                         : kDirectionAscending);
        }
        headerProxy.SetCheck(*header ? 1 : 0);
        // The box is the opposite of ignoreCase: it is checked when case counts, and
        // ControlsToData turns it round again.
        caseProxy.SetCheck(settings->ignoreCase ? 0 : 1);
        if (separator) {
            // Only an exact single space or tab selects its own button; anything else, even an
            // empty separator, is shown as other. For space and tab the edit field gets a
            // semicolon as a proposal.
            const int choice = !strcmp(separator, " ")    ? kSortBySpace
                               : !strcmp(separator, "\t") ? kSortByTab
                                                          : kSortByOther;
            separatorProxy.SetFieldValue(choice);
            otherProxy.SetText(choice == kSortByOther ? separator : ";");
        }
        return 1;
    }
    int ControlsToData() override {
        for (int k = 0; k < kSortKeyCount; ++k) {
            settings->keys[k].column = chosen[k] > 0 ? chosen[k] - 1 : kNoSortColumn;
            settings->keys[k].direction =
                directionProxies[k].GetFieldValue() == kDirectionDescending ? kDescending : kAscending;
        }
        settings->ignoreCase = caseProxy.GetCheck() ? 0 : 1;
        *header = headerProxy.GetCheck() ? 1 : 0;
        return 1;
    }

    // The name of column j in the key lists.
    virtual std::string ColumnName(int32_t column, bool withHeader) = 0;
    // The fields counted again for a new separator (paragraphs only).
    virtual void Recount(const char*) {}

    bool HeaderChecked() { return SendItemMessage(window, kHeaderId, BTM_GETCHECK, 0, 0) != 0; }
    // A negative answer or a position beyond the last column counts as "none". The position equal
    // to columns is still valid, because "none" takes position 0.
    int32_t ListChoice(int k) {
        const auto index = static_cast<int32_t>(SendItemMessage(window, kKeyListIds[k], CBM_GETSELECTION, 0, 0));
        return index < 0 || index > columns ? 0 : index;
    }
    // Each list: "none" first, then the columns; a key list is open only
    // when the key before it has a column, a direction only with its key.
    void FillLists() {
        char none[64];
        LoadResString(nullptr, kTextSortNoKey, none, sizeof none);
        const bool withHeader = HeaderChecked();
        for (int k = 0; k < kSortKeyCount; ++k) {
            const int id = kKeyListIds[k];
            SendItemMessage(window, id, CBM_RESET, 0, 0);
            SendItemMessage(window, id, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(none));
            for (int32_t j = 0; j < columns; ++j) {
                const std::string name = ColumnName(j, withHeader);
                SendItemMessage(window, id, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(name.c_str()));
            }
            // A key whose column is not there now falls back to "none": with 3 columns, position 5
            // becomes 0.
            if (chosen[k] > columns) chosen[k] = 0;
            SendItemMessage(window, id, CBM_SELECTITEM, static_cast<WPARAM>(chosen[k]), 0);
        }
        Enable();
    }
    void Enable() {
        for (int k = 0; k < kSortKeyCount; ++k) {
            const bool open = k == 0 || chosen[k - 1] > 0;
            // Clearing the choice here makes the closing cascade within one pass: no first key
            // closes the second, whose 0 then closes the third.
            if (!open) chosen[k] = 0;
            EnableItem(window, kKeyListIds[k], open);
            for (int d = 0; d < 2; ++d) EnableItem(window, kDirectionIds[k] + d, open && chosen[k] > 0);
        }
    }
    LRESULT OnFieldsWritten() {
        FillLists();
        return 0;
    }
    LRESULT OnKeyChanged() {
        for (int k = 0; k < kSortKeyCount; ++k) chosen[k] = ListChoice(k);
        Enable();
        return 0;
    }
    // The lists have no proxies, so their selections are copied to chosen here, from where
    // ControlsToData stores them.
    LRESULT OnOk() {
        for (int k = 0; k < kSortKeyCount; ++k) chosen[k] = ListChoice(k);
        return 1;
    }
    int32_t LiveSeparatorChoice() {
        for (int c = kSortBySpace; c <= kSortByOther; ++c)
            if (SendItemMessage(window, kSeparatorId + c - 1, BTM_GETCHECK, 0, 0)) return c;
        return kSortByOther;
    }
    // Rebuilds the key lists for the separator now on screen. The order matters: the caller's
    // buffer is written first because ColumnName reads it, then Recount sets columns, which
    // FillLists needs for the number of entries.
    LRESULT OnSeparator() {
        if (!separator) return 0;
        const int32_t choice = LiveSeparatorChoice();
        char text[kMaxSeparatorLength + 2] = "";
        if (choice == kSortByOther) {
            otherProxy.SendGetText(text, sizeof text);
            text[kLiveSeparatorLength] = 0;
        }
        // Needs a caller's buffer of at least kMaxSeparatorLength + 1 bytes; the next line ends
        // the string even when the copy fills it.
        StrCopyN(separator, choice == kSortBySpace ? " " : choice == kSortByTab ? "\t" : text, kMaxSeparatorLength + 1);
        separator[kMaxSeparatorLength] = 0;
        Recount(separator);
        FillLists();
        return 0;
    }
    // Going into the edit field selects the other button, 37, and then runs OnSeparator so that
    // the typed text takes effect at once.
    LRESULT OnOtherFocus() {
        if (!separator) return 0;
        CheckRadioInRange(window, kSeparatorId, kSeparatorId + 2, kSeparatorId + kSortByOther - 1);
        return OnSeparator();
    }

    CheckGroupProxy directionProxies[kSortKeyCount], headerProxy, caseProxy, separatorProxy;
    EditProxy otherProxy;
    DocumentView* view = nullptr;
    SortKeySettings* settings = nullptr;
    int* header = nullptr;
    char* separator = nullptr;  // the paragraph sort's
    int32_t columns = 0;
    int32_t chosen[kSortKeyCount] = {};
};

std::string Cut(std::string text) {
    if (text.size() > kMaxEntryText) text.resize(kMaxEntryText);
    return text;
}

std::string Numbered(int textId, int32_t column) {
    char format[64], name[96];
    LoadResString(nullptr, static_cast<uint32_t>(textId), format, sizeof format);
    FormatText(name, sizeof name, format, column + 1);
    return name;
}

class SortParagraphsDialog : public SortDialog {
public:
    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogSortParagraphs, 0); }
    // With the header option, walks the first selected paragraph from its start for each name, one
    // field per step. With ";" and "ab;cd", field 0 runs from 0 to 2 and the next begins at 3.
    // When the paragraph has fewer fields than the column asks for, the numbered name is used.
    std::string ColumnName(int32_t column, bool withHeader) override {
        if (withHeader) {
            TextPosition start{}, end{};
            GetSelectionRange(view, &start, &end);
            const Paragraph* first = start.paragraph;
            const auto length = static_cast<uint16_t>(strlen(separator));
            uint16_t from = 0;
            for (int32_t j = 0; first && j <= column; ++j) {
                // An empty separator makes the whole paragraph field 0.
                const auto to = static_cast<uint16_t>(
                    length ? FindSeparator(first, from, first->length, separator, 0, 1) : first->length);
                if (j == column) return Cut(PlainFieldText(first, from, to, kMaxEntryText));
                if (to >= first->length) break;
                from = static_cast<uint16_t>(to + length);
            }
        }
        return Numbered(separator[0] == ' ' ? kTextSortWordNumber : kTextSortColumnNumber, column);
    }
    void Recount(const char* now) override {
        int32_t rows = 0;
        CountRowsAndColumns(view, now, 0, &rows, &columns);
    }
};

class SortTableDialog : public SortDialog {
public:
    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogSortTable, 0); }
    // Tries the text of the first row's cell, then the numbered name when that cell is empty or
    // not a text cell. The letters are used when the header option is off or the first row has no
    // such cell.
    std::string ColumnName(int32_t column, bool withHeader) override {
        if (withHeader && table->rowCount > 0 && column < table->rows[0].cellCount) {
            const TableCell& cell = table->rows[0].firstCell[column];
            const Paragraph* first =
                (cell.flags & kCellKindMask) == kCellText && cell.flow ? cell.flow->firstParagraph : nullptr;
            const std::string text = first ? PlainFieldText(first, 0, first->length, kMaxEntryText) : std::string();
            if (!text.empty()) return text;
            return Numbered(kTextSortColumnNumber, column);
        }
        char letters[kCellNameSize], format[64], name[96];
        ColumnLetters(column, letters);
        LoadResString(nullptr, kTextSortColumnLetters, format, sizeof format);
        FormatText(name, sizeof name, format, letters);
        return name;
    }
    const Table* table = nullptr;
};

// The pointers must be in place before the dialog is created, since loading the controls reads
// them. Returns 0 when the window cannot be created.
int Run(SortDialog* dialog, DocumentView* view, int32_t columns, SortKeySettings* settings, int* header) {
    dialog->view = view;
    dialog->columns = columns;
    dialog->settings = settings;
    dialog->header = header;
    int confirmed = 0;
    if (CreateWithOwner(dialog, view->window)) {
        confirmed = dialog->DoModal();
        dialog->End();
    }
    return confirmed;
}

}  // namespace

int RunSortParagraphsDialog(DocumentView* view, SortKeySettings* settings, int* header, char* separator) {
    SortParagraphsDialog dialog;
    dialog.separator = separator;
    int32_t rows = 0, columns = 0;
    CountRowsAndColumns(view, separator, 0, &rows, &columns);
    return Run(&dialog, view, columns, settings, header);
}

int RunSortTableDialog(DocumentView* view, int32_t columns, SortKeySettings* settings, int* header,
                       const Table* table) {
    SortTableDialog dialog;
    dialog.table = table;
    return Run(&dialog, view, columns, settings, header);
}
