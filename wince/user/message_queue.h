// The process's message queue and the sources it draws from. Internal to wince/.
#pragma once
#include <array>
#include <cstdint>

#include "wince/api/user.h"

namespace wince::user {

// Input waiting to become messages (input.cpp).
// Key states (GetKeyState's bits) travel with each input message, so that
// GetKeyState answers as of the message the program took last, however far
// the conversion of input has run ahead of it.
using KeyStates = std::array<uint8_t, 256>;
bool HasRawInput();
// False when no raw input is left; may produce no message (out->message 0).
// keys_after: the key states once this input has happened.
bool ConvertNextInput(MSG* out, KeyStates* keys_after);
// GetKeyState answers as of an input message just taken from the queue.
void TakeKeyStates(const KeyStates& keys);
// Every converted input counts as taken (no input message waits any more).
void CatchUpKeyStates();

// Timers (timer.cpp).
bool TakeDueTimer(HWND filter, MSG* out, bool remove);
int MsUntilNextTimer();  // -1 when no timer runs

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
