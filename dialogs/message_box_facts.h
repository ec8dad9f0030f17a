// Message boxes: whether they sound, and how many run now.
#pragma once
#include <cstdint>

struct MessageBoxFacts {
    int32_t soundsOn;
    int32_t messageBoxDepth;  // message boxes running now (nested boxes count each)
};

MessageBoxFacts* TheMessageBoxFacts();
