// Control proxies: a dialog class's members that stand for one control each
// by its id. Bound to a field record, a proxy changes the record and lets the
// engine write it into the control; without one it talks to the item directly.
#pragma once
#include <cstdint>

#include "dialogs/window_object.h"

#include "base/objects/object_root.h"
#include "wince/api/types.h"

class DialogObject;
class RefString;
class WindowObject;
struct FieldRecord;
struct PtrArray;

// A length that is not set (0x8000 as a signed 16-bit value).
constexpr int32_t kMeasurementNotSet = -32768;

class ControlProxy : public ObjectRoot {
public:
    ControlProxy();
    ~ControlProxy() override;
    // Whether the item shows no value at this moment.
    virtual int IsControlUndefined();

    // The record of the control in the owner's field table, bound on first use.
    FieldRecord* Bind();
    WindowObject* Owner() const;
    HWND OwnerWindow() const;
    LRESULT SendToItem(UINT message, WPARAM wParam, LPARAM lParam);
    void FlagForRefresh();
    void BeginUpdate();
    void EndUpdate();

    void Enable(int enable);
    int IsEnabled();
    void Hide(int hide);
    int IsHidden();
    void SetFieldFlags(uint32_t optionsAndFlags);
    uint32_t GetFieldFlags();
    void SetUndefined(int undefined);
    int IsUndefined();
    int Focus();
    void SetText(const char* text);
    void SetTextById(uint32_t stringId);
    LRESULT SendGetText(char* buffer, int size);
    LRESULT GetText(char* buffer, int size);
    void GetString(RefString* out);
    int GetCheck();
    void SetCheck(int state);
    int32_t GetFieldValue();
    void SetFieldValue(int32_t value);
    void SetRange(int32_t min, int32_t max);
    void SetLongRange(int32_t min, int32_t max);
    int32_t GetNumber();
    void SetNumber(int32_t value);
    int GetMeasurement(int16_t* out, int report);
    void SetMeasurement(int32_t value);
    void SetOptionalMeasurement(int32_t value);
    int GetOptionalMeasurement(int32_t* out);
    void InsertTextAt(int32_t position, const char* text);
    int32_t GetSelectionStart();
    void SetCaret(int32_t position);
    void SetEditHook(void* function);

    int32_t controlId;
    FieldRecord* field;
    int32_t keepRawState;
    int32_t autoRefresh;
    int32_t refreshPending;

protected:
    // Makes a block of at least length + 1 bytes holding text the record's
    // text; 0 when no block can be had (the record stays as it was).
    int TakeTextIntoBlock(const char* text, char** block);
};

class ButtonProxy : public ControlProxy {
public:
    ~ButtonProxy() override;
    void SetText(const char* label);
    char* labelBuffer = nullptr;
};

// Proxies of items that show no value while their text is empty.
class TextItemProxy : public ControlProxy {
public:
    int IsControlUndefined() override;
};

class EditProxy : public TextItemProxy {
public:
    ~EditProxy() override;
    void SetText(const char* text);
    char* textBuffer = nullptr;
};

// The item messages of a list box or a combo box.
struct ListProxyMessages {
    UINT reset, getSelection, setSelection, count, findPrefix, findString, textLength, getText, add, insert, remove,
        selectString;
};

// What list and combo proxies share: a private copy of the record's items.
class ItemListProxy : public ControlProxy {
public:
    explicit ItemListProxy(const ListProxyMessages& messages);
    ~ItemListProxy() override;

    void ResetContent();
    int32_t GetCurSel();
    void SetCurSel(int32_t index);
    int32_t GetCount();
    int32_t FindPrefix(int32_t start, const char* text);
    int32_t FindString(int32_t start, const char* text);
    int32_t GetItemText(int32_t index, char* buffer, int size);
    int32_t GetSelectionText(char* buffer, int size);
    void AddString(const char* text);
    void InsertString(const char* text, int32_t index);
    void DeleteString(int32_t index);
    int32_t SelectString(int32_t start, const char* text);
    void SetSorted(int sorted);

    PtrArray* items = nullptr;

protected:
    const ListProxyMessages& messages;
    int BuildItems();
    void PublishItems();
    void InsertIntoItems(const char* text, int32_t index);
    int32_t Search(int32_t start, const char* text, bool prefix);
};

class ListProxy : public ItemListProxy {
public:
    ListProxy();
    int IsControlUndefined() override;
};

class ComboProxy : public ItemListProxy {
public:
    ComboProxy();
    // Undefined while its text is empty.
    int IsControlUndefined() override;
    ~ComboProxy() override;
    void ResetContent();
    int32_t GetText(char* buffer, int size);
    void SetText(const char* text);
    void PassToList(void* pointer);
    void SetDropRect(const RECT* rectangle);
    char* textBuffer = nullptr;
};

// The small proxies differ only in their undefined test.
class CheckGroupProxy : public ControlProxy {
public:
    int IsControlUndefined() override;
};
class MeasureProxy : public TextItemProxy {};
class NumberProxy : public TextItemProxy {};
class PlainProxy : public ControlProxy {};
class TriStateProxy : public ControlProxy {
public:
    int IsControlUndefined() override;
};
