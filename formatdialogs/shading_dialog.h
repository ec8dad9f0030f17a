// The shading dialog: the shading page alone, for paragraphs, table cells and
// the default fill of new shapes and tables.
#pragma once
#include <cstdint>

#include "formatdialogs/shading_page.h"
#include "wince/api/types.h"

struct Document;
struct Shading;

class ShadingDialog : public TabbedDialogObject {
public:
    ShadingDialog(Document* document, Shading* shading, uint32_t titleId);
    int Create() override;
    int ReleaseHook() override;

    Document* document;
    uint32_t titleId;
    ShadingPage page;
    Shading* caller;
    Shading copy;  // what the page edits; reaches the caller only when confirmed
};

// 1 when confirmed (the shading holds the result), 0 on cancel or when the
// dialog cannot be made; titleId 0 keeps the page's own title.
int RunShadingDialog(Document* document, HWND owner, Shading* shading, uint32_t titleId);
