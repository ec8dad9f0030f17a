#include "editing/busy_scope.h"

#include "platform/windows/busy_state.h"
#include "shell/shell.h"

BusyScope::BusyScope(uint16_t text) : frame_(TheAppRecord()->frameWindow) {
    if (frame_) SetBusyState(frame_, text);
}

BusyScope::~BusyScope() {
    if (frame_) SetBusyState(nullptr, 0);
}
