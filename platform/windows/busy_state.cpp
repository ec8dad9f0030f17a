/*
 * Nests busy sections behind one entry point, where only the first enter and the last leave touch
 * capture, cursor and status text. Levels in between just move the depth, so their texts are never
 * shown. Two separate counters, for suspended background work and for load prompts, are read back
 * as 0 or 1.
 */
#include "platform/windows/busy_state.h"

#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
int busyDepth = 0;
int busyCaptured = 0;
int busyPreviousCursor = kArrowCursor;
int backgroundSuspension = 0;
int loadPromptCount = 0;

const char* TextNumber(uint16_t text) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(text)); }
}  // namespace

void SetBusyState(HWND window, uint16_t text) {
    if (window) {
        if (busyDepth++ > 0) return;
        // Capture is taken only when GetCapture finds none, so the last leave never releases a
        // capture that was held before.
        busyCaptured = GetCapture() == nullptr;
        if (busyCaptured) SetCapture(window);
        busyPreviousCursor = SetAppCursor(kWaitCursor);
        SetStatusText(kStatusMessageField, TextNumber(text), 1);
        return;
    }
    if (--busyDepth > 0) return;
    if (busyCaptured) {
        ReleaseCapture();
        busyCaptured = 0;
    }
    SetAppCursor(busyPreviousCursor);
    SetStatusText(kStatusMessageField, TextNumber(text), 1);
    // An unbalanced extra leave must not make the depth negative.
    busyDepth = 0;
}

int BusyDepth() { return busyDepth; }

void SuspendBackgroundWork() { backgroundSuspension++; }

void ResumeBackgroundWork() {
    if (backgroundSuspension > 0) backgroundSuspension--;
}

int IsBackgroundWorkSuspended() { return backgroundSuspension != 0 ? 1 : 0; }

void BeginLoadPrompt() { loadPromptCount++; }

void EndLoadPrompt() { loadPromptCount--; }

int IsLoadPromptActive() { return loadPromptCount > 0 ? 1 : 0; }
