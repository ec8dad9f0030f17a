/*
 * Gives a dialog's controls objects that read and change them by one of two routes. When Bind
 * finds a record in the owner's field table, most setters edit the record and FlagForRefresh has
 * the dialog write it out; otherwise the call becomes an item message or does nothing. Selection
 * calls and the base SetText go to the item in both cases. BeginUpdate and EndUpdate bracket a run
 * of changes so that they share one refresh.
 */
#include "dialogs/control_proxy.h"

#include "base/memory/allocator.h"
#include "base/objects/ref_string.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_tables.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kItemVisibleStyle = 0x10000000;
constexpr uint16_t kHiddenAndDisabled = kFieldHidden | kFieldDisabled;
constexpr uint16_t kUndefinedBits = kFieldUndefined | kFieldUndefinedAllowed;
constexpr uint16_t kOptionDisplayScale = 0x10;
constexpr uint16_t kOptionDisplayScaleOn = 0x04;
constexpr int kResTextSize = 256;
constexpr int kMeasurementDecimals = 2;

}  // namespace

// Serves three requests told apart by *selector: give the proxies their ids and owner, report how
// many there are, or fetch one by index. The first two answer by writing count into *selector and
// returning null; an index outside 0 to count - 1 also gives null but leaves *selector alone.
ControlProxy* AnswerProxySelector(WindowObject* owner, int32_t* selector, ControlProxy* const* proxies,
                                  const int32_t* ids, int32_t count) {
    if (*selector == kProxyBindAll) {
        for (int32_t i = 0; i < count; i++) {
            proxies[i]->controlId = ids[i];
            AssignObjectSerial(proxies[i], owner);
        }
        *selector = count;
        return nullptr;
    }
    if (*selector == kProxyCount) {
        *selector = count;
        return nullptr;
    }
    return *selector >= 0 && *selector < count ? proxies[*selector] : nullptr;
}

ControlProxy::ControlProxy() : controlId(0), field(nullptr), keepRawState(0), autoRefresh(1), refreshPending(0) {}

ControlProxy::~ControlProxy() = default;

int ControlProxy::IsControlUndefined() { return 0; }

WindowObject* ControlProxy::Owner() const { return static_cast<WindowObject*>(owner); }

HWND ControlProxy::OwnerWindow() const { return owner ? Owner()->window : nullptr; }

FieldRecord* ControlProxy::Bind() {
    // A record once found is reused without another lookup. A lookup that fails leaves field null
    // and is tried again on the next call, so a proxy used too early can still bind later.
    if (field || !owner || Owner()->mode != 1) return field;
    // Only dialog objects bind field tables (mode 1).
    auto* dialog = static_cast<DialogObject*>(Owner());
    field = FindFieldRecord(dialog->fieldTable, dialog->fieldCount, controlId);
    return field;
}

LRESULT ControlProxy::SendToItem(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendItemMessage(OwnerWindow(), controlId, message, wParam, lParam);
}

// Callers must have bound the proxy first: neither field nor owner is tested here.
void ControlProxy::FlagForRefresh() {
    field->flags |= kFieldRefresh;
    if (autoRefresh)
        static_cast<DialogObject*>(Owner())->RefreshFields();
    else
        refreshPending = 1;
}

// The pair does not nest: autoRefresh is a flag and not a count, so the first EndUpdate turns
// refreshing on again.
void ControlProxy::BeginUpdate() {
    autoRefresh = 0;
    if (OwnerWindow()) SendToItem(WM_SETREDRAW, 0, 0);
}

void ControlProxy::EndUpdate() {
    // The held-back refresh runs while redraw is still off, so the item does not paint the steps
    // in between.
    if (refreshPending && owner && Owner()->mode == 1) static_cast<DialogObject*>(Owner())->RefreshFields();
    refreshPending = 0;
    if (OwnerWindow()) SendToItem(WM_SETREDRAW, 1, 0);
    autoRefresh = 1;
}

