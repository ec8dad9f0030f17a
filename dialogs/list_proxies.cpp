/*
 * Gives list boxes and combo boxes one set of item operations that works on either a live control
 * or a field record. Nearly every operation asks Bind() first: when it fails, the request goes to
 * the control as a message from the table given to the constructor; when it succeeds, the field
 * record is read or changed instead. Edits go into items, an array of private string copies built
 * on first need from the record's own list. PublishItems then points the record at that array, and
 * FlagForRefresh follows.
 */
#include "base/memory/allocator.h"
#include "base/objects/ptr_array.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/control_proxy.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "wince/api/user.h"

namespace {

constexpr uint16_t kOptionInsertionOrder = 0x08;
// Checked by SetText only after binding, so an unbound combo box still receives WM_SETTEXT.
constexpr uint16_t kOptionTextFixed = 0x04;  // combo boxes: the text is not the proxy's to set
constexpr int32_t kItemsGrowStep = 5;

const ListProxyMessages kListMessages = {LBM_RESET,      LBM_GETSELECTION, LBM_SELECTITEM, LBM_GETCOUNT,
                                         LBM_FINDPREFIX, LBM_FINDEXACT,    LBM_GETTEXTLEN, LBM_GETTEXT,
                                         LBM_ADDITEM,    LBM_INSERTITEM,   LBM_DELETEITEM, LBM_SELECTPREFIX};
const ListProxyMessages kComboMessages = {CBM_RESET,      CBM_GETSELECTION, CBM_SELECTITEM,     CBM_GETCOUNT,
                                          CBM_FINDPREFIX, CBM_FINDEXACT,    CBM_GETITEMTEXTLEN, CBM_GETITEMTEXT,
                                          CBM_ADDITEM,    CBM_INSERTITEM,   CBM_DELETEITEM,     CBM_SELECTPREFIX};

// Needs size of at least 1, since the last byte is always overwritten with the terminator: size 4
// turns "abcdef" into "abc".
void CopyCut(char* buffer, const char* text, int size) {
    StrCopyN(buffer, text, static_cast<size_t>(size));
    buffer[size - 1] = 0;
}

}  // namespace

ItemListProxy::ItemListProxy(const ListProxyMessages& m) : messages(m) {}

// The record's list may still point into this array after PublishItems, so that list is good only
// as long as the proxy lives.
ItemListProxy::~ItemListProxy() { DestroyPtrArray(items); }

int ItemListProxy::BuildItems() {
    if (items) return 1;
    // The option is read only here, when the array is created; a later change of it does not alter
    // the flags of an existing array.
    const uint32_t flags =
        (field->options & kOptionInsertionOrder) ? kPtrArrayUnsorted | kPtrArrayDuplicates : kPtrArrayDuplicates;
    items = CreatePtrArray(flags, kItemsGrowStep, nullptr, nullptr, nullptr, nullptr);
    if (!items) return 0;
    for (int32_t i = 0; i < field->count; i++) {
        char* copy = StrDup(FieldListText(field, i));
        // The array owns the copy only if the insertion succeeds; an entry that fails is left out
        // and the build still counts as done.
        if (copy && !InsertPtrArrayItem(items, copy, i)) MemFree(copy);
    }
    return 1;
}

// The engine shows the proxy's list from now on.
void ItemListProxy::PublishItems() {
    // Must run after each change to items, because the record borrows the array's own block
    // instead of copying it. The zero mask makes GetItemText read the list as plain string
    // pointers. Without an array, the record gets a null list and count 0.
    int32_t count = 0;
    void** block = items ? GetPtrArrayItems(items, &count) : nullptr;
    field->count = static_cast<uint16_t>(count);
    field->list = block;
    field->mask = 0;
}

