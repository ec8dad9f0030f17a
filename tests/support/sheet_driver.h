// Driving a tabbed sheet from a test while it runs: the fields of the page
// in front, its notifications, pages and the keys that end it.
#pragma once
#include <string>

#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/tabbed_dialogs.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

struct SheetDriver {
    static HWND Page(HWND sheet) { return GetCurrentPageWindow(sheet); }
    static void SetText(HWND sheet, int id, const char* text) {
        SendItemMessage(Page(sheet), id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    static std::string Text(HWND sheet, int id) {
        char text[80] = "";
        SendItemMessage(Page(sheet), id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // A notification of the control to the page; code 2 is a tap.
    static void Notify(HWND sheet, int id, int code) {
        SendMessageW(Page(sheet), WM_COMMAND, static_cast<WPARAM>(id) | (static_cast<WPARAM>(code) << 16),
                     reinterpret_cast<LPARAM>(GetItemWindow(Page(sheet), id)));
    }
    static void Click(HWND sheet, int id) { Notify(sheet, id, 2); }
    // A check box set as a tap sets it.
    static void Tick(HWND sheet, int id, int state) {
        SetItemCheck(Page(sheet), id, state);
        Click(sheet, id);
    }
    static LRESULT Checked(HWND sheet, int id) { return SendItemMessage(Page(sheet), id, BTM_GETCHECK, 0, 0); }
    static void ShowPage(HWND sheet, int page) { SwitchSheetPage(GetTabDialogData(sheet), page); }
    static void Ok() { QwkTestKey(VK_RETURN, 0); }
    static void Cancel() { QwkTestKey(VK_ESCAPE, 0); }
};