void ControlProxy::Enable(int enable) {
    if (!Bind()) {
        EnableItem(OwnerWindow(), controlId, enable);
        return;
    }
    if (enable)
        field->flags &= ~kFieldDisabled;
    else
        field->flags |= kFieldDisabled;
    FlagForRefresh();
}

int ControlProxy::IsEnabled() {
    if (!Bind()) return IsItemEnabled(OwnerWindow(), controlId);
    return (field->flags & kFieldDisabled) == 0;
}

void ControlProxy::Hide(int hide) {
    if (!Bind()) {
        ShowItem(OwnerWindow(), controlId, !hide);
        return;
    }
    // The two bits move together, so showing a field also enables it, whatever its state was
    // before it was hidden.
    if (hide)
        field->flags |= kHiddenAndDisabled;
    else
        field->flags &= ~kHiddenAndDisabled;
    FlagForRefresh();
}

int ControlProxy::IsHidden() {
    if (!Bind()) return (GetItemStyle(OwnerWindow(), controlId) & kItemVisibleStyle) == 0;
    return (field->flags & kFieldHidden) != 0;
}

void ControlProxy::SetFieldFlags(uint32_t optionsAndFlags) {
    if (!Bind()) return;
    // The low half holds the options and the high half the flags: 0x00020010 stores options 0x10
    // and flags 2. GetFieldFlags packs them the same way.
    field->options = static_cast<uint16_t>(optionsAndFlags);
    field->flags = static_cast<uint16_t>(optionsAndFlags >> 16);
    FlagForRefresh();
}

uint32_t ControlProxy::GetFieldFlags() {
    if (!Bind()) return 0;
    return field->options | (static_cast<uint32_t>(field->flags) << 16);
}

void ControlProxy::SetUndefined(int undefined) {
    if (!Bind()) return;
    // The permission goes with the state: clearing both bits makes IsUndefined answer 0 for this
    // record without asking the control.
    if (undefined)
        field->flags |= kUndefinedBits;
    else
        field->flags &= ~kUndefinedBits;
    FlagForRefresh();
}

int ControlProxy::IsUndefined() {
    if (Bind() && !(field->flags & kFieldUndefinedAllowed)) return 0;
    HWND w = OwnerWindow();
    // While the window exists the control itself decides, and its answer is copied into the
    // record's flag. Without a window that flag is the answer, or 0 when there is no record.
    if (w && IsWindow(w)) {
        const int answer = IsControlUndefined();
        if (field) {
            if (answer)
                field->flags |= kFieldUndefined;
            else
                field->flags &= ~kFieldUndefined;
        }
        return answer;
    }
    return field ? (field->flags & kFieldUndefined) != 0 : 0;
}

int ControlProxy::Focus() { return FocusItem(OwnerWindow(), controlId); }

