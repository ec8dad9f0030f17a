// The process's message queue and the sources it draws from. Internal to wince/.
#pragma once
#include "wince/api/user.h"

namespace wince::user {

// Input waiting to become messages (input.cpp).
bool HasRawInput();
bool ConvertNextInput(MSG* out);  // false when no raw input is left; may produce no message (*out.message 0)

// Timers (timer.cpp).
bool TakeDueTimer(HWND filter, MSG* out, bool remove);
int MsUntilNextTimer();           // -1 when no timer runs

// Appends a message to the posted messages (TranslateMessage's characters).
void PostToQueue(const MSG& msg);

// Whether msg passes a GetMessage/PeekMessage window and range filter.
bool MatchesFilter(const MSG& msg, HWND filter, UINT first, UINT last);

// Blocks until input, a message from another process or the given time
// (milliseconds, -1 = no limit) has passed; returns at once when something
// is already waiting.
void WaitForEvents(int timeout_ms);

// Another process's message delivery (ipc.cpp): serves pending requests.
// Returns true when it did anything.
bool ServeIpc(int timeout_ms);

}  // namespace wince::user
