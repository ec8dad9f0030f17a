// Control benchmarks run on the headless screen with the dialog font that the
// program's start-up would make.
#pragma once

#include <cstdlib>
#include <cstring>

#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/windows/display_facts.h"

inline void PrepareHeadlessDialogFont() {
    setenv("QWK_DISPLAY", "headless", 0);
    CreateStockFontRecord();
    FontSpec spec = {};
    spec.height = 13;
    spec.attributes = 4;
    spec.spacing = 50;
    spec.width = 50;
    strcpy(spec.faceName, "Tahoma");
    TheInterfaceFonts()->dialogFont = CreateFontRecord(nullptr, &spec);
    TheDisplayFacts()->displayFlags = 1;
}