// Looks through the whole list once, beginning after start and wrapping round, so start itself is
// tried last. With 4 items, start 2 visits 3, 0, 1, 2, and start -1 visits 0 to 3.
int32_t ItemListProxy::Search(int32_t start, const char* text, bool prefix) {
    if (!BuildItems()) return -1;
    const int32_t count = GetPtrArrayCount(items);
    const auto length = static_cast<size_t>(StrLen(text));
    for (int32_t step = 1; step <= count; step++) {
        // The added count keeps the index from going negative: start -3 with 4 items gives -2 at
        // step 1, which becomes 2. An empty list never gets here, so there is no division by zero.
        const int32_t i = ((start + step) % count + count) % count;
        const auto* item = static_cast<const char*>(GetPtrArrayItem(items, i));
        if (!item) continue;
        if (prefix ? StrCmpLowerCaseN(item, text, length) == 0 : StrCmpNoCase(item, text) == 0) return i;
    }
    return -1;
}

void ItemListProxy::ResetContent() {
    if (!Bind()) {
        SendToItem(messages.reset, 0, 0);
        return;
    }
    DestroyPtrArray(items);
    items = nullptr;
    // The record may still point into the destroyed array, so its list is cleared too; a later
    // BuildItems then starts from nothing.
    field->count = 0;
    field->list = nullptr;
    FlagForRefresh();
}

int32_t ItemListProxy::GetCurSel() {
    if (!Bind()) return static_cast<int32_t>(SendToItem(messages.getSelection, 0, 0));
    if (!items && field->count == 0) return -1;
    // Read back as unsigned so that large indexes survive the 16-bit field: 40000 is stored as
    // -25536 and returned as 40000.
    return static_cast<uint16_t>(field->value);
}

void ItemListProxy::SetCurSel(int32_t index) {
    if (!Bind()) {
        SendToItem(messages.setSelection, static_cast<WPARAM>(index), 0);
        return;
    }
    field->value = static_cast<int16_t>(index);
    if (field->text) field->text[0] = 0;
    FlagForRefresh();
}

int32_t ItemListProxy::GetCount() {
    if (!Bind()) return static_cast<int32_t>(SendToItem(messages.count, 0, 0));
    return BuildItems() ? GetPtrArrayCount(items) : 0;
}

