// Control benchmarks run on the headless screen with the dialog font that the
// program's start-up would make.
#pragma once

#include <cstdlib>
#include <cstring>

#include "platform/drawing/fonts.h"
#include "shell/app_record.h"

inline void PrepareHeadlessDialogFont() {
    setenv("QWK_DISPLAY", "headless", 0);
    CreateStockFontRecord();
    FontSpec spec = {};
    spec.height = 13;
    spec.attributes = 4;
    spec.spacing = 50;
    spec.width = 50;
    strcpy(spec.faceName, "Tahoma");
    TheAppRecord()->dialogFont = CreateFontRecord(nullptr, &spec);
    TheAppRecord()->displayFlags = 1;
}
