// The field-table dialog engine: one dialog procedure for every dialog whose
// values live in a field table, and the stack of the open field dialogs that
// ties each window to its table, its caller's callback and extra value.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;

// Messages of the field callback besides the window messages it is handed.
constexpr UINT kFieldDialogEnds = 1139;      // wParam: the end code
constexpr UINT kFieldsWritten = 1140;        // the controls were filled
constexpr UINT kFieldDisabledTap = 1134;     // a disabled owner-drawn button was tapped
constexpr UINT kFieldDrawRequest = 1142;     // lParam: DrawItemRecord
constexpr UINT kFieldMeasureRequest = 1143;  // lParam: MeasureItemRecord
constexpr UINT kFieldPageMayEnd = 1144;      // wParam: the page window, lParam: its template

// (table, record or NULL, dialog window, message, wParam, lParam, extra) -> answer.
typedef LRESULT (*FieldCallback)(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                                 LPARAM lParam, LPARAM extra);

struct FieldDialogContext {
    int32_t lockWord;  // twice the locks held, plus 1 once destruction was asked for
    FieldDialogContext* next;
    FieldRecord* table;
    int32_t count;
    uint8_t ended;   // OK or Cancel ended it: later commands match no record
    uint8_t filled;  // the controls were filled once
    HWND window;
    LPARAM extra;
    int32_t selectionPending;
    int32_t modal;
    int32_t endCode;
    HINSTANCE module;
    void* sheet;  // the tabbed dialog or wizard record, NULL for a plain dialog
    FieldCallback callback;
    uint32_t serial;  // tells a context apart from a later one at the same address
};

// Runs the dialog modally: the end code (0 Cancel, 1 or 3 OK, the id of a
// list whose double tap ended it, or a callback's code), -1 when the
// template cannot be loaded, 0 without memory.
int RunFieldDialog(HINSTANCE module, uint32_t templateNumber, HWND owner, FieldCallback callback, FieldRecord* table,
                   int32_t count, LPARAM extra);
// RunFieldDialog for a tabbed dialog or wizard: its sheet record goes with the dialog.
int RunSheetFieldDialog(HINSTANCE module, uint32_t templateNumber, HWND owner, FieldCallback callback,
                        FieldRecord* table, int32_t count, LPARAM extra, void* sheet);
// A modeless field dialog, or a page of sheet when sheet is given; 0 on failure.
HWND CreateFieldDialog(HINSTANCE module, uint32_t templateNumber, HWND owner, FieldCallback callback,
                       FieldRecord* table, int32_t count, LPARAM extra, void* sheet);
void EndFieldDialog(HWND dialog, int endCode);
LRESULT FieldDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultFieldCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                             LPARAM lParam, LPARAM extra);

void PushFieldContext(FieldDialogContext* context);
FieldDialogContext* FindFieldContext(HWND window);
FieldDialogContext* BindFieldContext(HWND window);
void LockFieldContext(FieldDialogContext* context);
void UnlockFieldContext(FieldDialogContext* context);
void DestroyFieldContext(FieldDialogContext* context);

void CenterWindowOnScreen(HWND window);
FieldRecord* FindContextField(FieldDialogContext* context, int controlId);
// The callback of the context with its table, window and extra value.
LRESULT CallFieldCallback(FieldDialogContext* context, FieldRecord* record, UINT message, WPARAM wParam, LPARAM lParam);
