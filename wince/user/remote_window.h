// Windows of other running copies, found with FindWindowW and reached over a
// per-user socket. Internal to wince/user.
#pragma once
#include "wince/api/user.h"

namespace wince::user {

bool IsRemoteWindow(HWND hwnd);
// WM_COPYDATA is carried with its data; the other messages the program sends
// to another copy (show, bring to front, close) carry no pointers.
LRESULT RemoteSend(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
BOOL RemotePost(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Shows and brings to the front a window of another copy.
BOOL RemoteShow(HWND hwnd, int command);
HWND FindRemoteWindow(LPCWSTR class_name, LPCWSTR title);
// Starts answering other copies once this process has a top-level window.
void ListenForOtherCopies();

}  // namespace wince::user
