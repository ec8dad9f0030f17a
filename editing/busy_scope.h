// The busy state of the main frame for the length of one editing operation:
// every exit of the operation leaves it again.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

class BusyScope {
public:
    explicit BusyScope(uint16_t text);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    HWND frame_;
};
