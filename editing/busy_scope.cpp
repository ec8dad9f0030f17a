/*
 * Sets the busy state for the life of a scope; without a frame window neither end does anything.
 */
#include "editing/busy_scope.h"

#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"

BusyScope::BusyScope(uint16_t text) : frame_(TheProgramFacts()->frameWindow) {
    if (frame_) SetBusyState(frame_, text);
}

BusyScope::~BusyScope() {
    if (frame_) SetBusyState(nullptr, 0);
}