int32_t ItemListProxy::FindPrefix(int32_t start, const char* text) {
    if (!Bind())
        return static_cast<int32_t>(
            SendToItem(messages.findPrefix, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    return Search(start, text, true);
}

int32_t ItemListProxy::FindString(int32_t start, const char* text) {
    if (!Bind())
        return static_cast<int32_t>(
            SendToItem(messages.findString, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    return Search(start, text, false);
}

// Returns the text length or -1, but treats a short buffer in two ways. For "Folder" and size 4,
// the control path returns -1 with an empty buffer, while the record path stores "Fol" and returns
// the full 6.
int32_t ItemListProxy::GetItemText(int32_t index, char* buffer, int size) {
    if (size <= 0) return -1;
    buffer[0] = 0;
    if (!Bind()) {
        const auto length = static_cast<int32_t>(SendToItem(messages.textLength, static_cast<WPARAM>(index), 0));
        if (length < 0 || size < length + 1) return -1;
        ListTextBuffer request = {buffer, static_cast<uint32_t>(size)};
        SendToItem(messages.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&request));
        return StrLen(buffer);
    }
    if (!field->list || index < 0 || index >= field->count) return -1;
    const char* text = field->mask ? FieldListText(field, index) : static_cast<char* const*>(field->list)[index];
    if (!text) return -1;
    CopyCut(buffer, text, size);
    return StrLen(text);
}

int32_t ItemListProxy::GetSelectionText(char* buffer, int size) { return GetItemText(GetCurSel(), buffer, size); }

void ItemListProxy::AddString(const char* text) {
    if (!Bind()) {
        SendToItem(messages.add, 0, reinterpret_cast<LPARAM>(text));
        return;
    }
    InsertIntoItems(text, -1);
}

void ItemListProxy::InsertString(const char* text, int32_t index) {
    if (!Bind()) {
        SendToItem(messages.insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return;
    }
    InsertIntoItems(text, index);
}

void ItemListProxy::InsertIntoItems(const char* text, int32_t index) {
    if (!BuildItems()) return;
    char* copy = StrDup(text);
    if (!copy) return;
    int32_t at = -1;
    const int32_t count = GetPtrArrayCount(items);
    // The index counts only in insertion order and for an existing position; otherwise, as with -1
    // or an index equal to count, AddPtrArrayItem chooses the place.
    const int inserted = index >= 0 && index < count && (field->options & kOptionInsertionOrder)
                             ? InsertPtrArrayItem(items, copy, index)
                             : AddPtrArrayItem(items, copy, &at);
    if (!inserted) MemFree(copy);
    PublishItems();
    FlagForRefresh();
}

void ItemListProxy::DeleteString(int32_t index) {
    if (!Bind()) {
        SendToItem(messages.remove, static_cast<WPARAM>(index), 0);
        return;
    }
    if (items) {
        DeletePtrArrayItem(items, index);
        // An emptied array is dropped before publishing, so the record gets a null list and not a
        // pointer to a freed block.
        if (GetPtrArrayCount(items) == 0) {
            DestroyPtrArray(items);
            items = nullptr;
        }
        PublishItems();
    }
    FlagForRefresh();
}

int32_t ItemListProxy::SelectString(int32_t start, const char* text) {
    if (!Bind())
        return static_cast<int32_t>(
            SendToItem(messages.selectString, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    // Without a match the present selection stays as it is.
    const int32_t index = FindPrefix(start, text);
    if (index >= 0) SetCurSel(index);
    return index;
}

// Call it before anything builds the array, whose ordering flags are fixed at creation. Unbound,
// it does nothing.
void ItemListProxy::SetSorted(int sorted) {
    if (!Bind()) return;
    if (sorted)
        field->options &= ~kOptionInsertionOrder;
    else
        field->options |= kOptionInsertionOrder;
}

ListProxy::ListProxy() : ItemListProxy(kListMessages) {}

// No selection in the control counts as undefined; the record is not consulted.
int ListProxy::IsControlUndefined() { return SendToItem(LBM_GETSELECTION, 0, 0) < 0; }

ComboProxy::ComboProxy() : ItemListProxy(kComboMessages) {}

ComboProxy::~ComboProxy() { MemFree(textBuffer); }

void ComboProxy::ResetContent() {
    if (!Bind()) {
        SendToItem(CBM_RESET, 0, 0);
        return;
    }
    // Unlike the base version, this empties the array but keeps it, along with its ordering flags,
    // for the next insertion.
    if (items) ClearPtrArray(items);
    PublishItems();
    FlagForRefresh();
}

int ComboProxy::IsControlUndefined() { return SendToItem(WM_GETTEXTLENGTH, 0, 0) == 0; }

int32_t ComboProxy::GetText(char* buffer, int size) {
    if (!Bind())
        return static_cast<int32_t>(
            SendToItem(WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
    if (size <= 0) return -1;
    buffer[0] = 0;
    if (!field->text) return -1;
    CopyCut(buffer, field->text, size);
    // Gives the length after cutting, unlike GetItemText on a record.
    return StrLen(buffer);
}

void ComboProxy::SetText(const char* text) {
    if (!Bind()) {
        SendToItem(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return;
    }
    if (field->options & kOptionTextFixed) return;
    const int length = StrLen(text);
    // Empty text also takes back the selected index.
    if (length == 0) field->value = kFieldNone;
    // Here decimals is the capacity of the record's text, terminator included: with 10, nine
    // characters are copied in place and ten go through TakeTextIntoBlock.
    if (field->text && length < field->decimals)
        StrCopyN(field->text, text, static_cast<size_t>(length) + 1);
    else if (!TakeTextIntoBlock(text, &textBuffer))
        return;
    FlagForRefresh();
}

void ComboProxy::PassToList(void* pointer) { SendToItem(CBM_GETLISTRECT, 0, reinterpret_cast<LPARAM>(pointer)); }

void ComboProxy::SetDropRect(const RECT* rectangle) {
    SendToItem(CBM_SETLISTSIZE, 0, reinterpret_cast<LPARAM>(rectangle));
}
