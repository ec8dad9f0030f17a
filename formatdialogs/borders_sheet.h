// The borders dialog: the borders page alone, for the four sides of cells and
// objects or for a paragraph border set.
#pragma once
#include <cstdint>

#include "formatdialogs/borders_page.h"
#include "wince/api/types.h"

struct Border;
struct BorderSet;
struct Document;

class BordersSheet : public TabbedDialogObject {
public:
    BordersSheet();
    int Create() override;
    int ReleaseHook() override;

    Document* document;
    Border* sides;  // top, bottom, left, right
    BorderSet* set;
    int32_t mode;  // 0 four sides, 1 a paragraph border set
    BordersPage page;
};

// The four sides edited in place: 1 when confirmed, 0 on cancel or when the
// dialog cannot be made.
int RunBordersDialog(HWND owner, Document* document, Border* sides);
// The lines, distances and extent of a paragraph border set, in place.
int RunParagraphBordersDialog(HWND owner, Document* document, BorderSet* set);