void ControlProxy::SetText(const char* text) {
    Bind();
    // The text goes straight to the item even when a record is bound. The method is not virtual,
    // so SetTextById ends here for the derived proxies too.
    SendToItem(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void ControlProxy::SetTextById(uint32_t stringId) {
    char text[kResTextSize];
    if (LoadResString(nullptr, stringId, text, sizeof text) > 0) SetText(text);
}

LRESULT ControlProxy::SendGetText(char* buffer, int size) {
    Bind();
    return SendToItem(WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
}

LRESULT ControlProxy::GetText(char* buffer, int size) {
    if (!Bind()) return SendToItem(WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
    if (size <= 0) return 0;
    // The size includes the terminator: size 8 gives at most 7 characters. The last byte is zeroed
    // so that StrLen stops inside the buffer.
    StrCopyN(buffer, field->text ? field->text : "", static_cast<size_t>(size));
    buffer[size - 1] = 0;
    return StrLen(buffer);
}

void ControlProxy::GetString(RefString* out) {
    if (Bind()) {
        AssignRefStringText(out, field->text ? field->text : "");
        return;
    }
    // The reported length only sizes the buffer, plus one byte for the terminator; the string is
    // then cut to the text that arrived, which may be shorter.
    const auto length = static_cast<uint32_t>(SendToItem(WM_GETTEXTLENGTH, 0, 0));
    if (!ReserveRefString(out, length + 1)) return;
    char* buffer = GetRefStringBuffer(out);
    if (!buffer) return;
    SendToItem(WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer));
    TruncateRefString(out, static_cast<uint32_t>(StrLen(buffer)));
}

int ControlProxy::GetCheck() {
    if (!Bind()) return static_cast<int>(SendToItem(BTM_GETCHECK, 0, 0));
    return field->value;
}

void ControlProxy::SetCheck(int state) {
    if (!Bind()) {
        SendToItem(BTM_SETCHECK, static_cast<WPARAM>(state), 0);
        return;
    }
    // keepRawState lets a single call store its state as given, such as 2, and is then cleared;
    // otherwise every nonzero state becomes 1.
    if (keepRawState) {
        field->value = static_cast<int16_t>(state);
        keepRawState = 0;
    } else {
        field->value = state ? 1 : 0;
    }
    FlagForRefresh();
}

// The 16-bit value is widened without its sign: after SetFieldValue(-1) this returns 65535.
int32_t ControlProxy::GetFieldValue() { return Bind() ? static_cast<uint16_t>(field->value) : 0; }

void ControlProxy::SetFieldValue(int32_t value) {
    if (!Bind()) return;
    field->value = static_cast<int16_t>(value);
    FlagForRefresh();
}

void ControlProxy::SetRange(int32_t min, int32_t max) {
    if (!Bind()) return;
    field->min = static_cast<int16_t>(min);
    field->max = static_cast<int16_t>(max);
}

void ControlProxy::SetLongRange(int32_t min, int32_t max) {
    if (!Bind()) return;
    // Only a kFieldLong record takes 32-bit limits; for the others SetRange narrows them, so they
    // must fit 16 signed bits.
    if (field->type != kFieldLong) {
        SetRange(min, max);
        return;
    }
    SetFieldLongRange(field, min, max);
}

int32_t ControlProxy::GetNumber() {
    if (!Bind()) return 0;
    return field->type == kFieldLong ? GetFieldLong(field) : static_cast<uint16_t>(field->value);
}

void ControlProxy::SetNumber(int32_t value) {
    if (!Bind()) return;
    if (field->type == kFieldLong)
        SetFieldLong(field, value);
    else
        field->value = static_cast<int16_t>(value);
    FlagForRefresh();
}

int ControlProxy::GetMeasurement(int16_t* out, int) {
    // Without a record there is nothing that says how to read the text.
    if (Bind()) *out = field->value;
    // The answer is 1 even when *out was left alone, so the caller sets it beforehand, as
    // GetOptionalMeasurement does with 0.
    return 1;
}

void ControlProxy::SetMeasurement(int32_t value) {
    if (Bind()) {
        field->value = static_cast<int16_t>(value);
        FlagForRefresh();
        return;
    }
    char text[kFieldNumberTextSize];
    // With no record there is no refresh to turn the value into text, so it is formatted here.
    FormatMeasurement(value, 1200, kMeasurementDecimals, 0, text);
    SendToItem(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void ControlProxy::SetOptionalMeasurement(int32_t value) {
    // The marker is not stored as a value; it only sets the undefined bits, and any other value
    // clears them before it is written.
    if (value == kMeasurementNotSet) {
        SetUndefined(1);
        return;
    }
    SetUndefined(0);
    const uint16_t options = Bind() ? field->options : 0;
    const bool scaled = (options & kOptionDisplayScale) && (options & kOptionDisplayScaleOn);
    SetMeasurement(scaled ? ScaleLengthForDisplay(value) : value);
}

int ControlProxy::GetOptionalMeasurement(int32_t* out) {
    if (IsUndefined()) {
        *out = kMeasurementNotSet;
        return 1;
    }
    int16_t measurement = 0;
    if (!GetMeasurement(&measurement, 1)) return 0;
    // With both scale bits set the value is multiplied before it is divided, which loses less to
    // rounding: 508 gives 600. The product of a 16-bit value and 1200 fits an int.
    const uint16_t options = field ? field->options : 0;
    if (!(options & kOptionDisplayScale))
        *out = measurement;
    else if (options & kOptionDisplayScaleOn)
        *out = measurement * 1200 / 1016;
    return 1;
}

void ControlProxy::InsertTextAt(int32_t position, const char* text) {
    // The caret leaves an empty selection at the position, so replacing the selection inserts and
    // overwrites nothing.
    SetCaret(position);
    SendToItem(EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

int32_t ControlProxy::GetSelectionStart() {
    const auto selection = static_cast<uint32_t>(SendToItem(EDM_GETSEL, 0, 0));
    // Both ends arrive in one 32-bit answer, 16 bits each: 0x00050002 gives 2.
    const uint32_t lo = selection & 0xFFFF, hi = selection >> 16;
    return static_cast<int32_t>(lo < hi ? lo : hi);
}

void ControlProxy::SetCaret(int32_t position) {
    // The same position in both halves selects nothing: 5 becomes 0x00050005. Only the low 16 bits
    // of the position count.
    const auto p = static_cast<uint32_t>(position) & 0xFFFF;
    SendToItem(EDM_SETSEL, 0, static_cast<LPARAM>(p | (p << 16)));
}

void ControlProxy::SetEditHook(void* function) { SendToItem(EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(function)); }

int ControlProxy::TakeTextIntoBlock(const char* text, char** block) {
    const int length = StrLen(text);
    // The text must not lie inside *block, since the reallocation may move or release the old
    // bytes before the copy. *block changes only on success, so the proxy still owns its old block
    // after a failure.
    auto* grown = static_cast<char*>(MemRealloc(*block, static_cast<uint32_t>(length) + 1));
    if (!grown) return 0;
    StrCopyN(grown, text, static_cast<size_t>(length) + 1);
    grown[length] = 0;
    *block = grown;
    field->text = grown;
    // For text, decimals holds the buffer size with the terminator: 5 characters store 6.
    // EditProxy::SetText relies on it.
    field->decimals = static_cast<uint16_t>(length + 1);
    return 1;
}

// A record that took its text from this proxy points into labelBuffer, so that text must not be
// read once the proxy is gone.
ButtonProxy::~ButtonProxy() { MemFree(labelBuffer); }

void ButtonProxy::SetText(const char* label) {
    if (!Bind()) {
        SendToItem(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(label));
        return;
    }
    const char* current = field->text ? field->text : "";
    if (StrCmpUnsigned(current, label) == 0) return;
    const int length = StrLen(label);
    // A shorter label fits over the present text in place; one of equal or greater length goes
    // into labelBuffer, which grows as needed.
    if (field->text && length < StrLen(current))
        StrCopyN(field->text, label, static_cast<size_t>(length) + 1);
    else
        TakeTextIntoBlock(label, &labelBuffer);
    FlagForRefresh();
}

int TextItemProxy::IsControlUndefined() { return SendToItem(WM_GETTEXTLENGTH, 0, 0) == 0; }

EditProxy::~EditProxy() { MemFree(textBuffer); }

void EditProxy::SetText(const char* text) {
    if (!Bind()) {
        SendToItem(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return;
    }
    const int length = StrLen(text);
    // The comparison leaves room for the terminator: 5 characters need decimals of at least 6. If
    // a larger block cannot be had, the old text stays and no refresh is asked for.
    if (field->text && length < field->decimals)
        StrCopyN(field->text, text, static_cast<size_t>(length) + 1);
    else if (!TakeTextIntoBlock(text, &textBuffer))
        return;
    FlagForRefresh();
}

int CheckGroupProxy::IsControlUndefined() { return SendToItem(BTM_GETCHECK, 0, 0) == 0; }

int TriStateProxy::IsControlUndefined() {
    // This does not bind by itself; IsUndefined has done so before calling it. A bound record
    // marks the undefined state with kFieldNone, an unbound item with check state 2.
    if (field) return field->value == kFieldNone;
    return SendToItem(BTM_GETCHECK, 0, 0) == 2;
}
