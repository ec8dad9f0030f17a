// The dialog class: a field table of the resource file bound to an object,
// run by the field-table engine with the object's message map, in four steps:
// prepare, run, check the result, commit.
#pragma once
#include <cstdint>

#include "dialogs/window_object.h"

constexpr uint32_t kWaitBeforePrepare = 0x1;
constexpr uint32_t kWaitBeforeCommit = 0x2;  // the arrow comes back when the object goes

class DialogObject : public WindowObject {
public:
    DialogObject();
    ~DialogObject() override;

    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) override;
    FieldRecord* GetFieldTable(int32_t pageIndex) override;

    virtual int InitFromResource(HINSTANCE module, int32_t tableId, int32_t param);
    virtual int Create();
    virtual LRESULT DialogProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual int DataToControls();
    virtual int Prepare();
    virtual int ControlsToData();
    virtual int Commit();
    virtual int Run();
    virtual int CheckResultHook();
    virtual int CheckResult(int endCode);
    virtual int ReleaseHook();
    virtual int End();
    // 1 when the dialog was accepted and committed.
    virtual int DoModal();

    // Message-map handlers that agree to OK and Cancel.
    LRESULT AcceptOk();
    LRESULT AcceptCancel();

    void RefreshFields();
    void CloseWithOk();
    int SetDefaultButton(int32_t controlId);
    DialogObject* SetWaitCursorFlags(uint32_t flags);
    void EndWaitCursor();

    int32_t resourceId;
    int32_t param;
    uint32_t waitCursorFlags;
    int32_t fieldCount;
    FieldRecord* fieldTable;  // owned
    int32_t pageIndex;
    int32_t ended;
    FieldRecord* currentField;
    FieldRecord* currentTable;
    LPARAM currentExtra;
};

// Binds the proxies, stores the owner and chooses the template; 0 when the
// dialog cannot be shown.
int CreateWithOwner(DialogObject* dialog, HWND owner);
typedef void (*ProxyFunction)(DialogObject* dialog, ControlProxy* proxy, void* user);
int ForEachProxy(DialogObject* dialog, ProxyFunction function, void* user);
// The field callback of every dialog run through a class.
LRESULT DialogFieldCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                            LPARAM lParam, LPARAM extra);
