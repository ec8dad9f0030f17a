// The busy state of the main frame for the length of one editing operation:
// every exit of the operation leaves it again.
#pragma once
#include <cstdint>

#include "shell/shell.h"

class BusyScope {
public:
    explicit BusyScope(uint16_t text) : frame_(TheAppRecord()->frameWindow) {
        if (frame_) SetBusyState(frame_, text);
    }
    ~BusyScope() {
        if (frame_) SetBusyState(nullptr, 0);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    HWND frame_;
};
